// The decision stories: requests reveal the response groups one element at a time, the button
// is locked while a group is revealed, and the last group brings the open answers.

#include "games/stories/DecisionStory.h"
#include "games/stories/decisiones/Manager.h"
#include "games/stories/decisiones1/Manager.h"

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "platform/content/Content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Ref;
using halden::ResponseReveal;

// Given to the story as its time between two responses. A group of two takes two of these: one
// after the first response and one after the second.
constexpr float kPause = 0.5f;
// A wait resumes in the first frame after its time: checks run one frame past it.
constexpr float kFrame = 1.0f / 60.0f;

// A story with `groups` groups of two responses each.
struct Story {
    // Held as the common base, so the same checks run on the story with three groups and on the
    // one with two.
    ResponseReveal* manager = nullptr;
    Object* button = nullptr;
    Object* open = nullptr;
    std::vector<Object*> elements;  // group by group

    // One digit per response, 1 when it shows, with a space before each new group: "11 00" means
    // that the first group is out and the second is hidden. It reads each element's own flag,
    // whether or not the parent is active.
    std::string Shown() const {
        std::string s;
        for (size_t i = 0; i < elements.size(); ++i) s += (i && i % 2 == 0 ? " " : "") + std::string(elements[i]->ActiveSelf() ? "1" : "0");
        return s;
    }
    bool Interactable() const { return button->GetComponent<engine::Button>()->interactable; }
    // What the request button does.
    void Request() const {
        manager->RespuestaSalida();
        manager->Responder();
    }
};

// Three groups use one manager, any other number the one that takes two. That branch reads groups
// 0 and 1, so at least two are needed.
Story Build(engine::testing::Harness& h, int groups) {
    Story s;
    h.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Story");
        std::vector<std::vector<Ref<Object>>> made(static_cast<size_t>(groups));
        for (int g = 0; g < groups; ++g)
            for (int r = 0; r < 2; ++r) {
                Object* o = Object::CreateUI("Response " + std::to_string(g) + std::to_string(r), root);
                o->SetActive(false);
                // The same objects go into a flat list for the checks and into the group's list
                // for the manager. Response r of group g is at g * 2 + r here, so index 5 is the
                // second response of the third group.
                s.elements.push_back(o);
                made[size_t(g)].push_back(Ref<Object>(o));
            }
        s.button = Object::CreateUI("Respond", root);
        s.button->AddComponent<engine::Button>();
        // Left active on purpose of the first check: the story itself has to hide it when it
        // starts.
        s.open = Object::CreateUI("Open", root);
        if (groups == 3) {
            auto* m = root->AddComponent<halden::lumo::decisiones::Manager>();
            m->elementosAparicion = made[0];
            m->elementosAparicion1 = made[1];
            m->elementosAparicion2 = made[2];
            s.manager = m;
        } else {
            auto* m = root->AddComponent<halden::lumo::decisiones1::Manager>();
            m->elementosAparicion = made[0];
            m->elementosAparicion1 = made[1];
            s.manager = m;
        }
        // Set before the first frame below, so the manager starts with its pause, its button and
        // its open answers in place.
        s.manager->tiempoAparcion = kPause;
        s.manager->btnResponder = Ref<Object>(s.button);
        s.manager->respuestasAbiertas = Ref<Object>(s.open);
    });
    h.Step();
    return s;
}

TEST(DecisionStory, EachRequestRevealsItsGroupOneByOneAndTheThirdEndsWithTheOpenAnswers) {
    engine::testing::Harness h;
    Story s = Build(h, 3);
    EXPECT_FALSE(s.open->ActiveSelf()) << "hidden when the story starts";

    // (shown, interactable, open answers, button shown) through the requests.
    s.Request();
    // The first response shows within the request itself; the pause comes after it, not before.
    EXPECT_EQ(s.Shown(), "10 00 00");
    EXPECT_FALSE(s.Interactable()) << "no second request while a group is revealed";
    h.RunFor(kPause + kFrame);
    EXPECT_EQ(s.Shown(), "11 00 00");
    EXPECT_FALSE(s.Interactable());
    // Another pause follows the last response, and the button is unlocked when that one ends.
    h.RunFor(kPause);
    EXPECT_TRUE(s.Interactable());
    EXPECT_FALSE(s.open->ActiveSelf());

    s.Request();
    // Both pauses of the group plus the one frame that the last wait needs to resume.
    h.RunFor(2 * kPause + kFrame);
    EXPECT_EQ(s.Shown(), "11 11 00") << "an earlier group stays";
    EXPECT_FALSE(s.open->ActiveSelf());

    s.Request();
    h.RunFor(kPause + kFrame);
    EXPECT_EQ(s.Shown(), "11 11 11");
    EXPECT_FALSE(s.open->ActiveSelf()) << "the open answers come after the last pause";
    h.RunFor(kPause);
    EXPECT_TRUE(s.open->ActiveSelf());
    EXPECT_FALSE(s.button->ActiveSelf());
    // Hidden but unlocked: the end of the last group also releases the button, so it would work if
    // it were shown again.
    EXPECT_TRUE(s.Interactable());

    // Later requests reveal the third group again and end the same way.
    s.open->SetActive(false);
    // Hides the last response, so that its return shows the third group being revealed once more.
    // The button is still hidden, but Request calls the manager directly.
    s.elements[5]->SetActive(false);
    s.Request();
    h.RunFor(2 * kPause + kFrame);
    EXPECT_EQ(s.Shown(), "11 11 11");
    EXPECT_TRUE(s.open->ActiveSelf());
}

