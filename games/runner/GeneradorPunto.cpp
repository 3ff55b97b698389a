/*
 * Spawns falling items from two independent coroutines that Start launches, one for points and one
 * for bombs. Each waits a random whole number of seconds and then calls Spawn, which copies a
 * random template to the top edge of the area. Both loops share the flag putos as their stop
 * signal.
 */
#include "games/runner/GeneradorPunto.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "platform/system/Random.h"

#include <algorithm>

namespace halden::runner {

using namespace engine;

void GeneradorPunto::Start() {
    if (Camera* camera = Camera::main()) {
        Vector3 corner = camera->ScreenToWorldPoint({float(Screen::width()), float(Screen::height()), camera->GetTransform()->position().z});
        screenXY = {corner.x, corner.y};
    }
    // Must be set before the tasks start, because their loops test it first and would end at once.
    putos = true;
    StartTask(PuntosGen());
    if (bomba) StartTask(BombaGen());
}

Task GeneradorPunto::PuntosGen() {
    while (putos) {
        co_await WaitForSeconds(float(platform::Random::Shared().RangeInt(1, 5)));
        spawnPunto();
    }
}

Task GeneradorPunto::BombaGen() {
    while (putos) {
        // The upper bound is raised to obstaculoMini if it is smaller, so the range is never
        // reversed.
        const int from = obstaculoMini, to = std::max(obstaculoMini, obstaculoMax);
        co_await WaitForSeconds(float(platform::Random::Shared().RangeInt(from, to)));
        spawnBomb();
    }
}

void GeneradorPunto::spawnPunto() { Spawn(puntosGenerador); }
void GeneradorPunto::spawnBomb() { Spawn(BomaGenerador1); }

void GeneradorPunto::Spawn(const std::vector<Ref<Object>>& templates) {
    BoxCollider2D* box = area.Get();
    if (templates.empty() || !box) return;
    // The upper bound is exclusive: three templates give index 0, 1 or 2.
    Object* original = templates[size_t(platform::Random::Shared().RangeInt(0, int(templates.size())))].Get();
    if (!original) return;
    const Bounds b = box->bounds();
    const float x = platform::Random::Shared().RangeFloat(b.min().x, b.max().x);
    Object* item = Object::Instantiate(original, GetObject()->Parent());
    item->GetTransform()->SetPosition({x, b.max().y, 0});
    // The copy is switched on explicitly, so a template kept hidden still gives an active item.
    item->SetActive(true);
}

} // namespace halden::runner
