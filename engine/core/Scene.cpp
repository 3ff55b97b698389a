#include "engine/core/Scene.h"

#include "engine/core/Object.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Objects go in reverse creation order; the engine has run their callbacks already.
    while (!roots_.empty()) roots_.pop_back();
}

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> out;
    for (auto& r : roots_)
        if (!r->IsPendingDestroy()) out.push_back(r.get());
    return out;
}

} // namespace engine
