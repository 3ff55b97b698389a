#include "shell/BackClosable.h"

#include "shell/SceneLoader.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace halden {

namespace {
// The panels open now. Refs, so that a panel destroyed with its scene drops out by itself.
std::vector<engine::Ref<BackClosable>>& Open() {
    static std::vector<engine::Ref<BackClosable>> open;
    return open;
}
uint64_t nextOpening = 1;
// The frame whose back key was handled: its number and its start time, so that a new engine
// (a test's) counting its frames from the start again is not taken for the same frame.
std::pair<int64_t, double> handledFrame{-1, -1};
} // namespace

void BackClosable::OnEnable() {
    openedAt_ = nextOpening++;
    Open().emplace_back(this);
}

void BackClosable::OnDisable() {
    std::erase_if(Open(), [this](const engine::Ref<BackClosable>& r) { return !r || r.Get() == this; });
}

void BackClosable::Close() {
    if (onClose.HasListeners()) onClose.Invoke();
    else GetObject()->SetActive(false);
}

bool BackClosable::CloseTopMost() {
    auto& open = Open();
    std::erase_if(open, [](const engine::Ref<BackClosable>& r) { return !r || !r->IsActiveAndEnabled(); });
    if (open.empty()) return false;
    auto top = std::max_element(open.begin(), open.end(), [](auto& a, auto& b) { return a->openedAt_ < b->openedAt_; });
    BackClosable* panel = top->Get();
    panel->Close();
    // A close that left the panel open (nothing bound hides it) must not hold the back key forever.
    if (panel->IsActiveAndEnabled()) panel->GetObject()->SetActive(false);
    return true;
}

void BackClosable::HandleBackKey() {
    if (!engine::Input::GetKeyDown("escape")) return;
    const std::pair<int64_t, double> frame{engine::Time::frameCount(), engine::Time::unscaledTime()};
    if (frame == handledFrame) return;
    handledFrame = frame;
    if (CloseTopMost()) return;
    if (SceneLoader* l = SceneLoader::Instance()) l->LoadLastScene();
}

} // namespace halden
