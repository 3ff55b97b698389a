/*
 * Runs one step of a cinematic from being shown to reporting its end. OnEnable connects the
 * condition that ends the step, and StartMision, called by the controller afterwards, sets it
 * going. Either path leads to MisionFinished, which schedules SendReport, and that hands over to
 * the controller's next step and hides this one.
 */
#include "shell/CinematicAssistant.h"

#include "shell/CinematicController.h"
#include "shell/DoAnimationController.h"
#include "shell/TypingText.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace halden {

using namespace engine;

// The list leaves out ending_: a copy listens to nothing until its own OnEnable connects it.
CinematicAssistant::CinematicAssistant(const CinematicAssistant& o)
    : Component(o), control(o.control), forSkip(o.forSkip), delayCompleted(o.delayCompleted), misionCompleted(o.misionCompleted),
      missionType(o.missionType), animatorControl(o.animatorControl), typingObject(o.typingObject), textToShow(o.textToShow),
      fieldTextMision(o.fieldTextMision), textEquivalent(o.textEquivalent), buttonMision(o.buttonMision),
      animationsMission(o.animationsMission), OnCompletedMission(o.OnCompletedMission), characterSide(o.characterSide),
      languageDialogue(o.languageDialogue), characterApeear(o.characterApeear) {}

void CinematicAssistant::Awake() { AddMessage("SendReport", &CinematicAssistant::SendReport); }

void CinematicAssistant::FindControl() { control = GetComponentInParent<CinematicController>(); }

void CinematicAssistant::UseOwnAnimations() {
    if (DoAnimationController* a = animatorControl.Get(); a && !animationsMission.empty()) a->GetList() = animationsMission;
}

void CinematicAssistant::OnEnable() {
    FindControl();
    // A step shown again drops its earlier connection first, so one ending cannot finish it twice.
    ending_.Disconnect();
    // The callback holds a Ref and not a bare pointer, so it does nothing once the step is gone.
    auto finish = [ref = Ref<CinematicAssistant>(this)] {
        if (CinematicAssistant* self = ref.Get()) self->MisionFinished();
    };
    switch (missionType) {
    case TypeMisionTutorial::textCompleted:
        if (TypingText* t = typingObject.Get()) {
            ending_ = t->OnComplitedText.Connect(finish);
            if (Text* label = t->textCompo() ? t->textCompo() : t->GetComponent<Text>()) label->SetText(textToShow);
        }
        break;
    case TypeMisionTutorial::animationCompleted:
        UseOwnAnimations();
        if (DoAnimationController* a = animatorControl.Get()) ending_ = a->OnCompleted.Connect(finish);
        break;
    case TypeMisionTutorial::buttonClicked:
        if (Button* b = buttonMision.Get()) ending_ = b->onClick.Connect(finish);
        break;
    case TypeMisionTutorial::dialogue:
        if (CinematicController* c = control.Get())
            if (TypingText* d = c->dialogue.Get()) ending_ = d->OnComplitedText.Connect(finish);
        break;
    case TypeMisionTutorial::None:
    case TypeMisionTutorial::textEquals: break;
    }
}

void CinematicAssistant::StartMision() {
    if (misionCompleted) {
        MisionFinished();
        return;
    }
    if (missionType == TypeMisionTutorial::animationCompleted) {
        // The steps are copied again because another user of the same animator may have replaced
        // its list since OnEnable.
        UseOwnAnimations();
        if (DoAnimationController* a = animatorControl.Get()) a->ActiveAnimation();
    }
}

void CinematicAssistant::Update() {
    if (!control) FindControl();
    if (missionType != TypeMisionTutorial::textEquals || misionCompleted) return;
    if (InputField* field = fieldTextMision.Get(); field && field->text() == textEquivalent) {
        MisionFinished();
        // Without this flag the matching text would schedule another report every frame. It also
        // makes a later StartMision finish at once.
        misionCompleted = true;
    }
}

void CinematicAssistant::MisionFinished() {
    // The delayed call finds its method by the name registered in Awake, so the two strings must
    // match.
    Invoke("SendReport", delayCompleted);
    ending_.Disconnect();
}

void CinematicAssistant::SendReport() {
    OnCompletedMission.Invoke();
    // With forSkip set, the step still raises its event and hides, but the cinematic does not move
    // on.
    if (!forSkip)
        if (CinematicController* c = control.Get()) c->NextMision();
    GetObject()->SetActive(false);
}

void CinematicAssistant::BackController() {
    CinematicController* c = control.Get();
    // Only a controller not active in the hierarchy is switched, and it is left switched off.
    if (!c || c->GetObject()->ActiveInHierarchy()) return;
    c->GetObject()->SetActive(true);
    c->GetObject()->SetActive(false);
}

void CinematicAssistant::SelfDestroy() {
    // The entry leaves the list before the object is destroyed, and later steps move down: without
    // step 1, the old step 2 is at index 1.
    if (CinematicController* c = control.Get())
        std::erase_if(c->missionAnimations, [this](const Ref<CinematicAssistant>& r) { return r.Get() == this; });
    Object::Destroy(GetObject(), 0.01f);
}

} // namespace halden
