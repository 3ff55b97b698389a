/*
 * Picks the reply to an answer: a hit in the table gives one of that key's replies at random, a
 * miss one of two fallbacks. The table is a function-local static, loaded once by whichever comes
 * first, Start() or a lookup.
 */
#include "chat/Textos.h"

#include "core/CurrentUserData.h"
#include "platform/content/Content.h"
#include "platform/system/Random.h"
#include "platform/text/TextUtil.h"

namespace halden::Lumo::chatbot {

using platform::Content;

namespace {
ReplyTable::Map& Table() {
    static ReplyTable::Map table = ReplyTable::Load(Content::Folder() / "chat.json", "replies");
    return table;
}
} // namespace

const ReplyTable::Map& Textos::respuestas() { return Table(); }

const std::string& Textos::EmojiAnswer() {
    static const std::string emoji = "ヾ(＾∇＾) ";
    return emoji;
}

void Textos::Start() { (void)Table(); }

std::string Textos::busca(const std::string& Pregunta, int a) const {
    const auto& user = CurrentUserData::CurrentGameUser();
    const std::string fallbacks[] = {
        Content::Text("chat.fallback.nickname"),
        Content::Text("chat.fallback.greeting") + (user ? user->Apodo : Pregunta),
    };
    const auto found = Table().find(platform::TextUtil::ToLower(Pregunta));
    // Only 1 selects the greeting; another value, such as 2, gives the nickname question.
    if (found == Table().end() || found->second.empty()) return fallbacks[a == 1 ? 1 : 0];
    const auto& replies = found->second;
    // The index holds only if RangeInt leaves out its upper bound: three replies need 0 to 2.
    return replies[size_t(platform::Random::Shared().RangeInt(0, int(replies.size())))];
}

} // namespace halden::Lumo::chatbot
