// The memory and the frame times of a whole sign-up and sign-in, offscreen at 1080x1920: a
// student signs up through the start-up scene (the code from the outbox), then on a device
// without the app's data signs in by hand. Every frame is drawn into an offscreen target.
//
//   build/bench/halden_journey_bench [--no-draw]
//
// Reports the process's peak resident memory (getrusage) and the longest and the median frame
// (update, layout and drawing of one Step; the waits for the cloud and mail workers between
// frames are not counted), in wall time and in the main thread's CPU time. A measure, not a
// test: it fails only when the journey cannot finish.

#include "accounts/DataSystem.h"
#include "accounts/EmailSender.h"
#include "app/SceneList.h"
#include "app/scenes/SceneNames.h"
#include "core/CurrentUserData.h"
#include "core/KeyMemory.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/content/Content.h"
#include "platform/mail/OutboxMailSender.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Config.h"
#include "platform/text/Culture.h"
#include "shell/SceneLoader.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

using namespace halden;
using engine::Object;
namespace fs = std::filesystem;

namespace {

std::vector<double> frames;     // milliseconds, wall
std::vector<double> cpuFrames;  // milliseconds of the main thread's CPU
bool draw = true;

std::unique_ptr<engine::testing::Harness> StartApp() {
    SavedWhileAppOpen::ShowCoverPanels() = true;
    SceneLoader::nameLastScene().clear();
    auto list = AppSceneList();
    int index = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == scenes::Start) index = int(i);
    auto app = std::make_unique<engine::testing::Harness>(std::move(list), index);
    engine::Screen::SetSize(1080, 1920);
    if (draw) engine::RenderSystem::Get()->UseOffscreen();
    return app;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Frame(engine::testing::Harness& app) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    app.Step();
    cpuFrames.push_back(ThreadCpuMs() - cpuStart);
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

template <class Predicate>
void StepUntil(engine::testing::Harness& app, Predicate done, const char* what) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            std::fprintf(stderr, "the journey did not get to: %s\n", what);
            std::exit(1);
        }
        Frame(app);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool Shown(const char* path) { return Object::FindByName(path) != nullptr; }

template <class T>
T* Find(const char* path) {
    Object* o = Object::FindByName(path);
    if (!o || !o->GetComponent<T>()) {
        std::fprintf(stderr, "%s is not shown\n", path);
        std::exit(1);
    }
    return o->GetComponent<T>();
}

void Press(const char* path) { Find<engine::Button>(path)->Press(); }
void Type(const char* path, const std::string& text) { Find<engine::InputField>(path)->SetText(text); }

void OpenDevice(const fs::path& folder, const std::string& settingsFile) {
    platform::CloudDatabase::SetInstance(nullptr);
    platform::SettingsStore::SetInstance(std::make_unique<platform::SqliteSettingsStore>(folder / settingsFile));
    auto cloud = platform::EmbeddedCloudDatabase::Open({.file = folder / "cloud.db"});
    if (!cloud.Ok()) {
        std::fprintf(stderr, "cloud: %s\n", cloud.ErrorText().c_str());
        std::exit(1);
    }
    platform::CloudDatabase::SetInstance(cloud.Value());
    platform::PushMessaging::SetInstance(std::make_unique<platform::PushMessaging>());
    CurrentUserData::ResetForTesting();
    KeyMemory::Clear();
    DataSystem::ResetForTesting();
    DataSystem::Install();
}

} // namespace

int main(int argc, char** argv) {
    // --no-draw: the same journey without drawing, to tell the app's own work from the rasteriser.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-draw") draw = false;
    char pattern[] = "/tmp/halden-journey-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    ::unsetenv("HALDEN_NETWORK");
    platform::Config::Instance().Set("network.force", "lan");
    (void)platform::Culture::SetCurrent("es-CO");
    platform::AppFolders::SetInstance(platform::AppFolders({.dataDir = folder}));
    EmailSender::SetMailSender(std::make_shared<platform::OutboxMailSender>(
        platform::OutboxMailSenderOptions{.folder = folder / "outbox", .senderAddress = "no-reply@halden.test"}));
    int logged = 0;
    {
        // ---- sign-up ----
        OpenDevice(folder, "settings.db");
        DataSystem::onLogged().AddListener([&] { ++logged; });
        auto app = StartApp();
        StepUntil(*app, [] { return Shown("Canvas/PanelSignUp"); }, "the sign-up choice");
        Press("Canvas/PanelSignUp/CreateAccount");
        Frame(*app);
        Type("Canvas/PanelRegistration/Name", "Anita");
        Type("Canvas/PanelRegistration/Email", "ana.garcia@halden.test");
        Type("Canvas/PanelRegistration/Password", "secreto1");
        Find<engine::Toggle>("Canvas/PanelRegistration/PolicyLine/Policy")->SetIsOn(true);
        Press("Canvas/PanelRegistration/SendCode");
        StepUntil(*app, [] { return Shown("Canvas/PanelRegistration/Code/Sent"); }, "the code step");
        const int32_t code = Find<EmailSender>("Canvas/PanelRegistration")->lastCode;
        Type("Canvas/PanelRegistration/Code/Sent/CodeField", std::to_string(code));
        Press("Canvas/PanelRegistration/Code/Sent/Confirm");
        StepUntil(*app, [&] { return logged == 1; }, "the signed-in card after the sign-up");
        for (int i = 0; i < 30; ++i) Frame(*app);
    }
    {
        // ---- sign-in on a device without the app's data ----
        OpenDevice(folder, "other-device.db");
        DataSystem::onLogged().AddListener([&] { ++logged; });
        auto app = StartApp();
        StepUntil(*app, [] { return Shown("Canvas/PanelSignUp"); }, "the sign-up choice on the other device");
        Press("Canvas/PanelSignUp/HaveAccount");
        Frame(*app);
        Type("Canvas/PanelLogin/Email", "ana.garcia@halden.test");
        Type("Canvas/PanelLogin/Password", "secreto1");
        Press("Canvas/PanelLogin/Enter");
        StepUntil(*app, [&] { return logged == 2; }, "the signed-in card after the sign-in");
        for (int i = 0; i < 30; ++i) Frame(*app);
    }
    EmailSender::SetMailSender(nullptr);
    DataSystem::ResetForTesting();
    platform::CloudDatabase::SetInstance(nullptr);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    std::printf("sign-up and sign-in journey, %s: %zu frames\n", draw ? "drawn offscreen at 1080x1920" : "not drawn", frames.size());
    std::printf("peak memory (max RSS): %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    std::printf("longest frame: %.1f ms, median frame: %.1f ms\n", sorted.back(), sorted[sorted.size() / 2]);
    // On a busy machine a frame's wall time also counts the time the main thread waited for a
    // core; its CPU time is the work of the frame itself.
    std::vector<double> sortedCpu = cpuFrames;
    std::sort(sortedCpu.begin(), sortedCpu.end());
    std::printf("longest frame on the main thread's CPU: %.1f ms, median: %.1f ms\n", sortedCpu.back(),
                sortedCpu[sortedCpu.size() / 2]);
    std::printf("frames over 50 ms (wall, main thread's CPU):");
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i] > 50 || cpuFrames[i] > 50) std::printf(" #%zu (%.1f ms, %.1f ms)", i, frames[i], cpuFrames[i]);
    std::printf("\n");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
