// The mood entry's rules (selection, levels, strongest mood, dated line) and the week chart.
#include "calendar/CalendarInit.h"
#include "calendar/EventStore.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "moods/ActivityRecommendationHandler.h"
#include "moods/ButtonSelectMood.h"
#include "moods/CardRecommendation.h"
#include "moods/DateMoodDisplay.h"
#include "moods/Histogram.h"
#include "moods/MoodsManager.h"
#include "moods/SelectMoodHandler.h"
#include "tests/calendar/CalendarFixture.h"

namespace halden::testing {
namespace {

using engine::Object;
using platform::DateTime;

class MoodsTest : public CalendarFixture {
protected:
    // The two numbers are independent: `slots` is how many entries the manager holds, `maxMoods`
    // how many the student may select. Build(4, 3) leaves a slot that selection must never fill.
    void Build(int slots = 4, int maxMoods = 4) {
        harness.Load([&](engine::Scene&) {
            Object* root = Object::CreateUI("Root");
            manager = root->AddComponent<MoodsManager>();
            manager->spritesMoods = MoodsManager::CatalogueSprites();
            // Slots start without a name, and the tests read an empty nameMood as a slot not in
            // use.
            manager->moods.assign(size_t(slots), {});
            Object* screen = Object::CreateUI("Screen", root);
            select = screen->AddComponent<SelectMoodHandler>();
            select->maxMoods = maxMoods;
            // The listeners count events rather than hold a state, so a test can tell one
            // notification from several.
            select->onMinMoodsSelected.AddListener([this] { ++minSelected; });
            select->onMinMoonDeselected.AddListener([this] { ++minDeselected; });
            for (const char* name : {"Alegría", "Miedo", "Tristeza", "Enojo", "Culpa"}) {
                Object* o = Object::CreateUI(name, screen);
                auto* img = o->AddComponent<engine::Image>();
                // Object name, picture and key in `buttons` all come from the same mood name,
                // accents included.
                img->sprite = manager->GetSpriteByNameMood(name);
                o->AddComponent<engine::Button>()->targetGraphic = img;
                auto* outline = Object::CreateUI("Outline", o)->AddComponent<engine::Image>();
                auto* number = Object::CreateUI("Number", o)->AddComponent<engine::Text>();
                auto* b = o->AddComponent<ButtonSelectMood>();
                b->outline = outline;
                b->textNumber = number;
                buttons[name] = b;
                select->buttonsMood.emplace_back(b);
            }
        });
        harness.Step();
    }
    // Presses the button itself, so the click passes through the listeners the components
    // attached. A second tap on a selected mood deselects it. The name must be one of Build's
    // five: operator[] would insert a null pointer for another, and the call would dereference it.
    void Tap(const char* name) { buttons[name]->buttonComp()->Press(); }
    std::string Number(const char* name) { return buttons[name]->textNumber->text; }

