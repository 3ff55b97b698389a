#pragma once
// ItemMoodReader: one item of the entry's summary: the slot's picture, name and level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace halden {

class ItemMoodReader : public engine::Component {
public:
    ItemMoodReader() = default;
    ItemMoodReader(const ItemMoodReader&) = default;
    const char* TypeName() const override { return "ItemMoodReader"; }

    engine::Ref<engine::Image> moodImage;
    engine::Ref<engine::Text> moodText;
    engine::Ref<engine::Text> numberText;  // its parent frames the number
    int indexMood = 0;

    void UpdateImage(int index, std::string name, std::shared_ptr<engine::Sprite> image);
    void UpdateLevel(int index, std::string name, int level);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace halden
