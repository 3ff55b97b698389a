// The drag source of the user-interface elements and the self-hiding element.

#include "games/kit/DisableByTime.h"
#include "games/kit/DraggableImageEventHandler.h"

#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using halden::DisableByTime;
using halden::DraggableImageEventHandler;
using engine::Object;

TEST(DraggableImageEventHandler, EachDragRaisesEachScreenEventOnceHoweverOftenItWasShown) {
    engine::testing::Harness h;
    uitest::Pointer pointer(h);
    std::vector<std::string> journal;
    DraggableImageEventHandler* source = nullptr;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        source = uitest::MakeHitRect("Herramienta", canvas, 100, 100, 100, 100)->AddComponent<DraggableImageEventHandler>();
        source->OnDragBegin.AddListener([&] { journal.push_back("screen begin"); });
        source->OnDragEnds.AddListener([&] { journal.push_back("screen end"); });
    });
    auto started = source->SubscribeOnDragStarted([&] { journal.push_back("started"); });
    // The returned subscription is kept because Unsubscribe needs it further down. Only x is
    // written, as a whole number, since the drag below is horizontal.
    auto dragging = source->SubscribeOnDragging([&](engine::PointerEventData& d) { journal.push_back("at " + std::to_string(int(d.position.x))); });
    auto finished = source->SubscribeOnDragFinished([&] { journal.push_back("finished"); });
    h.Step();
    // Hiding and showing the source would expose a forwarding that is added at each showing and
    // never removed: the screen events would then come several times per drag.
    for (int i = 0; i < 3; ++i) {
        source->GetObject()->SetActive(false);
        h.Step();
        source->GetObject()->SetActive(true);
        h.Step();
    }
    // The way of 400 is divided into two moves of 200, hence 350 and 550. At both ends the
    // subscribed code is told before the screen event is raised.
    pointer.Drag({150, 150}, {550, 150}, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "screen begin", "at 350", "at 550", "finished", "screen end"}));

    // Unsubscribed, code hears nothing; disabled, the screen events are not forwarded either.
    DraggableImageEventHandler::Unsubscribe(dragging);
    journal.clear();
    source->SetEnabled(false);
    engine::PointerEventData data;
    // The handler is called directly, so it runs although the component is disabled. The "started"
    // subscription is still in place and answers; the screen event must stay silent.
    source->OnBeginDrag(data);
    EXPECT_EQ(journal, (std::vector<std::string>{"started"}));
}

TEST(DisableByTime, HidesItsElementTheSetTimeAfterEachShowing) {
    engine::testing::Harness h;
    Object* flash = nullptr;
    h.Load([&](engine::Scene&) {
        flash = Object::Create("Destello");
        // The checks lie on both sides of this time: at 1.4 seconds the element must still show,
        // and at 1.6 it must be gone.
        flash->AddComponent<DisableByTime>()->timeDisable = 1.5f;
    });
    h.RunFor(1.4f);
    EXPECT_TRUE(flash->ActiveSelf());
    h.RunFor(0.2f);
    EXPECT_FALSE(flash->ActiveSelf());
    // Showing it again has to start the full time anew. A timer that ran only once would leave it
    // visible at the end, and one that kept its old count would hide it too early.
    flash->SetActive(true);
    h.RunFor(1.4f);
    EXPECT_TRUE(flash->ActiveSelf());
    h.RunFor(0.2f);
    EXPECT_FALSE(flash->ActiveSelf());
}

} // namespace
