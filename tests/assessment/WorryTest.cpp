// The worry section: its questions, the header texts, and the guided audio's download from a
// local HTTP server that first fails, then answers slowly, then serves the clip.

#include "assessment/worry/AudioManager.h"
#include "assessment/worry/ManagerUI.h"
#include "assessment/worry/PreocupacionDisplay.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/http/LocalFileServer.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

using namespace halden::lumo::preocupacion;
using engine::Object;

// Drives the worry section's question pages, its header and closing texts, and the player that
// downloads a guided audio. The scene tests build a small UI tree inside Load, hand its objects to
// the component's public fields, and then step frames so the component can react. The download
// test runs a real HTTP server on its own thread, whose answer depends on how many requests came
// before, so the order of attempts matters. The last test asks the app's own file server directly,
// without a scene.
TEST(WorryQuestions, BackIsUsableFromTheSecondAndContinueReplacesNextOnTheLast) {
    engine::testing::Harness h;
    PreocupacionDisplay* d = nullptr;
    Object *next = nullptr, *back = nullptr, *continuar = nullptr;
    engine::InputField* field = nullptr;
    engine::Text* question = nullptr;
    h.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Root");
        question = Object::CreateUI("Question", root)->AddComponent<engine::Text>();
        next = Object::CreateUI("Next", root);
        back = Object::CreateUI("Back", root);
        back->AddComponent<engine::Button>();
        continuar = Object::CreateUI("Continue", root);
        field = Object::CreateUI("Field", root)->AddComponent<engine::InputField>();
        d = root->AddComponent<PreocupacionDisplay>();
        // The question is the middle one of the three texts: after one btnNext the screen shows
        // "Dos".
        for (const char* q : {"Uno", "Dos", "Tres"}) d->pregunta.push_back({{"", q, ""}});
        d->TextoPregunta = question;
        d->hecho = next;
        d->back = back;
        d->Continuar = continuar;
        d->InputFielPregunta = field;
    });
    h.Step(2);
    EXPECT_FALSE(back->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(continuar->ActiveSelf());
    // Back on the first question must leave pg at 0, since -1 would index before the list.
    d->btnBack();
    EXPECT_EQ(d->pg, 0);
    field->SetText("algo");
    d->btnNext();
    // The texts and buttons are looked at after a frame, while pg is read straight after the call.
    h.Step();
    EXPECT_EQ(question->text, "Dos");
    EXPECT_EQ(field->text(), "") << "the answer field empties";
    EXPECT_TRUE(back->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(next->ActiveSelf());
    d->btnNext();
    h.Step();
    EXPECT_TRUE(continuar->ActiveSelf());
    EXPECT_FALSE(next->ActiveSelf());
    // With three questions the last index is 2, so a further btnNext must not move pg to 3, past
    // the end of the list.
    d->btnNext();
    EXPECT_EQ(d->pg, 2) << "nothing after the last";
}

TEST(WorrySection, TheHeaderAndTheClosingQuestion) {
    engine::testing::Harness h;
    ManagerUI* m = nullptr;
    engine::Text *header = nullptr, *title = nullptr, *instructions = nullptr;
    Object *activity = nullptr, *back = nullptr, *repeat = nullptr;
    h.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Root");
        header = Object::CreateUI("Header", root)->AddComponent<engine::Text>();
        title = Object::CreateUI("Title", root)->AddComponent<engine::Text>();
        instructions = Object::CreateUI("Instructions", root)->AddComponent<engine::Text>();
        activity = Object::CreateUI("Activity", root);
        back = Object::CreateUI("Back", root);
        repeat = Object::CreateUI("Repeat", root);
        m = root->AddComponent<ManagerUI>();
        m->tituloHeader = header;
        m->titulo = title;
        m->intruciones = instructions;
        m->btnDEjandoir = activity;
        m->volver = back;
        m->textoRepetir = repeat;
    });
    // The setup leaves these two objects active, so it is the component that hides them by the end
    // of the first frame.
    h.Step();
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_FALSE(repeat->ActiveSelf());
    m->titulo1();
    EXPECT_EQ(header->text, "Recordar para descansar");
    m->titulo2();
    EXPECT_EQ(header->text, "Tan liviano como nube");
    m->tituloGeneral();
    EXPECT_EQ(header->text, "Preocupación");
    // Actividad1 asks for the new rating and hides the activity button; Continuar then replaces
    // that question with the closing one and brings back the two objects hidden at the start.
    m->Actividad1();
    EXPECT_EQ(title->text, "Volvamos a medir la emoción");
    EXPECT_EQ(instructions->text,
              "En un rango de 1 a 10 qué tan fuerte sientes esta emoción despues de haber realizado esta actividad?");
    EXPECT_FALSE(activity->ActiveSelf());
    m->Continuar();
    EXPECT_EQ(title->text, "¿Te ayudaron las actividades?");
    EXPECT_TRUE(back->ActiveSelf());
    EXPECT_TRUE(repeat->ActiveSelf());
}

