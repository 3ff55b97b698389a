/*
 * Renders scenes offscreen to PNG files on a clock advanced by hand, so scene time does not depend
 * on the machine's speed. Run makes the throwaway data folder, starts the platform services,
 * registers the preparations and variants and hands the app's list to RenderScenes, which plays
 * and saves each scene, then rebuilds it for each of its variants. The two registries are shared
 * by the whole process. What a preparation or variant changes outside the scene is not undone
 * here, so it carries over to later pictures.
 */
#include "app/Tour.h"

#include "app/AppSetup.h"
#include "accounts/CloudAccounts.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/system/AppFolders.h"
#include "app/SceneList.h"
#include "app/TourScenes.h"
#include "app/Theme.h"
#include "engine/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/OffscreenTarget.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <system_error>
#include <thread>

namespace halden {

namespace {
std::map<std::string, Tour::Preparation>& Preparations() {
    static std::map<std::string, Tour::Preparation> preparations;
    return preparations;
}

// A multimap keeps equal keys in insertion order, so a scene's variants play in the order they
// were registered, and a later one can build on state an earlier one left.
std::multimap<std::string, Tour::Variant>& Variants() {
    static std::multimap<std::string, Tour::Variant> variants;
    return variants;
}

// "<index> <scene name>.png", with nothing in the name that could leave the folder.
std::string FileNameFor(int index, const std::string& sceneName) {
    std::string name = sceneName;
    // The cast matters for accented names: where char is signed, the UTF-8 bytes of "á" are
    // negative and would pass as control characters. Example: index 3 and "Home/Now" give "3
    // Home_Now.png".
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
    if (name.empty() || name == "." || name == "..") name = "scene";
    return std::to_string(index) + " " + name + ".png";
}

// A fresh folder under the system's temporary folder, removed when the tour ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        // mkdtemp replaces the six X's in place, so it needs this writable string. On failure it
        // returns null and path_ stays empty, which Run tests and the destructor skips.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "halden-tour-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
} // namespace

void Tour::RegisterPreparation(std::string sceneName, Preparation preparation) { Preparations()[std::move(sceneName)] = std::move(preparation); }

void Tour::ClearPreparations() {
    Preparations().clear();
    Variants().clear();
}

// Adds and never replaces. Labels should differ within a scene, since the label is part of the
// file name and a repeated one would write to the same file.
void Tour::RegisterVariant(std::string sceneName, Variant variant) { Variants().emplace(std::move(sceneName), std::move(variant)); }

engine::Result<std::vector<std::filesystem::path>> Tour::RenderScenes(const std::vector<engine::SceneDefinition>& scenes, const TourOptions& options) {
    using Files = std::vector<std::filesystem::path>;
    std::error_code ec;
    std::filesystem::create_directories(options.outputFolder, ec);
    if (ec) return engine::Result<Files>::Failure("cannot create " + options.outputFolder.string() + ": " + ec.message());

    // Checked before the engine starts, so a misspelt name fails at once. An empty scene list
    // fails here too.
    bool any = false;
    for (const auto& s : scenes) any |= options.onlyScene.empty() || s.name == options.onlyScene;
    if (!any) return engine::Result<Files>::Failure("there is no scene named " + options.onlyScene);

    const auto previousList = engine::SceneManager::SceneList();
    engine::SceneManager::SetSceneList(scenes);
    auto clock = std::make_unique<engine::ManualFrameClock>();
    // The engine takes over the clock, so this raw pointer is valid only while the engine in the
    // block below lives.
    engine::ManualFrameClock* manual = clock.get();
    Files written;
    std::string failure;
    {
        engine::Engine engine(std::move(clock));
        engine::EngineServices services(engine, {.silentAudio = true});
        engine::Screen::SetSize(options.width, options.height);
        engine::RenderSystem* render = engine::RenderSystem::Get();
        engine::OffscreenTarget& target = render->UseOffscreen();
        render->clearColor = theme::background;
        // The defaults, 1 s at 1/60 s, round to 60 frames; plain truncation could lose one to
        // floating-point error. At least one frame runs, whatever the options.
        const int frames = std::max(1, int(std::lround(options.seconds / options.frameSeconds)));

        for (int index = 0; index < int(scenes.size()); ++index) {
            const std::string& name = scenes[index].name;
            // Skips without renumbering, so a scene pictured alone keeps the file name it has in
            // the full tour.
            if (!options.onlyScene.empty() && name != options.onlyScene) continue;
            auto run = [&](int count) {
                for (int f = 0; f < count; ++f) {
                    engine::Screen::SetSize(options.width, options.height);
                    manual->Advance(options.frameSeconds);
                    engine.RunFrame();
                    // Cloud answers come from a worker thread: give them a moment to arrive.
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
                }
            };
            auto save = [&](const std::string& fileName) {
                std::filesystem::path file = options.outputFolder / fileName;
                auto saved = target.SavePng(file);
                if (!saved) {
                    failure = "cannot write " + file.string() + ": " + saved.ErrorText();
                    engine::LogError("Tour: " + failure);
                    return false;
                }
                engine::Log("Tour: " + file.string());
                written.push_back(file);
                return true;
            };
            // Runs once per scene, not again before its variants; a variant that needs other state
            // sets it in its own `before`.
            if (auto p = Preparations().find(name); p != Preparations().end() && p->second) p->second();
            engine.LoadSceneNow(index);
            run(frames);
            if (!save(FileNameFor(index, name))) break;
            auto [first, last] = Variants().equal_range(name);
            // A failed save ends this loop through `failure`, and the check below it ends the
            // scene loop as well.
            for (auto v = first; v != last && failure.empty(); ++v) {
                if (v->second.before) v->second.before();
                engine.LoadSceneNow(index);
                run(frames);
                if (v->second.after) v->second.after();
                run(frames / 2);
                save(FileNameFor(index, name + " - " + v->second.label));
            }
            if (!failure.empty()) break;
        }
        engine.Shutdown();
    }
    engine::SceneManager::SetSceneList(previousList);
    // One failed picture makes the whole result a failure; the pictures written before it stay in
    // the folder but are not returned.
    if (!failure.empty()) return engine::Result<Files>::Failure(failure);
    return written;
}

int Tour::Run(const AppOptions& options) {
    TemporaryFolder data;
    if (data.Path().empty()) {
        std::cerr << "halden: cannot create a temporary data folder for the tour\n";
        return 1;
    }
    // Every service that opens data reads the folder from here, so it must be set first; the
    // tour never uses a data folder given on the command line.
    ::setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    AppOptions appOptions = options;
    appOptions.dataDir.clear();
    std::string error;
    if (int code = SetUpPlatform(appOptions, &error); code != 0) {
        std::cerr << "halden: " << error << "\n";
        return code;
    }
    // The tour's students are made up: they stay in the temporary folder even when the settings
    // name a cloud service.
    if (CloudAccounts::InUse()) {
        CloudAccounts::SetClient(nullptr);
        auto db = platform::EmbeddedCloudDatabase::Open({.file = platform::AppFolders::Instance().DataFile("cloud.db")});
        if (!db.Ok()) {
            std::cerr << "halden: " << db.ErrorText() << "\n";
            return 1;
        }
        platform::CloudDatabase::SetInstance(db.Value());
    }
    TourOptions tour{.outputFolder = options.tourDir, .width = options.width, .height = options.height, .onlyScene = options.scene};
    RegisterTourScenes();
    // The demo scenes can be pictured only with --dev: without it, --scene Demo fails because the
    // name is not in the list.
    auto files = RenderScenes(AppSceneList(options.dev ? DemoScenes::Include : DemoScenes::Exclude), tour);
    if (!files) {
        std::cerr << "halden: " << files.ErrorText() << "\n";
        return 1;
    }
    for (const auto& f : files.Value()) std::cout << f.string() << "\n";
    return 0;
}

} // namespace halden
