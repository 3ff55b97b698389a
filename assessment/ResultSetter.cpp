/*
 * Stores the chosen entry's panel name in Result, then asks the scene loader for that entry's
 * scene.
 */
#include "assessment/ResultSetter.h"

#include "assessment/Result.h"
#include "engine/core/Log.h"
#include "shell/SceneLoader.h"

namespace halden {

namespace {
engine::Ref<ResultSetter> instance;
}

ResultSetter* ResultSetter::Instance() { return instance.Get(); }

// The instance that woke last is the one Instance() returns.
void ResultSetter::Awake() { instance = this; }

void ResultSetter::SetPanelName(int indexPanel) {
    if (indexPanel < 0 || indexPanel >= int(panelResultsData.size())) {
        engine::LogError(fmt::format("ResultSetter: no result panel {} on {}", indexPanel, Name()));
        return;
    }
    const PanelResultData& data = panelResultsData[size_t(indexPanel)];
    // Written before the load is requested, because ResultGetter reads the name in its Start.
    Result::PanelName() = data.panelName;
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(data.sceneName);
}

} // namespace halden