TEST(GuidedAudio, TimesShowAsMinutesAndSeconds) {
    EXPECT_EQ(AudioManager::MinutesSeconds(754.6f), "12:34");
    EXPECT_EQ(AudioManager::MinutesSeconds(65.9f), "01:05");
    EXPECT_EQ(AudioManager::MinutesSeconds(0), "00:00");
}

namespace {

// The path is relative, so the tests must run from the folder that holds assets. A file that
// cannot be opened gives an empty string, not an error.
std::string Clip() {
    std::ifstream in("assets/audio/tan-liviano-como-nube.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Request 1 fails, request 2 is refused as not audio, request 3 arrives slowly and whole.
class AudioServer {
public:
    AudioServer() : clip_(Clip()) {
        server_.Get("/clip.ogg", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on a server thread while the test reads the count, hence the
            // atomic. Each request takes its own number from the increment.
            const int n = ++requests;
            if (n == 1) {
                res.status = 500;
                return;
            }
            if (n == 2) {
                // This answer succeeds as HTTP, so the status alone cannot tell the player that
                // the download failed.
                res.set_content("no es audio", "text/plain");
                return;
            }
            // The provider is called again and again with the offset reached so far. Each call
            // sends at most 64 KiB, and the minimum keeps the last piece inside the clip.
            res.set_content_provider(clip_.size(), "audio/ogg", [this](size_t offset, size_t, httplib::DataSink& sink) {
                const size_t chunk = std::min<size_t>(clip_.size() - offset, 64 * 1024);
                // The pause spreads the transfer over many frames so that its progress can be
                // seen: a clip of 1 MiB would take 16 calls, at least 640 ms.
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                sink.write(clip_.data() + offset, chunk);
                return true;
            });
        });
        // The system picks a free port. Binding comes before the thread starts, so port_ is set by
        // the time Url() is used.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AudioServer() {
        // The thread stays in listen_after_bind until the server stops, so joining first would
        // wait forever.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/clip.ogg"; }
    std::atomic<int> requests{0};

private:
    std::string clip_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace

TEST(GuidedAudio, AFailedDownloadSaysSoAndIsRetriedWithAPauseUntilItLoads) {
    // Declared before the harness and so destroyed after it: the server outlives the player that
    // downloads from it.
    AudioServer server;
    engine::testing::Harness h;
    AudioManager* player = nullptr;
    engine::Button* play = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text *status = nullptr, *end = nullptr, *now = nullptr;
    Object* retry = nullptr;
    h.Load([&](engine::Scene&) {
        Object* root = Object::CreateUI("Player");
        slider = Object::CreateUI("Slider", root)->AddComponent<engine::Slider>();
        play = Object::CreateUI("Play", root)->AddComponent<engine::Button>();
        status = Object::CreateUI("Status", root)->AddComponent<engine::Text>();
        end = Object::CreateUI("End", root)->AddComponent<engine::Text>();
        now = Object::CreateUI("Now", root)->AddComponent<engine::Text>();
        retry = Object::CreateUI("Retry", root);
        auto* source = root->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        player = root->AddComponent<AudioManager>();
        player->audioSlider = slider;
        player->Source = source;
        player->BtnPodcast = play;
        player->textFin = end;
        player->tiempoActual = now;
        player->estado = status;
        player->reintentar = retry;
        // Set while the scene is being built, before a frame can begin the first attempt.
        player->linkAudio = server.Url();
    });
    // Frames and real time both have to pass, because the server answers on its own thread. The
    // condition is asked once more after the loop, so it may run again after it has held, and one
    // that comes true right at the deadline still counts.
    auto stepUntil = [&](auto done) {
        const auto until = std::chrono::steady_clock::now() + testsupport::kDeadline;
        while (!done() && std::chrono::steady_clock::now() < until) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    h.Step();
    // Waits for the player's own message, since the server's count rises before the player has
    // learnt of the failure.
    ASSERT_TRUE(stepUntil([&] { return h.Log().Contains("no se descargo"); }));
    EXPECT_FALSE(play->interactable);
    EXPECT_TRUE(retry->ActiveSelf()) << "the student can try again at once";
    EXPECT_NE(status->text.find("No se descargó el audio"), std::string::npos) << status->text;
    // The next attempt waits for its pause: no request meanwhile.
    h.RunFor(1.5f);
    // RunFor moves the game's time; this real pause lets a request sent too early reach the server
    // before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.requests.load(), 1);
    // The second answer is not audio: another failure, and a longer pause after it.
    ASSERT_TRUE(stepUntil([&] { return server.requests.load() == 2 && player->Attempts() == 2 && retry->ActiveSelf(); }));
    EXPECT_FALSE(play->interactable);
    // The student retries at once; the clip arrives slowly, with its progress on screen.
    player->Reintentar();
    // The progress text is gone once the clip has loaded, so it has to be caught during the wait.
    bool sawProgress = false;
    ASSERT_TRUE(stepUntil([&] {
        sawProgress = sawProgress || status->text.find("Descargando el audio") != std::string::npos;
        return player->Loaded();
    }));
    EXPECT_TRUE(sawProgress);
    // Exactly three: the student's retry took the place of the automatic one that was waiting,
    // instead of adding a fourth request.
    EXPECT_EQ(server.requests.load(), 3);
    EXPECT_TRUE(play->interactable);
    // The clip lasts about 108.3 seconds, which is 1 minute and 48 seconds; the slider's range is
    // its length in seconds.
    EXPECT_EQ(end->text, "01:48");
    EXPECT_NEAR(slider->maxValue, 108.3f, 0.2f);
    EXPECT_EQ(status->text, "");

    // Seeking moves the playback, except within the clip's last second.
    slider->SetValue(65.9f);
    EXPECT_NEAR(player->Source.Get()->time(), 65.9f, 1e-3);
    h.Step();
    EXPECT_EQ(now->text, "01:05");
    // About 107.8 seconds, beyond the limit of about 107.3, so the playback stays where it was.
    // The tolerance is wider than before because a frame has passed.
    slider->SetValue(slider->maxValue - 0.5f);
    EXPECT_NEAR(player->Source.Get()->time(), 65.9f, 0.1f) << "no jump into the last second";
}

TEST(GuidedAudio, TheAppsOwnFilesAreServedOnTheLoopbackAddressOnly) {
    testsupport::TempFolder folder;
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the server is asked for it.
        std::ofstream(folder / "a.ogg") << "OggS";
    }
    platform::LocalFileServer server(folder.Path());
    ASSERT_TRUE(server.Start().Ok());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(server.BaseUrl().rfind("http://127.0.0.1:", 0), 0u);
    httplib::Client client(server.BaseUrl());
    auto ok = client.Get("/a.ogg");
    // The result is empty when no answer came, so it must be checked before its status is read.
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "OggS");
    // The path climbs above the served folder. No answer at all, a 400 and a 404 each count as a
    // refusal.
    auto outside = client.Get("/../a.ogg");
    EXPECT_TRUE(!outside || outside->status == 400 || outside->status == 404);
}