    MoodsManager* manager = nullptr;
    SelectMoodHandler* select = nullptr;
    std::map<std::string, ButtonSelectMood*> buttons;
    int minSelected = 0, minDeselected = 0;
};

TEST_F(MoodsTest, TheCatalogueHasTwentyMoodsWithTheirPositionsAndPictures) {
    Build();
    EXPECT_EQ(MoodsManager::Catalogue().size(), 20u);
    EXPECT_EQ(manager->GetPositionMood("Alegría"), 3);
    // The look-up is case-sensitive, and a name that is not found gets 0, as "Rencor" does below.
    // Callers therefore cannot take 0 for a mood's position.
    EXPECT_EQ(manager->GetPositionMood("alegría"), 0);
    EXPECT_EQ(manager->GetPositionMood("Miedo"), 1);
    EXPECT_EQ(manager->GetPositionMood("Soledad"), 2);
    EXPECT_EQ(manager->GetPositionMood("Rencor"), 0);
    for (const auto& m : MoodsManager::Catalogue()) {
        auto s = manager->GetSpriteByNameMood(m.name);
        ASSERT_TRUE(s) << m.name;
        EXPECT_FALSE(s->IsMissing()) << m.name;
        EXPECT_EQ(s->name(), m.name);
    }
    // Calendar records may carry names that are not moods; those get a null sprite instead of a
    // placeholder.
    EXPECT_EQ(manager->GetSpriteByNameMood("Clase de cálculo"), nullptr);
}

TEST_F(MoodsTest, SelectingAndDeselectingRenumbersTheSlots) {
    Build();
    Tap("Alegría");
    Tap("Miedo");
    Tap("Tristeza");
    // Three selections raise the event once, not once per mood.
    EXPECT_EQ(minSelected, 1);
    Tap("Alegría");  // deselect the first
    // Removing the first of Alegría, Miedo, Tristeza moves the other two down a slot and empties
    // the third. The numbers on the buttons must follow, so Miedo goes from 2 to 1.
    EXPECT_EQ(manager->moods[0].nameMood, "Miedo");
    EXPECT_EQ(manager->moods[1].nameMood, "Tristeza");
    EXPECT_EQ(manager->moods[2].nameMood, "");
    EXPECT_EQ(Number("Miedo"), "1");
    EXPECT_EQ(Number("Tristeza"), "2");
    // No test step set a level: 5 is what a selected mood carries until the student changes it.
    EXPECT_EQ(manager->moods[0].level, 5);
    EXPECT_EQ(minSelected, 1);
    // Two moods are still selected, so the deselection event must not have been raised.
    EXPECT_EQ(minDeselected, 0);
}

TEST_F(MoodsTest, DeselectingTheOnlyMoodKeepsTheSlots) {
    Build();
    Tap("Culpa");
    Tap("Culpa");
    EXPECT_EQ(minDeselected, 1);
    EXPECT_EQ(select->countMoods, 0);
    // The count drops to 0 but the slot keeps its name, so whether anything is selected has to be
    // read from countMoods and not from the slots.
    EXPECT_EQ(manager->moods[0].nameMood, "Culpa");
}

TEST_F(MoodsTest, AClickBeyondTheMaximumChangesNothing) {
    Build(4, 3);
    Tap("Alegría");
    Tap("Miedo");
    Tap("Tristeza");
    Tap("Enojo");
    EXPECT_FALSE(buttons["Enojo"]->IsSelected());
    EXPECT_EQ(select->countMoods, 3);
    // The fourth slot exists and is free; it is the limit of three that refuses Enojo.
    EXPECT_EQ(manager->moods[3].nameMood, "");
    // At the limit, a tap on a mood already selected still works, or the student could not change
    // the choice.
    Tap("Miedo");
    EXPECT_FALSE(buttons["Miedo"]->IsSelected());
    EXPECT_EQ(select->countMoods, 2);
}

TEST_F(MoodsTest, FourMoodsFillTheFourSlots) {
    Build();
    for (const char* m : {"Alegría", "Miedo", "Tristeza", "Enojo"}) Tap(m);
    EXPECT_EQ(manager->moods[3].nameMood, "Enojo");
    EXPECT_EQ(manager->GetAllMoodString(), "Alegría,Miedo,Tristeza,Enojo");
}

// One row of the table. `levels` holds one level per slot, and the moods are named A, B, C and so
// on by position. `first` and `second` are the answers of two calls in a row, and `allAfter` is
// the slot order between them.
struct HighCase {
    int slots;
    std::vector<int> levels;
    std::string first, second, allAfter;
};

TEST_F(MoodsTest, TheStrongestMoodAndTheOrderItLeaves) {
    // Asking for the strongest mood also reorders the slots, highest level first, and ties can
    // change places. Levels 4, 4, 4 answer C and leave C,B,A; the next call starts from that order
    // and answers A. With 5, 5, 3 the order stays A,B,C, so a tie does not simply go to the later
    // slot.
    const std::vector<HighCase> cases = {
        {3, {2, 8, 8}, "C", "C", "C,B,A"},
        {3, {5, 5, 3}, "A", "A", "A,B,C"},
        {3, {5, 3, 5}, "C", "C", "C,A,B"},
        {3, {4, 4, 4}, "C", "A", "C,B,A"},
        {4, {1, 9, 3, 9}, "D", "B", "D,B,C,A"},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allAfter);
        manager->moods.assign(size_t(c.slots), {});
        // Resets names and levels for each case, since the previous case left its slots reordered.
        for (int i = 0; i < c.slots; ++i) manager->moods[size_t(i)].SetName(std::string(1, char('A' + i))).SetLevel(c.levels[size_t(i)]);
        EXPECT_EQ(manager->GetHighMood(), c.first);
        EXPECT_EQ(manager->GetAllMoodString(), c.allAfter);
        EXPECT_EQ(manager->GetHighMood(), c.second);
    }
    manager->moods.assign(3, {});
    manager->moods[0].SetName("Alegría").SetLevel(5);
    // Unused slots still add their separators: three slots with one name give two commas.
    EXPECT_EQ(manager->GetAllMoodString(), "Alegría,,");
}

TEST_F(MoodsTest, TheDatedLineRecordsTheDayInTheCalendar) {
    // Set before the scene loads, because the line and the record are made while the scene starts.
    clock->Set(DateTime(2021, 11, 9, 19, 40, 12));
    engine::Text* line = nullptr;
    harness.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Root");
        manager = root->AddComponent<MoodsManager>();
        manager->spritesMoods = MoodsManager::CatalogueSprites();
        manager->moods.assign(3, {});
        manager->moods[0].SetName("Alegría").SetLevel(2);
        // The stronger mood sits in the second slot, so the result cannot come from taking the
        // first one.
        manager->moods[1].SetName("Tristeza").SetLevel(9);
        Object* cal = Object::CreateUI("Calendar", root);
        auto* calendar = cal->AddComponent<FlatCalendar2>();
        cal->AddComponent<CalendarInit>()->calendar = calendar;
        Object* o = Object::CreateUI("Line", root);
        line = o->AddComponent<engine::Text>();
        // The text is a template: the word Date becomes the day, without leading zeros, and Mood
        // the strongest mood. The next test leaves Date out and gets the name alone.
        line->text = "Date: Mood";
        auto* d = o->AddComponent<DateMoodDisplay>();
        d->textDate = line;
        d->calendar = calendar;
    });
    harness.Step();
    EXPECT_EQ(line->text, "9-11-2021: Tristeza");
    auto ev = EventStore::FirstEvent(2021, 11, 9);
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->name, "Tristeza");
    // The description lists the slots after sorting, 9 before 2, and the trailing comma comes from
    // the empty third slot.
    EXPECT_EQ(ev->description, "Tristeza,Alegría,");
    // The stored time keeps hours and minutes but has its seconds set to zero: 19:40:12 becomes
    // 19:40:00.
    EXPECT_EQ(Read(EventsFile()), R"([{"alarm":true,"day":"2021-11-09T19:40:00","name":"Tristeza","description":"Tristeza,Alegría,"}])");
}

