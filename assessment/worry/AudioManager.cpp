/*
 * Downloads one audio clip over HTTP, decodes it and lets a slider follow and seek its playback.
 * Start wires the slider and launches Download, a coroutine that loops until a clip is decoded.
 * The flag loaded_ is the gate: Play and seeking do nothing before it is set. From then on Update
 * moves the slider to the source's time without notifying, so the slider's own movement does not
 * come back as a seek through AdelantarAdudio.
 */
#include "assessment/worry/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "platform/content/Content.h"
#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <fmt/format.h>

namespace halden::lumo::preocupacion {

namespace {

// One client, built on first use and shared by every AudioManager.
platform::HttpClient& Http() {
    static platform::CurlHttpClient client;
    return client;
}

} // namespace

AudioManager::AudioManager() {
    AddMessage("Play", &AudioManager::Play);
    AddMessage("Pause", &AudioManager::Pause);
    AddMessage("Stop", &AudioManager::Stop);
}

std::string AudioManager::MinutesSeconds(float seconds) {
    // Minutes are not wrapped into hours: 3725 s gives "62:05". A negative time gives "00:00".
    const int whole = std::max(0, int(seconds));
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void AudioManager::SetStatus(const std::string& text) {
    if (engine::Text* t = estado.Get()) t->SetText(text);
}

void AudioManager::Start() {
    if (engine::Slider* s = audioSlider.Get()) {
        s->direction = engine::Slider::Direction::LeftToRight;
        s->minValue = 0;
        s->SetValueWithoutNotify(0);
        // Listening can begin before the clip is there, because AdelantarAdudio returns while
        // loaded_ is false.
        s->onValueChanged.AddListener(this, [](AudioManager& self, float) { self.AdelantarAdudio(); });
    }
    download_ = StartTask(Download());
}

engine::Task AudioManager::Download() {
    float pause = retryDelay;
    for (;;) {
        ++attempts_;
        if (engine::Button* b = BtnPodcast.Get()) b->interactable = false;
        if (engine::Object* r = reintentar.Get()) r->SetActive(false);
        SetStatus(platform::Content::Text("worry.audio.downloading"));
        // The progress callback looks the component up through a Ref at each report, so a report
        // that comes after the component is gone is dropped.
        engine::Ref<AudioManager> self = this;
        platform::HttpRequestOptions options;
        options.onProgress = [self](const platform::HttpProgress& p) {
            AudioManager* m = self.Get();
            if (!m || m->loaded_) return;
            // Without a known total there is no percentage and the status keeps its downloading
            // text; 512 of 2048 bytes gives 25.
            if (p.total > 0) {
                const int percent = int(std::clamp<std::int64_t>(p.received * 100 / p.total, 0, 100));
                m->SetStatus(platform::Content::Format("worry.audio.progress", {{"percent", std::to_string(percent)}}));
            }
        };
        auto response = co_await Http().Get(linkAudio, std::move(options));
        std::string failure;
        if (response.Ok()) {
            auto clip = co_await engine::AudioClip::FromBytesAsync(std::move(response.Value().body), "guided-audio");
            if (clip.Ok() && clip.Value()) {
                loaded_ = true;
                clipLength_ = clip.Value()->length();
                if (engine::AudioSource* source = Source.Get()) source->clip = clip.Value();
                if (engine::Button* b = BtnPodcast.Get()) b->interactable = true;
                // The slider's maximum must be set before AudioEnd, which reads the length from
                // it.
                if (engine::Slider* s = audioSlider.Get()) s->maxValue = clipLength_;
                AudioEnd();
                SetStatus("");
                co_return;
            }
            failure = clip.ErrorText();
        } else {
            failure = response.ErrorText();
        }
        engine::Log("no se descargo");
        engine::LogWarning(fmt::format("guided audio: {}", failure));
        if (engine::Button* b = BtnPodcast.Get()) b->interactable = false;
        if (engine::Object* r = reintentar.Get()) r->SetActive(true);
        SetStatus(platform::Content::Format("worry.audio.failed", {{"seconds", std::to_string(int(pause))}}));
        co_await engine::WaitForSecondsRealtime{pause};
        // With the default delays the pauses run 2, 4, 8, 16, 30, 30 seconds.
        pause = std::min(maxRetryDelay, pause * 2);
    }
}

void AudioManager::Reintentar() {
    if (loaded_) return;
    // The old loop is stopped first, or two would run side by side. The new one starts again from
    // retryDelay, while attempts_ keeps counting.
    StopTask(download_);
    download_ = StartTask(Download());
}

void AudioManager::Play() {
    if (engine::AudioSource* s = Source.Get(); s && loaded_) {
        // A paused source is resumed, so it goes on from where it was paused.
        if (s->isPaused()) s->UnPause();
        else s->Play();
    }
}

void AudioManager::Pause() {
    if (engine::AudioSource* s = Source.Get()) s->Pause();
}

void AudioManager::Stop() {
    if (engine::AudioSource* s = Source.Get()) s->Stop();
}

void AudioManager::AdelantarAdudio() {
    engine::Slider* slider = audioSlider.Get();
    engine::AudioSource* source = Source.Get();
    if (!slider || !source || !loaded_) return;
    // Targets in the last second are ignored: in a 90 s clip 89 seeks and 89.5 does not, and the
    // next Update puts the slider back.
    if (slider->value() <= clipLength_ - 1) source->SetTime(slider->value());
}

void AudioManager::AudioTime() {
    engine::AudioSource* source = Source.Get();
    const float position = source ? source->time() : 0;
    const int whole = std::max(0, int(position));
    minutoActual = whole / 60;
    SegundoActual = whole % 60;
    if (engine::Text* t = tiempoActual.Get()) {
        std::string shown = MinutesSeconds(position);
        // Update calls this each time, so the text is set only when the shown second changes:
        // 125.4 and 125.9 both give "02:05".
        if (t->text != shown) t->SetText(shown);
    }
}

void AudioManager::AudioEnd() {
    engine::Slider* slider = audioSlider.Get();
    const float length = slider ? slider->maxValue : clipLength_;
    const int whole = std::max(0, int(length));
    minutos = float(whole / 60);
    segundos = float(whole % 60);
    if (engine::Text* t = textFin.Get()) t->SetText(MinutesSeconds(length));
}

void AudioManager::Update() {
    engine::AudioSource* source = Source.Get();
    if (engine::Slider* s = audioSlider.Get(); s && source && loaded_ && s->value() != source->time())
        s->SetValueWithoutNotify(source->time());
    AudioTime();
}

} // namespace halden::lumo::preocupacion
