#pragma once
// MoodsManager: the catalogue of the twenty moods (each with its position 0 to 3 on the week
// chart and its picture, named after the mood) and the slots of the current entry.
//
// The current entry lives in memory only; its lasting record is the day's calendar event
// (DateMoodDisplay). One manager per scene that needs it, reached through Instance().

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace halden {

class ButtonSelectMood;

class MoodsManager : public engine::Component {
public:
    // One mood slot of the current entry.
    struct MoodOptions {
        std::string nameMood;
        std::shared_ptr<engine::Sprite> spriteMood;
        int level = 0;

        MoodOptions& SetName(std::string name) { nameMood = std::move(name); return *this; }
        MoodOptions& SetSprite(std::shared_ptr<engine::Sprite> image) { spriteMood = std::move(image); return *this; }
        MoodOptions& SetLevel(int value) { level = value; return *this; }
        MoodOptions& Restore() { nameMood.clear(); spriteMood.reset(); level = 0; return *this; }
        // By level only: 1 when x is stronger, -1 when weaker, 0 when equal.
        static int Compare(const MoodOptions& x, const MoodOptions& y) { return x.level > y.level ? 1 : x.level < y.level ? -1 : 0; }
    };

    // A catalogue entry: the mood's name, its position and the emoji its picture comes from.
    struct CatalogueEntry {
        const char* name;
        int position;
        const char* emoji;
    };
    // The twenty moods in catalogue order.
    static const std::vector<CatalogueEntry>& Catalogue();
    // The pictures of the catalogue, each named after its mood.
    static std::vector<std::shared_ptr<engine::Sprite>> CatalogueSprites();

    MoodsManager();
    MoodsManager(const MoodsManager&) = default;
    const char* TypeName() const override { return "MoodsManager"; }

    static MoodsManager* Instance();

    engine::Event<int, std::string, std::shared_ptr<engine::Sprite>> onImageSelected;
    engine::Event<int, std::string, int> onLevelEdited;
    std::vector<MoodOptions> moods = std::vector<MoodOptions>(4);
    std::vector<std::shared_ptr<engine::Sprite>> spritesMoods;
    std::map<std::string, int> namesSprites;

    void SetMoods(const std::vector<ButtonSelectMood*>& moodSelected);
    // The strongest mood; sorts the slots ascending by level (keeping equal levels in order)
    // and reverses them, so the slots keep that new order.
    std::string GetHighMood();
    std::string GetAllMoodString() const;
    std::shared_ptr<engine::Sprite> GetSpriteByNameMood(const std::string& nameTarget) const;
    int GetPositionMood(const std::string& spt) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace halden
