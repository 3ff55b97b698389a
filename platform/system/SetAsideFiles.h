#pragma once
// SetAsideFiles: the stored files found damaged in this run and moved aside, so the app can
// tell the student in calm words instead of starting as new without a word.
//
// The stores record here when they set a file aside (SqliteConnection does it for both SQLite
// files); the start-up screen reads the list, says what happened once, and marks it told.
// Thread-safe (the cloud database may open on another thread).

#include <filesystem>
#include <vector>

namespace platform {

struct SetAsideFile {
    std::filesystem::path original;  // the file that was damaged
    std::filesystem::path aside;     // where it was moved
    bool restoredFromCopy = false;   // its last good copy took its place (nothing lost but the latest changes)
};

class SetAsideFiles {
public:
    static void Record(SetAsideFile file);
    // Everything recorded in this run.
    static std::vector<SetAsideFile> All();
    // What the student has not been told yet.
    static std::vector<SetAsideFile> Untold();
    static void MarkTold();
    // For tests.
    static void Clear();
};

} // namespace platform
