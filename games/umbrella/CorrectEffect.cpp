/*
 * Restarts the pop-up and its hide timer at each enable, clearing what an earlier showing left
 * behind.
 */
#include "games/umbrella/CorrectEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace halden {

using namespace engine;

void CorrectEffect::Awake() { AddMessage("Hide", &CorrectEffect::Hide); }

void CorrectEffect::OnEnable() {
    Transform* t = GetTransform();
    Tweens::Kill(t);
    t->SetLocalScale({0.6f, 0.6f, 1});
    Tweens::DOScale(t, 1.0f, 0.25f).SetEase(Ease::OutBack);
    // A Hide still pending from an earlier showing would otherwise cut this one short.
    CancelInvoke("Hide");
    Invoke("Hide", seconds);
}

void CorrectEffect::Hide() { GetObject()->SetActive(false); }

} // namespace halden
