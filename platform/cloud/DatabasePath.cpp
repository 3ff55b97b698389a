/*
 * Checks and builds paths as a list of names together with their joined text. Parse splits the
 * input and runs CheckName on each name before Child appends it. Child extends both fields in
 * step, and Parent and the relative Child are built on it. As a name cannot hold "/", equal text
 * means equal names, which operator== relies on.
 */
#include "platform/cloud/DatabasePath.h"

#include <fmt/format.h>

#include <cassert>

namespace platform {

namespace {
// Compared with size(), so it counts bytes: a name of three-byte characters may have 256 of them.
constexpr size_t kMaxNameBytes = 768;
}

std::string DatabasePath::CheckName(std::string_view name) {
    if (name.empty()) return "a child name may not be empty";
    if (name.size() > kMaxNameBytes) return fmt::format("the child name \"{}...\" is longer than {} bytes", name.substr(0, 40), kMaxNameBytes);
    // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f)
            return fmt::format("the child name \"{}\" contains a control character", name);
        switch (c) {
        case '.': case '#': case '$': case '[': case ']': case '/':
            return fmt::format("the child name \"{}\" contains \"{}\", which names may not contain", name, static_cast<char>(c));
        default: break;
        }
    }
    return {};
}

engine::Result<DatabasePath> DatabasePath::Parse(std::string_view path) {
    DatabasePath parsed;
    if (path.empty()) return parsed;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        // After a trailing slash, as in "a/", the next name is empty and CheckName refuses it.
        std::string_view name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (std::string why = CheckName(name); !why.empty())
            return engine::Result<DatabasePath>::Failure(fmt::format("invalid path \"{}\": {}", path, why));
        parsed = parsed.Child(name);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parsed;
}

DatabasePath DatabasePath::Parent() const {
    DatabasePath parent;
    // Writing i + 1 < size() rather than i < size() - 1 keeps the root, with size 0, from wrapping
    // around.
    for (size_t i = 0; i + 1 < segments_.size(); ++i) parent = parent.Child(segments_[i]);
    return parent;
}

DatabasePath DatabasePath::Child(std::string_view name) const {
    assert(CheckName(name).empty());
    DatabasePath child = *this;
    child.segments_.emplace_back(name);
    child.text_ += '/';
    child.text_ += name;
    return child;
}

DatabasePath DatabasePath::Child(const DatabasePath& relative) const {
    DatabasePath child = *this;
    for (const std::string& name : relative.segments_) child = child.Child(name);
    return child;
}

// Compares whole names, not text, so "/a" contains "/a/b" but not "/ab". The root contains every
// path.
bool DatabasePath::Contains(const DatabasePath& other) const {
    if (other.segments_.size() < segments_.size()) return false;
    for (size_t i = 0; i < segments_.size(); ++i)
        if (segments_[i] != other.segments_[i]) return false;
    return true;
}

} // namespace platform
