#pragma once
// CardRecommendation: one recommendation card: icon, name, text, and a button that opens the
// web address in the browser or switches to the app scene.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace halden {

class CardRecommendation : public engine::Component {
public:
    CardRecommendation() = default;
    CardRecommendation(const CardRecommendation&) = default;
    const char* TypeName() const override { return "CardRecommendation"; }

    engine::Ref<engine::Image> imageActivity;
    engine::Ref<engine::Button> buttonAction;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textDescription;
    std::string m_link;
    bool m_isLink = false;

    void UpdateCard(std::shared_ptr<engine::Sprite> spt, const std::string& nameCard, const std::string& descriptionCard,
                    const std::string& link, bool isLink);
    void GoLink();

protected:
    void Start() override;
};

} // namespace halden