// The end belongs to the last group the story has, not to the third request: after the first one
// the button stays and the open answers remain hidden.
TEST(DecisionStory, WithTwoGroupsTheSecondRequestEndsTheStory) {
    engine::testing::Harness h;
    Story s = Build(h, 2);
    s.Request();
    h.RunFor(2 * kPause + kFrame);
    EXPECT_EQ(s.Shown(), "11 00");
    EXPECT_FALSE(s.open->ActiveSelf());
    EXPECT_TRUE(s.button->ActiveSelf());
    s.Request();
    h.RunFor(2 * kPause + kFrame);
    EXPECT_EQ(s.Shown(), "11 11");
    EXPECT_TRUE(s.open->ActiveSelf());
    EXPECT_FALSE(s.button->ActiveSelf());
}

TEST(DecisionStory, AStoryLeftWhileItsResponsesAppearKeepsRevealingSoItsButtonIsNotLeftLocked) {
    engine::testing::Harness h;
    Story s = Build(h, 2);
    s.Request();
    // Switches off the whole story during the first pause, when the second response is still to
    // come and the button is locked.
    s.manager->GetObject()->SetActive(false);
    // The full time of the group passes while the story is inactive. If its waits stopped with the
    // object, the group would stay at "10" and the button locked.
    h.RunFor(2 * kPause + kFrame);
    s.manager->GetObject()->SetActive(true);
    h.Step();
    EXPECT_EQ(s.Shown(), "11 00");
    EXPECT_TRUE(s.Interactable());
}

// ---- the content ----

TEST(DecisionStoryFile, RefusesADamagedOrIncompleteFile) {
    const std::string group = R"({"heading":"H","responses":["a","b"]})";
    // Builds a whole story around the given groups. The open part has a valid default, so a case
    // can damage one of the two and leave the rest intact.
    auto story = [](const std::string& groups, const std::string& open = R"({"heading":"P","answers":["¿?"]})") {
        return R"({"title":"T","description":"D","emoji":"🤔","situation":"S","groups":[)" + groups + R"(],"open":)" + open + "}";
    };
    // The undamaged story has to load first; otherwise the refusals below could all come from a
    // fault in the helper's own text.
    ASSERT_TRUE(halden::DecisionStory::Parse("x", story(group + "," + group)));
    // The groups fail by number (one and four), by an empty list, by a response that is not text
    // and by an absent heading. The open part fails without answers and as a list instead of an
    // object. The last case is written out because the helper would add the situation that it
    // leaves out.
    const std::string cases[] = {
        "",
        "null",
        story(group),
        story(group + "," + group + "," + group + "," + group),
        story(group + R"(,{"heading":"H","responses":[]})"),
        story(group + R"(,{"heading":"H","responses":["a",3]})"),
        story(group + R"(,{"responses":["a"]})"),
        story(group + "," + group, R"({"heading":"P","answers":[]})"),
        story(group + "," + group, "[]"),
        R"({"title":"T","description":"D","emoji":"🤔","groups":[)" + group + "," + group + R"(],"open":{"heading":"P","answers":["x"]}})",
    };
    for (const std::string& text : cases) EXPECT_FALSE(halden::DecisionStory::Parse("x", text)) << text;
}

TEST(DecisionStoryFile, TheAppShipsAtLeastFourStoriesThatAllLoad) {
    const std::vector<std::string> ids = platform::Content::List("stories.decisiones.list");
    // A lower limit, so stories can be added without touching this test.
    EXPECT_GE(ids.size(), 4u);
    for (const std::string& id : ids) {
        auto story = halden::DecisionStory::Load(id);
        // A story that does not load is reported with its own error text, and the loop goes on to
        // the rest.
        EXPECT_TRUE(story) << story.ErrorText();
    }
}

} // namespace
