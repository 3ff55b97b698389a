#pragma once
// PageViewHandler: a page view that slides pages in and out and keeps a row of indicators (the
// child "IndicatorPanel", one indicator per page) in step. It starts on page 0.
//
// Next step, with w the width of the first page and every move on curveAnimation:
//   a next page exists: it jumps to (w, 0) and moves to (0, 0) in timeAnimation while the
//     current page moves from (0, 0) to (-w, 0); when that move ends the indicators follow;
//     current + 1 and the buttons are updated
//   at the last page: the page bounces to (-0.25 w, 0) and back (half the time each way), the
//     next button is disabled and onReachFinish is invoked
// Previous step: the mirror image; at the first page it bounces to (+0.25 w, 0) and back, the
// previous button is disabled and nothing is invoked.
// GoToSpecificPage(index): one step at a time towards the page, a quarter of timeAnimation
// apart (scaled time); an index outside the pages is refused and logged.
// Buttons: both enabled, then next disabled when current + 1 >= page count, previous when
// current - 1 < 0.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace halden {

class BasePageIndicator;

class PageViewHandler : public engine::Component {
public:
    PageViewHandler() = default;
    PageViewHandler(const PageViewHandler&) = default;
    const char* TypeName() const override { return "PageViewHandler"; }

    std::vector<engine::Ref<engine::Image>> pages;
    float timeAnimation = 0.3f;
    engine::Ease curveAnimation = engine::Ease::Linear;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPrevious;
    engine::Event<> onReachFinish;

    std::vector<engine::Ref<BasePageIndicator>> indicators;
    int currentIndicator = 0;

    void NextPage();
    void PreviousPage();
    void GoToSpecificPage(int index);
    void UpdateIndicators();
    void UpdateButtons();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void Step(int direction);
    float PageWidth() const;
    engine::Task GoTo(int index);
};

} // namespace halden
