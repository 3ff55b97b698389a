/*
 * The three physics callbacks differ only in the event they hand to Report, which puts each body
 * through the same layer test.
 */
#include "games/kit/TriggerDetector.h"

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "games/kit/LayerDetection.h"

namespace halden {

void TriggerDetector::OnTriggerEnter2D(engine::Collider2D* other) { Report(OnTriggerEntered, other); }
void TriggerDetector::OnTriggerStay2D(engine::Collider2D* other) { Report(OnTriggerStayed, other); }
void TriggerDetector::OnTriggerExit2D(engine::Collider2D* other) { Report(OnTriggerExited, other); }

void TriggerDetector::Report(const engine::Event<engine::Object*>& event, engine::Collider2D* other) const {
    engine::Object* body = other ? other->GetObject() : nullptr;
    // The default mask of -1 has all 32 bits set, so it contains layers 0 to 31.
    if (body && LayerDetection::DetectContainedLayers(detectionLayer, body) && event.HasListeners()) event.Invoke(body);
}

} // namespace halden
