/*
 * Makes references into a database and holds the process's current one. A mutex guards the
 * pointer, and Instance returns a copy of it, so a caller's database stays alive even if
 * SetInstance replaces it meanwhile.
 */
#include "platform/cloud/CloudDatabase.h"

#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/PushKey.h"

#include <mutex>

namespace platform {

namespace {
std::mutex instanceMutex;
// Returns the shared pointer itself, so instanceMutex must be held while the result is used.
std::shared_ptr<CloudDatabase>& Current() {
    static std::shared_ptr<CloudDatabase> database;
    return database;
}
} // namespace

// shared_from_this throws unless a shared_ptr already owns the database.
DatabaseReference CloudDatabase::Root() { return DatabaseReference(shared_from_this(), DatabasePath()); }

DatabaseReference CloudDatabase::Reference(std::string_view path) { return path.empty() ? Root() : Root().Child(path); }

std::string CloudDatabase::NewPushKey() { return PushKey::Generate(); }

std::shared_ptr<CloudDatabase> CloudDatabase::Instance() {
    std::lock_guard lock(instanceMutex);
    return Current();
}

void CloudDatabase::SetInstance(std::shared_ptr<CloudDatabase> database) {
    std::shared_ptr<CloudDatabase> previous;
    {
        std::lock_guard lock(instanceMutex);
        previous = std::exchange(Current(), std::move(database));
    }
    // `previous` may be the last owner: it is destroyed here, outside the lock.
}

} // namespace platform