// Equal levels: each call of the strongest mood may name another of them, yet the line the
// student reads and the day's record name the same mood.
TEST_F(MoodsTest, WithEqualLevelsTheDatedLineNamesTheRecordedMood) {
    engine::Text* line = nullptr;
    harness.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Root");
        manager = root->AddComponent<MoodsManager>();
        manager->moods.assign(3, {});
        manager->moods[0].SetName("Alegría").SetLevel(5);
        manager->moods[1].SetName("Tristeza").SetLevel(5);
        // Three equal levels make the first call name the third slot, Miedo, and a second call
        // name Alegría. The line and the record would differ if each asked for itself.
        manager->moods[2].SetName("Miedo").SetLevel(5);
        Object* cal = Object::CreateUI("Calendar", root);
        auto* calendar = cal->AddComponent<FlatCalendar2>();
        cal->AddComponent<CalendarInit>()->calendar = calendar;
        Object* o = Object::CreateUI("Line", root);
        line = o->AddComponent<engine::Text>();
        line->text = "Mood";
        auto* d = o->AddComponent<DateMoodDisplay>();
        d->textDate = line;
        d->calendar = calendar;
    });
    harness.Step();
    // This test does not set the clock, so the record is looked up under whatever day the clock
    // shows.
    auto ev = EventStore::FirstEvent(clock->Now().Year(), clock->Now().Month(), clock->Now().Day());
    ASSERT_TRUE(ev);
    EXPECT_EQ(line->text, "Miedo");
    EXPECT_EQ(ev->name, line->text);
}

