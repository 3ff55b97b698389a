#pragma once
// SceneArchive: a data asset that names a scene, so that buttons and recommendation cards point
// at scenes without typing their names.

#include <memory>
#include <string>

namespace halden {

class SceneArchive {
public:
    explicit SceneArchive(std::string name = {}) : nameScene(std::move(name)) {}
    std::string nameScene;
    const std::string& NameScene() const { return nameScene; }
};

using SceneArchiveAsset = std::shared_ptr<const SceneArchive>;

} // namespace halden
