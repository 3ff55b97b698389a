#pragma once
// ComicDisplay: the comic viewer. For each page it shows the speaker's name, types the page's
// text, shows the emotion picture named by the page's artwork and lights the page's dot; the
// student pages with the next and back buttons or by swiping (SwiperDetection).
//
// What each frame shows, by page:
//
//   page            btnBack  btnNet  CanvaText  btnEnd  farewell figures  pgMarker
//   first (0)       hidden   -       -          -       -                 -
//   a middle one    shown    shown   shown      hidden  -                 -
//   the last one    hidden   hidden  hidden     shown   shown             hidden
//
// ("-": left as it is.) The farewell figures and the page marker are not put back once the last
// page was reached: a comic ends there. A comic of one page is its own last page.

#include "games/comics/Comic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
} // namespace engine

namespace halden {

class BasePageIndicator;
class TypingAnimator;

class ComicDisplay : public engine::Component {
public:
    ComicDisplay() = default;
    ComicDisplay(const ComicDisplay&) = default;
    const char* TypeName() const override { return "ComicDisplay"; }

    std::vector<Comic> comic;
    std::vector<engine::Ref<BasePageIndicator>> Indicator;
    engine::Ref<engine::Object> btnNet, btnBack, btnEnd;
    // The current page's artwork name (only its name is used).
    std::string artworkImg;
    engine::Ref<TypingAnimator> dialogo;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Object> CanvaText;
    engine::Ref<engine::Object> HuevitoFeliz;  // carried; the pages do not change it
    std::vector<engine::Ref<engine::Object>> emociones;
    engine::Ref<engine::Object> lumoDespedida, personaje2Despedida;
    engine::Ref<engine::Object> pgMarker;

    void netxPg();
    void backPg();
    void indicatorDot();
    void EmocionesDisplay();

    int Page() const { return pg; }

protected:
    void Start() override;
    void Update() override;

private:
    const Comic* Current() const;
    void Retype();
    int pg = 0;
};

} // namespace halden
