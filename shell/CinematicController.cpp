/*
 * Walks an ordered list of steps by index. Being enabled schedules the first advance, and after
 * that each step calls NextMision when it reports its end.
 */
#include "shell/CinematicController.h"

#include "shell/CinematicAssistant.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace halden {

using namespace engine;

void CinematicController::Awake() { AddMessage("NextMision", &CinematicController::NextMision); }

void CinematicController::OnEnable() {
    if (rewindAtEnd) misionIndex = bufferMissionIndex;
    Invoke("NextMision", kStartDelay);
}

void CinematicController::NextMision() {
    const int next = misionIndex + 1;
    if (next < 0 || next >= int(missionAnimations.size())) return;
    // The index moves before the reference is checked, so a missing step halts the cinematic here
    // and another call goes on to the one after it.
    misionIndex = next;
    CinematicAssistant* step = missionAnimations[size_t(next)].Get();
    if (!step) return;
    step->GetObject()->SetActive(true);
    step->StartMision();
}

void CinematicController::SetIndexMission(CinematicAssistant* step) {
    auto at = std::find_if(missionAnimations.begin(), missionAnimations.end(), [step](const Ref<CinematicAssistant>& r) { return r.Get() == step; });
    const int index = at == missionAnimations.end() ? -1 : int(at - missionAnimations.begin());
    // Stored one lower because NextMision adds one: step 2 gives 1. A step not in the list gives
    // -2, and NextMision then starts nothing.
    misionIndex = bufferMissionIndex = index - 1;
}

CinematicAssistant* CinematicController::InstanciateAssitant() {
    Object* o = Object::CreateUI("a" + std::to_string(missionAnimations.size()), GetObject());
    // Hidden before the component is added, so the step stays idle until NextMision shows it.
    o->SetActive(false);
    auto* step = o->AddComponent<CinematicAssistant>();
    missionAnimations.emplace_back(step);
    return step;
}

void CinematicController::DeleteAllMissions() {
    for (auto& step : missionAnimations)
        if (CinematicAssistant* s = step.Get()) Object::Destroy(s->GetObject());
    missionAnimations.clear();
}

} // namespace halden
