/*
 * Navigates the cloud tree and turns app calls into checked writes on the shared database. Moving
 * to a child, parent or root gives a new reference that carries along any problem already found,
 * so a bad name surfaces only when an operation runs. Each write asks Blocker first, then brings
 * its input into stored form or validates it, and only then calls the database. A refused call
 * returns a future that already holds the failure, and nothing reaches the database.
 */
#include "platform/cloud/DatabaseReference.h"

#include "platform/cloud/CloudProtocol.h"

#include <cmath>

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudValue.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

namespace {

engine::Future<void> Failed(std::string why) {
    return engine::Future<void>::FromResult(engine::Result<void>::Failure(std::move(why)));
}

} // namespace

// `path` is copied, not moved, because path.Key() reads it in the same argument list, where the
// order of evaluation is not fixed.
DatabaseReference::DatabaseReference(std::shared_ptr<CloudDatabase> database, DatabasePath path)
    : Query(std::move(database), path, path.Key(), {}) {}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    auto relative = DatabasePath::Parse(path);
    if (!relative || relative.Value().IsRoot()) {
        // With no valid path to go to, the copy keeps this node's path_ and takes only the name
        // asked for as its key. The recorded problem is what marks it as unusable.
        DatabaseReference child = *this;
        size_t slash = path.rfind('/');
        child.key_ = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
        child.AddProblem(relative ? "a child name may not be empty" : relative.ErrorText());
        return child;
    }
    DatabaseReference child(database_, path_.Child(relative.Value()));
    // The child was built afresh, so a problem of this reference has to be handed on; otherwise a
    // good name below a bad one would look valid.
    child.AddProblem(problem_);
    return child;
}

DatabaseReference DatabaseReference::Parent() const {
    DatabaseReference parent(database_, path_.Parent());
    parent.AddProblem(problem_);
    return parent;
}

DatabaseReference DatabaseReference::Root() const {
    DatabaseReference root(database_, DatabasePath());
    root.AddProblem(problem_);
    return root;
}

DatabaseReference DatabaseReference::Push() const {
    if (!database_) return *this;
    // Going through Child keeps a problem of this reference on the pushed one.
    return Child(database_->NewPushKey());
}

engine::Future<void> DatabaseReference::SetValueAsync(nlohmann::json value) const {
    if (std::string why = Blocker(); !why.empty()) return Failed(why);
    auto stored = CloudValue::ToStored(value);
    if (!stored) return Failed(stored.ErrorText());
    // Tested on the stored form: an array passes at the root because it has become an object, and
    // null passes and deletes, while a text, number or bool is refused.
    if (path_.IsRoot() && !stored.Value().is_null() && !stored.Value().is_object())
        return Failed("the root can only hold children");
    return database_->Write(path_, std::move(stored.Value()));
}

engine::Future<void> DatabaseReference::SetRawJsonValueAsync(std::string_view json) const {
    if (std::string why = Blocker(); !why.empty()) return Failed(why);
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error& e) {
        // Only the position: the text may hold private data (a record with its password hash).
        return Failed(fmt::format("the text is not valid JSON (at byte {})", e.byte));
    } catch (const nlohmann::json::out_of_range&) {
        return Failed("the text holds a number too large to store");
    } catch (const nlohmann::json::exception&) {
        return Failed("the text is not valid JSON");
    }
    return SetValueAsync(std::move(value));
}

engine::Future<void> DatabaseReference::UpdateChildrenAsync(const std::map<std::string, nlohmann::json>& values) const {
    if (std::string why = Blocker(); !why.empty()) return Failed(why);
    // Values are converted and checked before anything is sent, so one bad entry refuses the whole
    // update.
    std::vector<std::pair<DatabasePath, nlohmann::json>> writes;
    writes.reserve(values.size());
    for (const auto& [relative, value] : values) {
        auto path = DatabasePath::Parse(relative);
        if (!path) return Failed(path.ErrorText());
        if (path.Value().IsRoot()) return Failed("an update needs child paths");
        auto stored = CloudValue::ToStored(value);
        if (!stored) return Failed(fmt::format("{}: {}", relative, stored.ErrorText()));
        writes.emplace_back(path_.Child(path.Value()), std::move(stored.Value()));
    }
    // Sorted by names, a path's descendants come right after it: neighbours are enough.
    std::vector<const DatabasePath*> sorted;
    for (const auto& write : writes) sorted.push_back(&write.first);
    // Comparing name lists matters: as text, "/a-b" sorts between "/a" and "/a/b" because "-"
    // comes before "/", and the overlap of "/a" and "/a/b" would be missed.
    std::sort(sorted.begin(), sorted.end(),
              [](const DatabasePath* a, const DatabasePath* b) { return a->Segments() < b->Segments(); });
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i - 1]->Contains(*sorted[i]))
            return Failed(fmt::format("the update paths {} and {} lie within one another", sorted[i - 1]->String(),
                                      sorted[i]->String()));
    // An empty map succeeds without calling the database.
    if (writes.empty()) return engine::Future<void>::FromResult(engine::Result<void>::Success());
    return database_->Update(std::move(writes));
}

// Null stays null in stored form, so removal takes the same path and checks as any set.
engine::Future<void> DatabaseReference::RemoveValueAsync() const { return SetValueAsync(nullptr); }

engine::Future<double> DatabaseReference::IncrementAsync(float amount) const {
    if (std::string why = Blocker(); !why.empty()) return engine::Future<double>::FromResult(engine::Result<double>::Failure(why));
    if (path_.IsRoot()) return engine::Future<double>::FromResult(engine::Result<double>::Failure("the root is not a number"));
    // The finite test comes first, so CanRaise sees neither NaN nor infinity.
    if (!std::isfinite(amount) || !CloudProtocol::CanRaise(amount)) return engine::Future<double>::FromResult(engine::Result<double>::Failure("the amount is not a finite number"));
    return database_->Increment(path_, amount);
}

} // namespace platform
