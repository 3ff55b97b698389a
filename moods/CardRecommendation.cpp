/*
 * Shows one recommendation and acts on its button. UpdateCard stores the target together with a
 * flag telling its kind, and a press reads both back in GoLink, so the button always follows the
 * latest update.
 */
#include "moods/CardRecommendation.h"

#include "engine/core/Object.h"
#include "platform/system/UrlOpener.h"
#include "shell/SceneLoader.h"

namespace halden {

void CardRecommendation::Start() {
    if (buttonAction) buttonAction->onClick.AddListener(this, &CardRecommendation::GoLink);
}

void CardRecommendation::UpdateCard(std::shared_ptr<engine::Sprite> spt, const std::string& nameCard,
                                    const std::string& descriptionCard, const std::string& link, bool isLink) {
    if (imageActivity) {
        imageActivity->sprite = std::move(spt);
        imageActivity->preserveAspect = true;
    }
    if (textName) textName->SetText(nameCard);
    if (textDescription) textDescription->SetText(descriptionCard);
    // Both are set together, since GoLink would otherwise take a scene name for a web address.
    m_link = link;
    m_isLink = isLink;
    // A card waits hidden until it has something to show.
    GetObject()->SetActive(true);
}

void CardRecommendation::GoLink() {
    // A card that was never filled, or that has no target, ignores the press.
    if (m_link.empty()) return;
    if (m_isLink) {
        (void)platform::UrlOpener::Instance().OpenURL(m_link);
        return;
    }
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(m_link);
}

} // namespace halden
