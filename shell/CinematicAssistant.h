#pragma once
// CinematicAssistant: one step of a guided cinematic, on its own hidden child of the
// CinematicController. The controller shows it and calls StartMision(); its kind
// (TypeMisionTutorial) says what ends it:
//
//   shown            listens to what ends it (typing text, animation, button, dialogue); a
//                    textCompleted step puts textToShow in its typing text's label
//   StartMision()    a step already completed finishes at once; an animationCompleted step starts
//                    its animation (with its own step list when animationsMission is not empty)
//   every frame      a textEquals step finishes once its field holds exactly textEquivalent
//   MisionFinished() stops listening; SendReport() delayCompleted seconds later (scaled time)
//   SendReport()     OnCompletedMission, the controller's next step (unless forSkip), the step hidden
//
// A step whose reference (typing text, animation, button, field) is missing cannot end by its
// condition: the cinematic stays on it. Main thread only.

#include "shell/AnimationAssistant.h"
#include "shell/TypeMisionTutorial.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
} // namespace engine

namespace halden {

class CinematicController;
class DoAnimationController;
class TypingText;

class CinematicAssistant : public engine::Component {
public:
    CinematicAssistant() = default;
    CinematicAssistant(const CinematicAssistant& o);
    const char* TypeName() const override { return "CinematicAssistant"; }

    engine::Ref<CinematicController> control;
    bool forSkip = false;
    float delayCompleted = 0.6f;
    bool misionCompleted = false;
    TypeMisionTutorial missionType = TypeMisionTutorial::None;
    engine::Ref<DoAnimationController> animatorControl;
    engine::Ref<TypingText> typingObject;
    std::string textToShow;
    engine::Ref<engine::InputField> fieldTextMision;
    std::string textEquivalent;
    engine::Ref<engine::Button> buttonMision;
    std::vector<AnimationAssistant> animationsMission;
    engine::Event<> OnCompletedMission;
    // Authored with the step; not read.
    SideCharacter characterSide = SideCharacter::None;
    LanguageCharacter languageDialogue = LanguageCharacter::Tarbla;
    bool characterApeear = false;

    void StartMision();
    void MisionFinished();
    void SendReport();
    void BackController();
    void FindControl();
    void SelfDestroy();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void UseOwnAnimations();
    engine::ScopedConnection ending_;
};

} // namespace halden
