/*
 * Compares the name with four spellings, case included, so "paint" gives no tool and the caller
 * decides what follows.
 */
#include "games/painting/TypeTool.h"

namespace halden {

std::optional<TypeTool> TypeToolFromName(std::string_view name) {
    if (name == "Paint") return TypeTool::Paint;
    if (name == "Scratch") return TypeTool::Scratch;
    if (name == "Erase") return TypeTool::Erase;
    if (name == "Bucket") return TypeTool::Bucket;
    return std::nullopt;
}

} // namespace halden
