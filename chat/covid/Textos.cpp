/*
 * Answers a message from its own keyword table, loaded once on first use. The whole lower-cased
 * message must equal a key; a hit returns one of its replies at random, a miss the fallback text.
 */
#include "chat/covid/Textos.h"

#include "platform/content/Content.h"
#include "platform/system/Random.h"
#include "platform/text/TextUtil.h"

namespace halden::Lumo::chatbot::Covid {

using platform::Content;

namespace {
ReplyTable::Map& Table() {
    static ReplyTable::Map table = ReplyTable::Load(Content::Folder() / "chat.json", "keywordReplies");
    return table;
}
} // namespace

const ReplyTable::Map& Textos::respuestas() { return Table(); }

// Touching the table here spares a later lookup the file read.
void Textos::Start() { (void)Table(); }

std::string Textos::busca(const std::string& Pregunta) const {
    const auto found = Table().find(platform::TextUtil::ToLower(Pregunta));
    if (found == Table().end() || found->second.empty()) return Content::Text("chat.keyword.fallback");
    const auto& replies = found->second;
    return replies[size_t(platform::Random::Shared().RangeInt(0, int(replies.size())))];
}

} // namespace halden::Lumo::chatbot::Covid
