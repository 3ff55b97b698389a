/*
 * Converts the avatar's texts between stored JSON and an ordered list of entries, and relates each
 * part to its keys. The constructor lays down the fixed keys with empty texts; FromJsonText parses
 * and hands over to FromCloud, which sets values over those entries; ToJsonText writes the list
 * back in the same order. Lookups are linear scans, and Set keeps a key from being added twice.
 */
#include "avatar/AvatarMap.h"

namespace halden {

namespace {

struct PartKeys {
    TypeAvatarElement type;
    const char* picture;
    const char* color;
};

// Nine picture keys and eight colour keys make the seventeen of Keys(), whose order differs from
// this table. A new part needs its keys in both: one listed only here would be appended behind the
// fixed entries when set.
constexpr PartKeys kParts[] = {
    {TypeAvatarElement::Face, "FaceSprite", "SkinColor"},
    {TypeAvatarElement::Hair, "HairSprite", "HairColor"},
    {TypeAvatarElement::AcessesoryHead, "AcessesoryHeadSprite", "AcessesoryHeadColor"},
    {TypeAvatarElement::AcessesoryMouth, "AcessesoryMouthSprite", "AcessesoryMouthColor"},
    {TypeAvatarElement::AcessesoryEyes, "AcessesoryEyesSprite", "AcessesoryEyesColor"},
    {TypeAvatarElement::AcessesoryBeard, "AcesssoryBeardSprite", "AcesssoryBeardColor"},
    {TypeAvatarElement::AcessesoryNeck, "AcessesoryNeckSprite", "AcessesoryNeckColor"},
    {TypeAvatarElement::AcessesoryHears, "AcessesoryHearsSprite", "AcessesoryHearsColor"},
    {TypeAvatarElement::Background, "BackgroundSprite", ""},
};

std::string TextOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    // Other kinds become compact JSON: 12 gives "12" and true gives "true". Invalid UTF-8 is
    // replaced, since the default handler would throw.
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

const std::array<const char*, 17>& AvatarMap::Keys() {
    static constexpr std::array<const char*, 17> keys = {
        "HairColor",           "HairSprite",           "SkinColor",             "FaceSprite",
        "AcesssoryBeardSprite", "AcesssoryBeardColor",  "AcessesoryEyesSprite",  "AcessesoryEyesColor",
        "AcessesoryHeadSprite", "AcessesoryHeadColor",  "AcessesoryHearsSprite", "AcessesoryHearsColor",
        "AcessesoryMouthSprite", "AcessesoryMouthColor", "AcessesoryNeckSprite", "AcessesoryNeckColor",
        "BackgroundSprite",
    };
    return keys;
}

const char* AvatarMap::PictureKeyOf(TypeAvatarElement type) {
    for (const PartKeys& p : kParts)
        if (p.type == type) return p.picture;
    return "";
}

// Check for an empty result before calling Set, which would add an entry with an empty name.
const char* AvatarMap::ColorKeyOf(TypeAvatarElement type) {
    for (const PartKeys& p : kParts)
        if (p.type == type) return p.color;
    return "";
}

std::optional<TypeAvatarElement> AvatarMap::PartOfColorKey(std::string_view key) {
    // The background's colour key is empty, so without this test an empty key would be answered
    // with Background.
    if (key.empty()) return std::nullopt;
    for (const PartKeys& p : kParts)
        if (key == p.color) return p.type;
    return std::nullopt;
}

AvatarMap::AvatarMap() {
    entries_.reserve(Keys().size());
    for (const char* key : Keys()) entries_.emplace_back(key, std::string());
}

const std::string& AvatarMap::Get(std::string_view key) const {
    // The result is a reference, so a missing key needs an empty text that outlives the call. A
    // reference to an entry shows later overwrites and may dangle once Set adds a key.
    static const std::string none;
    for (const auto& [k, v] : entries_)
        if (k == key) return v;
    return none;
}

void AvatarMap::Set(std::string_view key, std::string value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    entries_.emplace_back(std::string(key), std::move(value));
}

AvatarMap AvatarMap::FromCloud(const std::map<std::string, nlohmann::json>& values) {
    AvatarMap map;
    // With SkinColor "#FF0000", Zoo 3 and Extra null, SkinColor is filled in place, then Extra
    // (empty) and Zoo ("3") follow the seventeen, because std::map iterates by name.
    for (const auto& [key, value] : values) map.Set(key, TextOf(value));
    return map;
}

std::optional<AvatarMap> AvatarMap::FromJsonText(std::string_view text) {
    // With exceptions off, bad text yields a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, nlohmann::json> values;
    for (auto it = j.begin(); it != j.end(); ++it) values[it.key()] = it.value();
    return FromCloud(values);
}

std::string AvatarMap::ToJsonText() const {
    // ordered_json keeps insertion order; plain json would sort the members by name.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : entries_) j[k] = v;
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace halden
