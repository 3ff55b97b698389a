/*
 * Awake() makes this menu the shared instance, replacing any earlier one. DisplayMenu() sets the
 * open state, animation and buttons, while Swap() touches only the pictures, so either can be
 * called without the other.
 */
#include "shell/TopMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace halden {

namespace {
engine::Ref<TopMenu> instance;
}

TopMenu* TopMenu::Instance() { return instance.Get(); }

void TopMenu::Awake() { instance = this; }

void TopMenu::DisplayMenu(bool on) {
    open_ = on;
    if (auto* a = Anim.Get()) a->Play(on ? nameClipShow : nameClipHide);
    if (auto* b = btnShow.Get()) b->SetActive(!on);
    if (auto* b = btnHide.Get()) b->SetActive(on);
}

void TopMenu::Swap(const SpritesTopMenu& sprites) {
    engine::Image* show = ImgShow.Get();
    engine::Image* hide = ImgHide.Get();
    // Needs both images, so a swap never changes just one of the pair.
    if (!show || !hide) return;
    show->sprite = sprites.sprShow;
    hide->sprite = sprites.sprHide;
}

} // namespace halden
