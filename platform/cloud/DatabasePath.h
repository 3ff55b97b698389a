#pragma once
// A validated path in the cloud JSON tree: a list of child names from the root.
//
// A child name is 1 to 768 bytes of UTF-8 without ".", "#", "$", "[", "]", "/" or control
// characters. "a/b/c" names the child "c" of "b" of "a"; the empty text is the root.
// The string form is "" for the root and "/a/b/c" below it.

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DatabasePath {
public:
    DatabasePath() = default; // the root

    // Parses "a/b/c" ("" is the root). Empty names ("a//b", "/a") and invalid names fail.
    static engine::Result<DatabasePath> Parse(std::string_view path);
    // Empty when `name` may be used as a child name, otherwise why it may not.
    static std::string CheckName(std::string_view name);

    bool IsRoot() const { return segments_.empty(); }
    const std::vector<std::string>& Segments() const { return segments_; }
    // The last name; empty for the root.
    std::string Key() const { return IsRoot() ? std::string() : segments_.back(); }
    // The root's parent is the root.
    DatabasePath Parent() const;
    // `name` must be valid (asserted).
    DatabasePath Child(std::string_view name) const;
    DatabasePath Child(const DatabasePath& relative) const;
    // True when `other` is this path or lies below it.
    bool Contains(const DatabasePath& other) const;

    const std::string& String() const { return text_; }

    bool operator==(const DatabasePath& other) const { return text_ == other.text_; }

private:
    std::vector<std::string> segments_;
    std::string text_;
};

} // namespace platform
