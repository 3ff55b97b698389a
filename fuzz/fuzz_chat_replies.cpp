// A chat's reply table (assets/content/chat.json): what parses gives every key at least one
// reply, and every reply a text.
#include "chat/ReplyTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view member : {"replies", "keywordReplies"}) {
        auto table = halden::Lumo::chatbot::ReplyTable::Parse(text, member);
        if (!table) continue;
        for (const auto& [key, replies] : table.Value())
            if (replies.empty()) std::abort();
    }
    return 0;
}
