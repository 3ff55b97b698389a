/*
 * Prepares the process once for the scene benchmarks, with the demo scenes left out of the scene
 * list.
 */
#include "bench/AppBench.h"

#include "app/AppSetup.h"
#include "app/SceneList.h"
#include "engine/core/SceneManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace halden::bench {

void SetUpAppOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    char pattern[] = "/tmp/halden-bench-XXXXXX";
    // Must come before SetUpPlatform, so that the platform starts with the temporary folder in its
    // environment.
    if (const char* folder = ::mkdtemp(pattern)) ::setenv("XDG_DATA_HOME", folder, 1);
    halden::AppOptions options;
    std::string error;
    if (halden::SetUpPlatform(options, &error) != 0) {
        std::fprintf(stderr, "cannot set up the platform: %s\n", error.c_str());
        std::abort();
    }
    engine::SceneManager::SetSceneList(halden::AppSceneList(halden::DemoScenes::Exclude));
}

} // namespace halden::bench
