#pragma once
// TypeTool: the painting game's four tools. Buttons choose one by its name ("Paint", "Scratch",
// "Erase", "Bucket"), matched exactly.

#include <optional>
#include <string_view>

namespace halden {

enum class TypeTool { Paint = 0, Scratch = 1, Erase = 2, Bucket = 3 };

// The tool of that name, or nothing for any other text.
std::optional<TypeTool> TypeToolFromName(std::string_view name);

} // namespace halden
