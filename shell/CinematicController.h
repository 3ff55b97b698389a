#pragma once
// CinematicController: a guided cinematic, an ordered list of steps (CinematicAssistant on hidden
// child objects) shown one at a time.
//
//   shown            misionIndex = bufferMissionIndex when rewindAtEnd; 0.03 s later (scaled
//                    time) NextMision()
//   NextMision()     step misionIndex + 1 shown and started, when there is one
//   a step's report  (CinematicAssistant::SendReport) the next step, 0.6 s after its end by default
//
// misionIndex is the step shown now; -1 starts at step 0. After the last step nothing more
// happens. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Button;
} // namespace engine

namespace halden {

class CinematicAssistant;
class DoAnimationController;
class TypingText;

class CinematicController : public engine::Component {
public:
    CinematicController() = default;
    CinematicController(const CinematicController&) = default;
    const char* TypeName() const override { return "CinematicController"; }

    static constexpr float kStartDelay = 0.03f;

    bool skpButton = false;  // authoring switch; not read by the running app
    bool rewindAtEnd = false;
    engine::Ref<engine::Button> buttonContinue;
    engine::Ref<TypingText> dialogue;
    engine::Ref<TypingText> name1, name2;
    engine::Ref<DoAnimationController> imageChar1, imageChar2;
    bool inInspector = false;
    engine::Ref<DoAnimationController> panelAnim;
    std::vector<engine::Ref<CinematicAssistant>> missionAnimations;
    std::vector<engine::Ref<CinematicAssistant>> skipeAnimations;  // authored; not read
    int misionIndex = 0;
    int bufferMissionIndex = 0;
    int IDLastButtonAssistants = 0;

    void NextMision();
    void SetIndexMission(CinematicAssistant* step);

    // Authoring operations (used while a scene is built).
    CinematicAssistant* InstanciateAssitant();
    void DeleteAllMissions();
    void ShowInInspectorDialogs() { inInspector = !inInspector; }

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace halden
