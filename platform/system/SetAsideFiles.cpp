/*
 * Keeps one process-wide list of files behind a mutex, with a count of how many at its front have
 * been told. Readers get copies, so they hold no lock while using them.
 */
#include "platform/system/SetAsideFiles.h"

#include <mutex>

namespace platform {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SetAsideFile> files;
    // Must not exceed files.size(), or Untold() would start past the end; with three files and 2
    // told, it returns the third.
    size_t told = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void SetAsideFiles::Record(SetAsideFile file) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.files.push_back(std::move(file));
}

std::vector<SetAsideFile> SetAsideFiles::All() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.files;
}

std::vector<SetAsideFile> SetAsideFiles::Untold() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return {r.files.begin() + static_cast<std::ptrdiff_t>(r.told), r.files.end()};
}

void SetAsideFiles::MarkTold() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.told = r.files.size();
}

void SetAsideFiles::Clear() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.files.clear();
    r.told = 0;
}

} // namespace platform