TEST_F(MoodsTest, RecommendationsFollowTheStrongestMoodInTheirOrder) {
    Build();
    std::vector<CardRecommendation*> cards;
    ActivityRecommendationHandler* handler = nullptr;
    harness.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Root");
        // The fixture's pointer moves to the new scene's manager; the one Build made belongs to
        // the scene loaded before.
        manager = root->AddComponent<MoodsManager>();
        manager->moods.assign(3, {});
        handler = root->AddComponent<ActivityRecommendationHandler>();
        // The three Tristeza entries cover the kinds of target: a web address alone, an address
        // together with a scene, and a scene alone.
        handler->recommendations = {{"Alegría", "a", nullptr, "https://a", std::nullopt},
                                    {"Tristeza", "t1", nullptr, "https://t1", std::nullopt},
                                    {"Tristeza", "t2", nullptr, "https://t2", std::string("11 Semana")},
                                    {"Tristeza", "t3", nullptr, "", std::string("20 Diario")}};
        // One card more than Tristeza has entries, to see what happens to a card left over.
        for (int i = 0; i < 4; ++i) {
            Object* c = Object::CreateUI("Card", root);
            auto* card = c->AddComponent<CardRecommendation>();
            card->textName = Object::CreateUI("Name", c)->AddComponent<engine::Text>();
            card->textDescription = Object::CreateUI("Text", c)->AddComponent<engine::Text>();
            cards.push_back(card);
            handler->recommendationsCards.emplace_back(card);
        }
    });
    // A marker value: it survives only if the search leaves the fourth card alone.
    cards[3]->m_link = "antes";
    manager->moods[0].SetName("Tristeza").SetLevel(7);
    handler->SearchRecommendations();
    EXPECT_EQ(cards[0]->textDescription->text, "t1");
    EXPECT_TRUE(cards[0]->m_isLink);
    EXPECT_EQ(cards[1]->m_link, "11 Semana");  // a scene wins over a web address
    EXPECT_FALSE(cards[1]->m_isLink);
    EXPECT_EQ(cards[2]->m_link, "20 Diario");
    EXPECT_EQ(cards[3]->m_link, "antes");      // beyond the selection: unchanged
    // No recommendation has this title, and the cards keep what the previous search put on them
    // instead of being cleared.
    manager->moods[0].SetName("Orgullo");
    handler->SearchRecommendations();
    EXPECT_EQ(cards[0]->textDescription->text, "t1");
}

TEST_F(MoodsTest, EveryMoodHasAWebPageAndOneOfTheAppsScenes) {
    auto all = Recommendation::LoadAll();
    for (const auto& m : MoodsManager::Catalogue()) {
        // An entry with a scene counts as a scene even if it has an address too, so each mood
        // needs at least one entry that has only the web page.
        int links = 0, scenes = 0;
        for (const auto& r : all)
            if (r.title == m.name) (r.sceneRecommendation ? scenes : links) += 1;
        EXPECT_GE(links, 1) << m.name;
        EXPECT_GE(scenes, 1) << m.name;
    }
    for (const auto& r : all) {
        // The reverse check: a misspelt title would match no mood, and its card would never be
        // offered.
        EXPECT_TRUE(MoodsManager().namesSprites.contains(r.title)) << r.title << " is not a mood of the catalogue";
        if (!r.sceneRecommendation) {
            EXPECT_TRUE(r.link.starts_with("https://")) << r.link;
        }
    }
}

class HistogramTest : public CalendarFixture {};

TEST_F(HistogramTest, WeekLabels) {
    // The argument is the week's first day and the label ends six days later: 11 to 17. The second
    // month is written only when it differs, as in 26 September to 2 October, and the second year
    // likewise, as in 27 December 2020 to 2 January 2021.
    EXPECT_EQ(Histogram::WeekLabel(DateTime(2021, 4, 11)), "Abril 11-17 2021");
    EXPECT_EQ(Histogram::WeekLabel(DateTime(2021, 9, 26)), "Septiembre 26-2 Octubre 2021");
    EXPECT_EQ(Histogram::WeekLabel(DateTime(2020, 12, 27)), "Diciembre 27-2 Enero 2020-2021");
}

