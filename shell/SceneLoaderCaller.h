#pragma once
// SceneLoaderCaller: a button-side relay to the current scene's loader; each call does nothing
// when there is no loader.

#include "shell/SceneArchive.h"
#include "engine/core/Component.h"

#include <string>

namespace halden {

class SceneLoaderCaller : public engine::Component {
public:
    SceneLoaderCaller() = default;
    SceneLoaderCaller(const SceneLoaderCaller&) = default;
    const char* TypeName() const override { return "SceneLoaderCaller"; }

    void LoadScene(const std::string& sceneName);
    void LoadScene(const SceneArchiveAsset& archive);
    void Quit();
};

} // namespace halden
