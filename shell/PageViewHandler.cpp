/*
 * Slides one page out and its neighbour in for each step, with currentIndicator as the shared
 * position. The buttons, and GoTo for longer jumps, go through Step, which changes the index and
 * the buttons at once, while the indicators follow only when the outgoing slide completes. Awake
 * pairs indicators with pages by index before the first UpdateIndicators.
 */
#include "shell/PageViewHandler.h"

#include "shell/BasePageIndicator.h"
#include "shell/ScrollRectItemFinder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace halden {

namespace T = engine::Tweens;

void PageViewHandler::Awake() {
    if (engine::Object* panel = GetObject()->FindChild("IndicatorPanel")) {
        // Counts pages, not children, so each page adds one entry, null where no indicator is
        // found, and a page and its indicator share an index.
        for (int i = 0; i < int(pages.size()); ++i) {
            BasePageIndicator* indicator = nullptr;
            if (i < panel->ChildCount()) indicator = panel->GetChild(i)->GetComponent<BasePageIndicator>();
            // A row inside a scroll view: the indicators are the children of its content, the
            // first child of the row's first child.
            if (!indicator && panel->ChildCount() > 0 && panel->GetChild(0)->ChildCount() > 0) {
                engine::Object* content = panel->GetChild(0)->GetChild(0);
                if (i < content->ChildCount()) indicator = content->GetChild(i)->GetComponent<BasePageIndicator>();
            }
            indicators.emplace_back(indicator);
        }
    }
    UpdateIndicators();
    if (auto* b = btnNext.Get()) b->onClick.AddListener(this, &PageViewHandler::NextPage);
    if (auto* b = btnPrevious.Get()) b->onClick.AddListener(this, &PageViewHandler::PreviousPage);
}

void PageViewHandler::Start() {
    if (currentIndicator == 0)
        if (auto* b = btnPrevious.Get()) b->interactable = false;
}

void PageViewHandler::OnEnable() { UpdateButtons(); }

// With 3 pages, index 2 gives 2 + 1 >= 3 and disables next, while index 0 gives -1 and disables
// previous; a single page disables both.
void PageViewHandler::UpdateButtons() {
    const int count = int(pages.size());
    auto* next = btnNext.Get();
    auto* previous = btnPrevious.Get();
    if (next) next->interactable = true;
    if (previous) previous->interactable = true;
    if (next && currentIndicator + 1 >= count) next->interactable = false;
    if (previous && currentIndicator - 1 < 0) previous->interactable = false;
}

void PageViewHandler::UpdateIndicators() {
    for (auto& ref : indicators)
        if (BasePageIndicator* i = ref.Get()) i->SetState(false);
    if (currentIndicator < 0 || currentIndicator >= int(indicators.size())) return;
    BasePageIndicator* current = indicators[currentIndicator].Get();
    if (!current) return;
    current->SetState(true);
    if (engine::Object* panel = GetObject()->FindChild("IndicatorPanel"))
        if (auto* finder = panel->GetComponent<ScrollRectItemFinder>()) finder->SnapToAnimated(current->GetRectTransform());
}

float PageViewHandler::PageWidth() const {
    // Each step uses the first page's width, so pages are taken to be equally wide; without a
    // first page it is 0 and the slides cover no distance.
    engine::Image* first = pages.empty() ? nullptr : pages[0].Get();
    return first ? first->GetRectTransform()->rect().width : 0;
}

void PageViewHandler::NextPage() { Step(+1); }
void PageViewHandler::PreviousPage() { Step(-1); }

void PageViewHandler::Step(int direction) {
    const float w = PageWidth();
    const int target = currentIndicator + direction;
    engine::Image* current = currentIndicator >= 0 && currentIndicator < int(pages.size()) ? pages[currentIndicator].Get() : nullptr;
    if (target >= 0 && target < int(pages.size())) {
        if (engine::Image* incoming = pages[target].Get()) {
            engine::RectTransform* r = incoming->GetRectTransform();
            // Next comes in from the right, previous from the left: with w 800 and direction -1
            // the page starts at -800 and slides to 0.
            r->anchoredPosition = {direction * w, 0};
            T::DOAnchorPos(r, {0, 0}, timeAnimation).SetEase(curveAnimation);
        }
        if (current) {
            engine::RectTransform* r = current->GetRectTransform();
            // Centres the page first, since GoTo can start this step while the page is still
            // sliding in from the one before.
            r->anchoredPosition = {0, 0};
            // Holds a Ref, as the component may be gone when the slide ends. UpdateIndicators
            // reads currentIndicator at that moment, which during GoTo can already be further on.
            T::DOAnchorPos(r, {-direction * w, 0}, timeAnimation).SetEase(curveAnimation).OnComplete([self = engine::Ref<PageViewHandler>(this)] {
                if (auto* p = self.Get()) p->UpdateIndicators();
            });
        }
        // Advances before the slides have finished, so another Step starts from the new page.
        currentIndicator = target;
        UpdateButtons();
        return;
    }
    if (current) {
        engine::RectTransform* r = current->GetRectTransform();
        r->anchoredPosition = {0, 0};
        const float half = timeAnimation / 2;
        // At the last page with w 800 the bounce goes to -200 and back to 0.
        engine::Sequence::Create()
            .Append(T::DOAnchorPos(r, {-direction * 0.25f * w, 0}, half).SetEase(curveAnimation))
            .Append(T::DOAnchorPos(r, {0, 0}, half).SetEase(curveAnimation))
            .SetTarget(r);
    }
    if (direction > 0) {
        if (auto* b = btnNext.Get()) b->interactable = false;
        onReachFinish.Invoke();
    } else if (auto* b = btnPrevious.Get()) {
        b->interactable = false;
    }
}

void PageViewHandler::GoToSpecificPage(int index) {
    if (index < 0 || index >= int(pages.size())) {
        engine::LogError("La pagina " + std::to_string(index) + " no existe en " + Name());
        return;
    }
    StartTask(GoTo(index));
}

// From page 0 to 3 with timeAnimation 0.3 the steps start at about 0, 0.075 and 0.15 s, so their
// slides overlap. The caller's range check matters: for an index outside the pages Step would keep
// bouncing at the end and the loop would not finish.
engine::Task PageViewHandler::GoTo(int index) {
    const int direction = index >= currentIndicator ? +1 : -1;
    while (currentIndicator != index) {
        Step(direction);
        co_await engine::WaitForSeconds(timeAnimation / 4);
    }
}

} // namespace halden
