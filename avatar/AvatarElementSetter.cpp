/*
 * Turns an item's indicator changes into calls on the avatar and keeps items for the same part
 * exclusive. Start connects to the item's own indicator and to its partners' onElementChanged;
 * switching on then runs StateChanged here and, with resetOnDobleClick, PartnerSelected in the
 * partners. Partners go off by a visual change only, so their StateChanged does not run and take
 * off a part that was just dressed.
 */
#include "avatar/AvatarElementSetter.h"

#include "avatar/AvatarCustomizingHandler.h"
#include "engine/core/Object.h"
#include "shell/ItemCollection.h"

namespace halden {

engine::Object* AvatarElementSetter::CheckMark() const {
    if (engine::Object* o = checkMark.Get()) return o;
    return GetObject()->ChildCount() > 1 ? GetObject()->GetChild(1) : nullptr;
}

void AvatarElementSetter::Start() {
    if (BasePageIndicator* indicator = Indicator())
        connections_.push_back(indicator->onStateChanged.Connect([this](bool on) { StateChanged(on); }));
    // The own indicator is already connected, so an item without a collection still applies its
    // element; it just has no partners. Both fields are read once, so they must be set before
    // Start.
    ItemCollection* collection = itemCollection.Get();
    if (!collection || !avatarInfo) return;
    for (auto& ref : collection->indicators) {
        BasePageIndicator* other = ref.Get();
        if (!other || other->GetObject() == GetObject()) continue;
        auto* partner = other->GetComponent<AvatarElementSetter>();
        if (!partner || !partner->avatarInfo || partner->avatarInfo->TypeElement() != avatarInfo->TypeElement()) continue;
        // The raw partner pointer is used only while that partner's own event is being raised.
        connections_.push_back(partner->onElementChanged.Connect([this, partner](bool on) {
            if (on) PartnerSelected(*partner);
        }));
    }
}

void AvatarElementSetter::ShowPanelFor(const AvatarElement* element) {
    if (!isAcessory) return;
    // A null element hides the panel, just as one without colour options does.
    if (engine::Object* panel = panelColors.Get()) panel->SetActive(element && !element->ColorSkin().empty());
}

void AvatarElementSetter::StateChanged(bool selected) {
    AvatarCustomizingHandler* avatar = Avatar();
    if (selected) {
        if (avatar) avatar->RetrieveElement(avatarInfo);
        if (resetOnDobleClick) {
            ShowPanelFor(avatarInfo.get());
            onElementChanged.Invoke(true);
        }
    } else if (resetOnDobleClick) {
        ShowPanelFor(nullptr);
        if (avatar) avatar->ClearElement(avatarInfo);
    }
    if (isAcessory)
        if (engine::Object* mark = CheckMark()) mark->SetActive(selected);
}

void AvatarElementSetter::PartnerSelected(const AvatarElementSetter& partner) {
    // NOTE: the panel follows the element just chosen, not this item's.
    ShowPanelFor(partner.avatarInfo.get());
    if (BasePageIndicator* indicator = Indicator()) indicator->SetStateJustVisual(false);
    if (engine::Object* mark = CheckMark()) mark->SetActive(false);
}

void AvatarElementSetter::ShowAsWorn(bool worn) {
    BasePageIndicator* indicator = Indicator();
    // States are compared first, so an item that already shows the right state is left untouched.
    if (indicator && indicator->State() != worn) indicator->SetStateJustVisual(worn);
    if (engine::Object* mark = CheckMark(); mark && mark->ActiveSelf() != worn) mark->SetActive(worn);
}

} // namespace halden