TEST_F(HistogramTest, TheWeekShowsItsRecordsAndSendsThemSundayFirst) {
    clock->Set(DateTime(2021, 4, 14, 12, 0, 0));
    // The clock shows a Wednesday, so the week runs from the 11th to the 17th. Rabia on the 10th
    // falls just outside, and the entry on the 16th is inside but is not a mood. The file must
    // exist before the scene loads, because the calendar reads it while starting.
    Write(EventsFile(), R"([{"alarm":true,"day":"2021-04-10T09:00:00","name":"Rabia","description":""},)"
                        R"({"alarm":true,"day":"2021-04-12T09:00:00","name":"Alegría","description":""},)"
                        R"({"alarm":true,"day":"2021-04-14T09:00:00","name":"Miedo","description":""},)"
                        R"({"alarm":true,"day":"2021-04-16T09:00:00","name":"Clase \"2\"","description":""}])");
    Histogram* h = nullptr;
    harness.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Root");
        auto* m = root->AddComponent<MoodsManager>();
        m->spritesMoods = MoodsManager::CatalogueSprites();
        h = root->AddComponent<Histogram>();
        h->textLimitsWeek = Object::CreateUI("Label", root)->AddComponent<engine::Text>();
        h->vectorPosition = {{0, 10}, {0, 20}, {0, 30}, {0, 40}};
        for (int i = 0; i < 7; ++i) h->imagesDay.emplace_back(Object::CreateUI("Day", root)->AddComponent<engine::Image>());
        auto* cal = root->AddComponent<FlatCalendar2>();
        auto* init = root->AddComponent<CalendarInit>();
        init->calendar = cal;
        // The chart is filled from the calendar's events, so its update waits until the calendar
        // reports that it is ready.
        init->onInitialised.AddListener(h, &Histogram::UpdateHistogram);
    });
    harness.RunFor(1);
    EXPECT_EQ(h->textLimitsWeek->text, "Abril 11-17 2021");
    std::vector<bool> shown;
    for (auto& img : h->imagesDay) shown.push_back(img->IsEnabled());
    // Index 0 is Sunday. Monday and Wednesday show a picture; Friday has a record, but its name
    // has no sprite, so its image stays off.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, false, false}));
    // The mood's catalogue position picks the height from vectorPosition: Alegría is 3 and gets
    // 40, Miedo is 1 and gets 20.
    EXPECT_FLOAT_EQ(h->imagesDay[1]->GetRectTransform()->anchoredPosition.y, 40);
    EXPECT_FLOAT_EQ(h->imagesDay[3]->GetRectTransform()->anchoredPosition.y, 20);
    EXPECT_EQ(h->imagesDay[1]->sprite->name(), "Alegría");
    // Unlike the pictures, the data keeps Friday's record, with its quotes escaped. Days without a
    // record are left out, and the time is midnight although the records were made at nine.
    EXPECT_EQ(Histogram::ToJson(h->listDays),
              "{\"Monday\":\"Alegría_12/04/2021 00:00:00\",\"Wednesday\":\"Miedo_14/04/2021 00:00:00\","
              "\"Friday\":\"Clase \\\"2\\\"_16/04/2021 00:00:00\"}");
    auto first = h->listDays;
    h->UpdateHistogram();
    // A second update must rebuild the list and not append to it.
    EXPECT_EQ(h->listDays, first);
}

TEST_F(HistogramTest, AnEmptyWeekSendsAnEmptyObjectAndSundayStartsItsWeek) {
    EXPECT_EQ(Histogram::ToJson({}), "{}");
    clock->Set(DateTime(2021, 4, 11, 8, 0, 0));  // a Sunday
    // Made outside a scene, only to read the default format, which puts the day before the month:
    // 11/04 is 11 April.
    Histogram h;
    EXPECT_EQ(Histogram::Format(DateTime(2021, 4, 11), h.format), "11/04/2021 00:00:00");
}

} // namespace
} // namespace halden::testing
