/*
 * Checks that a progress panel shows the percentage kept in the cloud for the signed-in user. The
 * test signs a user up, writes the value under that user's record and builds the panel inactive,
 * so the reader is fully wired before it first runs. Switching the panel on starts the read, which
 * fills the label, moves the image towards its share and updates the user object.
 */
#include "AccountsFixture.h"

#include "core/ProgressReader.h"
#include "engine/ui/Canvas.h"

using namespace halden;
using halden::testing::AccountsFixture;

TEST_F(AccountsFixture, ProgressReaderFillsToTheCloudValueAndWritesItInTheLocaleForm) {
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    EXPECT_TRUE(Pump(DataSystem::referenceDatabase().Child("game_users/" + u->userId + "/percentageTrainingAbilities").SetValueAsync(3.225806)).Ok());
    engine::Image* fill = nullptr;
    engine::Text* label = nullptr;
    engine::Object* panel = nullptr;
    harness.Load([&](engine::Scene&) {
        auto* canvas = engine::Object::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel = engine::Object::CreateUI("Progress", canvas);
        fill = engine::Object::CreateUI("Fill", panel)->AddComponent<engine::Image>();
        fill->type = engine::Image::Type::Filled;
        fill->SetFillAmount(0);
        label = engine::Object::CreateUI("Label", panel)->AddComponent<engine::Text>();
        auto* reader = panel->AddComponent<ProgressReader>();
        reader->typePercentage = TypePercentageApp::TrainingAbilities;
        reader->imageFill = fill;
        reader->textPercentage = label;
        panel->SetActive(false);
    });
    panel->SetActive(true);
    ASSERT_TRUE(PumpUntil([&] { return !label->text.empty(); }));
    EXPECT_EQ(label->text, "3,225806%");
    // The bar is measured after a further 0.7 seconds. The cloud holds 3.225806 percent, so the
    // fill ends at 3.225806 / 100 = 0.03225806.
    harness.RunFor(0.7f);
    EXPECT_NEAR(fill->fillAmount(), 0.03225806f, 1e-6f);
    EXPECT_EQ(u->percentageTrainingAbilities, 3.225806f) << "the read refreshes the current user";
}
