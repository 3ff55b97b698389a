#pragma once
// AvatarMap: the avatar as texts, the form kept in the student's cloud record ("AvatarSettings")
// and in the run's avatar memory. Seventeen entries in a fixed order, each a picture's asset name
// or a colour text ("#RRGGBB", AvatarColor), the empty text for a part that is not worn:
//
//   HairColor, HairSprite, SkinColor, FaceSprite, AcesssoryBeardSprite, AcesssoryBeardColor,
//   AcessesoryEyesSprite, AcessesoryEyesColor, AcessesoryHeadSprite, AcessesoryHeadColor,
//   AcessesoryHearsSprite, AcessesoryHearsColor, AcessesoryMouthSprite, AcessesoryMouthColor,
//   AcessesoryNeckSprite, AcessesoryNeckColor, BackgroundSprite
//
// NOTE: these keys are stored data and are spelt as stored: "Acesssory" (three s) for the beard,
// "Acessesory" for the other accessories, "Hears" for the ears.
//
// Setting a key overwrites its entry in place, so the order never changes. A map read from the
// cloud keeps any other keys it holds after the seventeen, in name order.

#include "avatar/TypeAvatarElement.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halden {

class AvatarMap {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    static const std::array<const char*, 17>& Keys();
    // The picture and colour keys of a part ("" where the part has none: the background's colour,
    // the remove-all element).
    static const char* PictureKeyOf(TypeAvatarElement type);
    static const char* ColorKeyOf(TypeAvatarElement type);
    // The part a colour key colours ("SkinColor" is the Face's skin); none for other keys.
    static std::optional<TypeAvatarElement> PartOfColorKey(std::string_view key);

    // The seventeen keys, every entry empty.
    AvatarMap();
    explicit AvatarMap(Entries entries) : entries_(std::move(entries)) {}

    const Entries& entries() const { return entries_; }
    // "" for a key the map does not hold.
    const std::string& Get(std::string_view key) const;
    // Overwrites the key's entry; a key the map does not hold yet is added at the end.
    void Set(std::string_view key, std::string value);

    // A cloud answer: each value as text (a text as it is, null as the empty text, anything else
    // as its JSON), the seventeen keys first in their order (missing ones empty), then the others.
    static AvatarMap FromCloud(const std::map<std::string, nlohmann::json>& values);
    // A stored JSON object's text; none when the text is not a JSON object.
    static std::optional<AvatarMap> FromJsonText(std::string_view text);
    // The JSON object the cloud keeps: members in map order, each a JSON string.
    std::string ToJsonText() const;

    bool operator==(const AvatarMap&) const = default;

private:
    Entries entries_;
};

} // namespace halden
