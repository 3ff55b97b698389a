#pragma once
// The screen tour: `halden --tour DIR [--size WxH] [--scene NAME]` builds every scene of the scene
// list offscreen (no window), runs it for one second of 1/60 s frames and writes what it shows to
// DIR/"<index> <scene name>.png". It runs on a fresh temporary data folder (XDG_DATA_HOME points
// there before any service opens data), so a tour never reads or changes a student's data.
//
// Some scenes only show what they are for once something happened first (a student signed in,
// a mood recorded). A preparation registered for a scene's name runs just before that scene is
// built, with the platform services up:
//
//   Tour::RegisterPreparation("03 Home", [] { SignInTestStudent(); });

#include "app/CommandLine.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace halden {

struct TourOptions {
    std::filesystem::path outputFolder;
    int width = 540;
    int height = 960;
    // Empty: every scene; otherwise only the scene of that name.
    std::string onlyScene;
    float seconds = 1.0f;
    float frameSeconds = 1.0f / 60.0f;
};

class Tour {
public:
    using Preparation = std::function<void()>;

    // Registers (or replaces) the preparation of a scene, by scene name.
    static void RegisterPreparation(std::string sceneName, Preparation preparation);

    // A second picture of a scene in another state, "<index> <scene name> - <label>.png": `before`
    // runs before the scene is built, `after` once it has run for the tour's second (to open a
    // panel, type into a form); then half a second more runs before the picture is taken.
    struct Variant {
        std::string label;
        Preparation before;
        Preparation after;
    };
    static void RegisterVariant(std::string sceneName, Variant variant);
    static void ClearPreparations();

    // The command: temporary data folder, platform services, every scene of the app's list.
    // Returns the process exit code (0 when every picture was written).
    static int Run(const AppOptions& options);

    // Renders the scenes of `scenes` (the platform services must be set up already) and returns
    // the files written, in scene order.
    static engine::Result<std::vector<std::filesystem::path>> RenderScenes(const std::vector<engine::SceneDefinition>& scenes,
                                                                    const TourOptions& options);
};

} // namespace halden
