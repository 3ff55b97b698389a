/*
 * Passes the three contact callbacks through Report, which raises the matching event if the layer
 * mask allows it.
 */
#include "games/kit/CollisionDetector.h"

#include "engine/physics2d/Collision2D.h"
#include "games/kit/LayerDetection.h"

namespace halden {

void CollisionDetector::OnCollisionEnter2D(const engine::Collision2D& c) { Report(OnCollisionEntered, c); }
void CollisionDetector::OnCollisionStay2D(const engine::Collision2D& c) { Report(OnCollisionStayed, c); }
void CollisionDetector::OnCollisionExit2D(const engine::Collision2D& c) { Report(OnCollisionExited, c); }

void CollisionDetector::Report(const engine::Event<const engine::Collision2D&>& event, const engine::Collision2D& collision) const {
    // With mask 5 (bits 0 and 2) a body on layer 2 is reported and one on layer 1 is not.
    if (LayerDetection::DetectContainedLayers(detectionLayer, collision.GetObject()) && event.HasListeners()) event.Invoke(collision);
}

} // namespace halden
