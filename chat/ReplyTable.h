#pragma once
// ReplyTable: a chat's replies by answer, read from a content file. The file holds, under one
// member, a list of groups; every answer (key) of a group gets one of the group's replies:
//
//   "replies": [ {"keys": ["¡hola!", "mucho gusto"], "replies": ["¿Cuántos años tienes?", ...]}, ... ]
//
// Keys are kept exactly as written (the chats write them in lower case and lower-case the
// student's answer before looking it up). A group without keys or replies, or with a member of
// the wrong type, makes the whole table unreadable: a chat with half its replies would lead the
// student into fallbacks they cannot leave.

#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace halden::Lumo::chatbot {

class ReplyTable {
public:
    using Map = std::map<std::string, std::vector<std::string>>;

    // The table under `member` of the JSON text `json`.
    static engine::Result<Map> Parse(std::string_view json, std::string_view member);
    // The table of a content file; an unreadable file is logged and gives an empty table.
    static Map Load(const std::filesystem::path& file, std::string_view member);
};

} // namespace halden::Lumo::chatbot
