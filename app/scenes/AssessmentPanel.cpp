/*
 * Fills the questionnaires panel with a button per loadable questionnaire, then the burnout and
 * worry buttons, and sets up the way back to it after a questionnaire. Taps fade to a scene
 * through SceneLoader; for a questionnaire the chosen id is stored first, because they share one
 * scene.
 */
#include "app/scenes/AssessmentPanel.h"

#include "app/Theme.h"
#include "app/scenes/QuestionnaireScene.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "assessment/LastParent.h"
#include "assessment/ParentEnabler.h"
#include "assessment/Questionnaire.h"
#include "assessment/ResultGetter.h"
#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// Ties the listener to owner, here the panel; a tap does nothing while there is no SceneLoader.
void Go(Button* b, Object* owner, const char* scene) {
    b->onClick.AddListener(owner, [scene](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scene);
    });
}

} // namespace

void BuildAssessmentPanel(Object* canvas, Object* panelTests) {
    panelTests->AddComponent<Image>()->color = theme::background;
    Object* column = ui::Column(panelTests, "Column", {.top = 220});
    ui::Label(column, "Title", Content::Text("assessment.panel.title"),
              {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 110}});
    ui::Label(column, "Intro", Content::Text("assessment.panel.intro"),
              {.size = theme::fontBody, .color = theme::textMuted, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 200}});
    ui::Gap(column, 40);
    for (const std::string& id : Questionnaire::Ids()) {
        auto q = Questionnaire::Load(id);
        // A questionnaire that fails to load is logged and left out; the others still get their
        // buttons.
        if (!q.Ok()) {
            engine::LogError(q.ErrorText());
            continue;
        }
        Button* b = ui::Button(column, "Q_" + id, q.Value().title, ui::ButtonStyle::Secondary, {theme::contentWidth, theme::buttonHeight});
        // The id is copied, as the listener outlives the loop. The choice must be made before the
        // scene loads, since the scene name alone does not say which questionnaire to show.
        b->onClick.AddListener(panelTests, [id](Object&) {
            ChooseQuestionnaire(id);
            if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Questionnaire);
        });
    }
    Go(ui::Button(column, "Burnout", Content::Text("assessment.panel.burnout"), ui::ButtonStyle::Secondary,
                  {theme::contentWidth, theme::buttonHeight}),
       panelTests, scenes::Burnout);
    Go(ui::Button(column, "Worry", Content::Text("assessment.panel.worry"), ui::ButtonStyle::Secondary, {theme::contentWidth, theme::buttonHeight}),
       panelTests, scenes::Worry);
    ui::Gap(column, 40);
    Button* close = ui::Button(column, "Close", Content::Text("common.back"), ui::ButtonStyle::Quiet);
    close->onClick.AddListener(panelTests, [](Object& o) { o.SetActive(false); });
    panelTests->AddComponent<BackClosable>();

    // A finished questionnaire opens this panel again.
    auto* enabler = panelTests->AddComponent<ParentEnabler>();
    // These two sit on the canvas, not on the panel that Close hides; the getter reaches the panel
    // through its enabler.
    canvas->AddComponent<LastParent>();
    canvas->AddComponent<ResultGetter>()->enableablePanels = {enabler};
}

} // namespace halden
