#pragma once
// AvatarElementSetter: one item of an avatar screen list, beside its indicator (on the same
// element). Its partners are the other items of its collection whose element dresses the same part.
//
//   own indicator turns on   apply the element; with resetOnDobleClick: show panelColors (for an
//                            accessory with colour options, else hide it) and tell the partners
//                            (onElementChanged(true))
//   own indicator turns off  with resetOnDobleClick: hide panelColors (accessories) and take the
//                            element off; otherwise nothing is taken off
//   after either             an accessory's check mark shows while it is on
//   a partner turned on      for an accessory, panelColors follows the partner's element (shown
//                            when it has colour options); this item goes off without raising its
//                            events, and its check mark hides
//
// The check mark is `checkMark`, or the item's second child when it is not set.

#include "avatar/BaseAvatarElementSetter.h"
#include "avatar/AvatarElement.h"
#include "engine/core/Event.h"

#include <vector>

namespace halden {

class ItemCollection;

class AvatarElementSetter : public BaseAvatarElementSetter {
public:
    AvatarElementSetter() = default;
    AvatarElementSetter(const AvatarElementSetter& other)
        : BaseAvatarElementSetter(other), avatarInfo(other.avatarInfo), isAcessory(other.isAcessory), checkMark(other.checkMark),
          panelColors(other.panelColors), resetOnDobleClick(other.resetOnDobleClick), itemCollection(other.itemCollection),
          onElementChanged(other.onElementChanged) {}
    const char* TypeName() const override { return "AvatarElementSetter"; }

    AvatarElementPtr avatarInfo;
    bool isAcessory = false;
    engine::Ref<engine::Object> checkMark;
    engine::Ref<engine::Object> panelColors;
    bool resetOnDobleClick = false;
    engine::Ref<ItemCollection> itemCollection;
    engine::Event<bool> onElementChanged;

    // Shows the item as on or off without applying anything (the screen marks what is worn).
    void ShowAsWorn(bool worn);

protected:
    void Start() override;

private:
    void StateChanged(bool selected);
    void PartnerSelected(const AvatarElementSetter& partner);
    void ShowPanelFor(const AvatarElement* element);
    engine::Object* CheckMark() const;

    std::vector<engine::ScopedConnection> connections_;
};

} // namespace halden
