/*
 * Turns a user record into JSON and back, builds database ids from mail addresses and raises the
 * percentage fields. Writing is done member by member, which fixes their order and number form;
 * reading goes by name and keeps the default where a member is missing or of another type.
 * IncreasePercentageApp hands its work to a detached coroutine, which waits for the cloud read,
 * changes the field through the by-name accessors and then completes the future.
 */
#include "core/GameUser.h"

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "platform/system/Clock.h"
#include "platform/text/Culture.h"
#include "platform/settings/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace halden {

namespace {

// Returns the text with its quotes and escapes. Invalid UTF-8 is replaced, where the default
// handler would throw.
std::string Quote(const std::string& s) { return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Without a precision, std::to_chars gives the shortest text that reads back as the same float:
// 0.1f becomes "0.1". It ignores the locale, so the decimal mark is a point, as JSON needs.
std::string ShortestFloat(float v) {
    if (!std::isfinite(v)) return "0";  // JSON has no NaN or infinity
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The field keeps its value when the member is missing, null or not a text.
void ReadText(const nlohmann::json& j, const char* name, std::string& field) {
    auto it = j.find(name);
    if (it != j.end() && it->is_string()) field = it->get<std::string>();
}

void ReadFloat(const nlohmann::json& j, const char* name, float& field) {
    auto it = j.find(name);
    if (it != j.end() && it->is_number()) field = it->get<float>();
}

} // namespace

std::string GameUser::ToJson() const {
    std::string o = "{";
    auto text = [&](const char* name, const std::string& v) {
        // A length of 1 means just the opening brace is there, so the first member gets no comma.
        if (o.size() > 1) o += ',';
        o += '"';
        o += name;
        o += "\":";
        o += Quote(v);
    };
    // Writes the value without quotes, so it must already be a valid JSON number.
    auto number = [&](const char* name, const std::string& v) {
        if (o.size() > 1) o += ',';
        o += '"';
        o += name;
        o += "\":";
        o += v;
    };
    text("userName", userName);
    text("userImgUrl", userImgUrl);
    text("userId", userId);
    text("userEmail", userEmail);
    text("userAge", userAge);
    text("userValores", userValores);
    text("LoQueTeMueve", LoQueTeMueve);
    text("Apodo", Apodo);
    text("userGenere", userGenere);
    text("userOccupation", userOccupation);
    text("password", password);
    text("AvatarSettings", AvatarSettings);
    number("percentageIntenseEmotions", ShortestFloat(percentageIntenseEmotions));
    number("percentageHardSituations", ShortestFloat(percentageHardSituations));
    number("percentageTrainingAbilities", ShortestFloat(percentageTrainingAbilities));
    text("dateLogin", dateLogin);
    number("logins", std::to_string(logins));
    text("IntenseEmotion", IntenseEmotion);
    text("tokenNotification", tokenNotification);
    o += '}';
    return o;
}

engine::Result<std::shared_ptr<GameUser>> GameUser::FromJson(std::string_view json) {
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    // Valid JSON that is not an object, such as [] or "x", is refused as well.
    if (j.is_discarded() || !j.is_object()) return engine::Result<std::shared_ptr<GameUser>>::Failure("not a user record");
    auto u = Create();
    ReadText(j, "userName", u->userName);
    ReadText(j, "userImgUrl", u->userImgUrl);
    ReadText(j, "userId", u->userId);
    ReadText(j, "userEmail", u->userEmail);
    ReadText(j, "userAge", u->userAge);
    ReadText(j, "userValores", u->userValores);
    ReadText(j, "LoQueTeMueve", u->LoQueTeMueve);
    ReadText(j, "Apodo", u->Apodo);
    ReadText(j, "userGenere", u->userGenere);
    ReadText(j, "userOccupation", u->userOccupation);
    ReadText(j, "password", u->password);
    ReadText(j, "AvatarSettings", u->AvatarSettings);
    ReadFloat(j, "percentageIntenseEmotions", u->percentageIntenseEmotions);
    ReadFloat(j, "percentageHardSituations", u->percentageHardSituations);
    ReadFloat(j, "percentageTrainingAbilities", u->percentageTrainingAbilities);
    ReadText(j, "dateLogin", u->dateLogin);
    // A value written as 3.0 is not an integer to the parser and leaves logins unchanged.
    if (auto it = j.find("logins"); it != j.end() && it->is_number_integer()) u->logins = it->get<int32_t>();
    ReadText(j, "IntenseEmotion", u->IntenseEmotion);
    ReadText(j, "tokenNotification", u->tokenNotification);
    return u;
}

// Swaps one byte for one, so the length stays the same and CanBuildId can measure the raw address.
// It cannot be undone: "x.y" and "x_y" both give "x_y".
std::string GameUser::GetMailClear(std::string_view email) {
    static constexpr std::string_view replaced = ".+&'*-/?^{}=~@#$[]";
    std::string out(email);
    for (char& c : out)
        if (replaced.find(c) != std::string_view::npos) c = '_';
    return out;
}

bool GameUser::CanBuildId(std::string_view email) {
    // A database name holds at most 768 bytes; the longest provider part is "-Microsoft-" and a
    // key of 36 characters.
    constexpr size_t kRoomForTheRest = 64;
    // The longest address accepted is 768 - 64 = 704 bytes. The named provider part and key take
    // 11 + 36 = 47 of the 64 held back.
    if (email.empty() || email.size() > 768 - kRoomForTheRest) return false;
    // Read as unsigned char, since a signed char would make UTF-8 bytes from 0x80 up negative and
    // so refuse them as control characters.
    for (unsigned char c : email)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Only the address is cleaned; provider and key go in as given: "x.y", "k1" and "P" give
// "x_y-P-k1".
std::string GameUser::CreateId(std::string_view email, std::string_view idAuth, std::string_view provider) {
    return GetMailClear(email) + "-" + std::string(provider) + "-" + std::string(idAuth);
}

void GameUser::SetDateLogin() {
    const platform::DateTime now = platform::Clock::Instance().NowTruncatedToSeconds();
    // The text follows the current culture, so the same moment can be written differently under
    // another one.
    dateLogin = platform::Culture::Current().FormatGeneralDateTime(now);
}

// An unknown name gives 0, the same as a field that holds 0; SetPercentageValueByName tells the
// two apart by returning false.
float GameUser::GetPercentageValueByName(std::string_view n) const {
    if (n == "percentageIntenseEmotions") return percentageIntenseEmotions;
    if (n == "percentageHardSituations") return percentageHardSituations;
    if (n == "percentageTrainingAbilities") return percentageTrainingAbilities;
    return 0;
}

bool GameUser::SetPercentageValueByName(std::string_view n, float value) {
    if (n == "percentageIntenseEmotions") percentageIntenseEmotions = value;
    else if (n == "percentageHardSituations") percentageHardSituations = value;
    else if (n == "percentageTrainingAbilities") percentageTrainingAbilities = value;
    else return false;
    return true;
}

// Formats and parses with the same culture, so precision that the general form does not carry is
// dropped. A text that fails to parse gives the value back unchanged.
float RoundThroughGeneralForm(float value) {
    const auto& culture = platform::Culture::Current();
    return culture.ParseFloat(culture.FormatGeneral(value)).value_or(value);
}

namespace {
// The parameters are taken by value because the coroutine runs on after its caller has returned,
// when references could dangle. The shared pointer keeps the record alive through the wait.
engine::Task RaiseAfterRead(std::shared_ptr<GameUser> user, std::string field, int quotient, GameUser::PercentageSource read,
                            std::shared_ptr<engine::Promise<std::string>> done) {
    // The read copies the cloud value into the record (or leaves it as it was on a failure).
    (void)co_await read(field);
    // The division is done in float, as 1 / 4 in integers would be 0. A quotient of 4 raises by
    // 25, one of 8 by 12.5.
    const float raise = (1.0f / float(quotient)) * 100.0f;
    // Looked up after the wait, so the raise is added to the value just read.
    const float raised = user->GetPercentageValueByName(field) + raise;
    user->SetPercentageValueByName(field, RoundThroughGeneralForm(raised));
    // Completed last, so whoever waits on the future finds the field already raised.
    done->SetValue(field);
}
} // namespace

// Raises the field of this area unless the key is already stored. The key is not written here, so
// a caller that leaves it unset gets another raise next time. The future gives the field name in
// both cases and does not tell whether a raise took place.
engine::Future<std::string> GameUser::IncreasePercentageApp(const std::string& key, TypePercentageApp type,
                                                            PercentageSource readFromCloud) {
    const PercentageArea area = AreaOf(type);
    // Decided now, before the first wait: a caller that writes the key right after this call
    // still counts as the first completion.
    if (platform::SettingsStore::Instance().HasKey(key)) return engine::Future<std::string>::FromResult(std::string(area.fieldName));
    auto done = std::make_shared<engine::Promise<std::string>>();
    auto future = done->GetFuture();
    // shared_from_this needs a record already owned by a shared_ptr. The promise is shared too,
    // because the task fulfils it after this call has returned.
    engine::StartDetachedTask(RaiseAfterRead(shared_from_this(), area.fieldName, area.quotient, std::move(readFromCloud), done));
    return future;
}

} // namespace halden
