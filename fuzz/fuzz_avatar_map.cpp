// The stored avatar (the cloud's "AvatarSettings"): any text is read as a map or refused, never a
// crash; a map read keeps the seventeen keys first, is written back and read again to the same
// map; every colour text that reads is written back the same (upper-case digits); and showing the
// map on an avatar leaves only pictures of the catalogue on it, each part with a picture of its own
// kind.
#include "avatar/AvatarColor.h"
#include "avatar/AvatarCustomizingHandler.h"
#include "avatar/AvatarMap.h"
#include "avatar/AvatarView.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

halden::AvatarCustomizingHandler* Avatar() {
    static engine::testing::Harness* harness = nullptr;
    static halden::AvatarCustomizingHandler* avatar = nullptr;
    if (!harness) {
        harness = new engine::testing::Harness();
        harness->Load([](engine::Scene&) {
            engine::Object* canvas = engine::Object::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            avatar = halden::AvatarView::Build(canvas, "Avatar", 512, engine::Color::White());
        });
    }
    return avatar;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto map = halden::AvatarMap::FromJsonText(text);
    if (!map) return 0;
    const auto& keys = halden::AvatarMap::Keys();
    if (map->entries().size() < keys.size()) std::abort();
    for (size_t i = 0; i < keys.size(); ++i)
        if (map->entries()[i].first != keys[i]) std::abort();
    auto again = halden::AvatarMap::FromJsonText(map->ToJsonText());
    if (!again || *again != *map) std::abort();
    for (const auto& [key, value] : map->entries())
        if (auto color = halden::AvatarColor::FromText(value)) {
            std::string upper = value;
            for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
            if (halden::AvatarColor::ToText(*color) != upper) std::abort();
        }

    halden::AvatarCustomizingHandler* avatar = Avatar();
    avatar->SetElementAvatarByName(*map);
    for (int t = 0; t <= int(halden::TypeAvatarElement::Background); ++t) {
        const auto type = halden::TypeAvatarElement(t);
        engine::Image* image = avatar->PictureImageOf(type);
        if (!image || !image->sprite) continue;
        halden::AvatarElementPtr element = avatar->FindElement(image->spriteName());
        if (!element || element->TypeElement() != type) std::abort();
    }
    return 0;
}
