#pragma once
// TopMenu: the menu at the top that slides open and closed. Its open and close buttons take the
// pictures of the section shown (purple, orange or blue), set by the section panels' colour
// pickers (MenuColorPicker).
//
// DisplayMenu(on) plays the animator's state nameClipShow (on) or nameClipHide (off); the open
// button shows only while the menu is closed, the close button only while it is open.

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class Image;
class Object;
class Sprite;
} // namespace engine

namespace halden {

enum class MenuColor { Purple = 0, Orange = 1, Blue = 2 };

struct SpritesTopMenu {
    std::shared_ptr<engine::Sprite> sprShow;  // the open button's picture
    std::shared_ptr<engine::Sprite> sprHide;  // the close button's picture
};

class TopMenu : public engine::Component {
public:
    TopMenu() = default;
    TopMenu(const TopMenu&) = default;
    const char* TypeName() const override { return "TopMenu"; }

    engine::Ref<engine::Object> btnShow;
    engine::Ref<engine::Object> btnHide;
    engine::Ref<engine::Image> ImgShow;
    engine::Ref<engine::Image> ImgHide;
    engine::Ref<engine::Animator> Anim;
    std::string nameClipShow;
    std::string nameClipHide;
    SpritesTopMenu purple;
    SpritesTopMenu orange;
    SpritesTopMenu blue;

    static TopMenu* Instance();

    void DisplayMenu(bool on);
    void SwapBtnsPurple() { Swap(purple); }
    void SwapBtnsOrange() { Swap(orange); }
    void SwapBtnsBlue() { Swap(blue); }
    // Whether the menu is open (the last DisplayMenu).
    bool IsOpen() const { return open_; }

protected:
    void Awake() override;

private:
    void Swap(const SpritesTopMenu& sprites);
    bool open_ = false;
};

} // namespace halden
