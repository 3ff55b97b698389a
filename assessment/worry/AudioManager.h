#pragma once
// AudioManager: the worry section's guided-audio player. When it first runs it downloads its clip
// (linkAudio, an http(s) address) and decodes it as Ogg Vorbis; meanwhile the status text shows
// the download's progress. Once loaded the play control is usable, the slider runs over the
// clip's length in seconds and seeks when dragged, and two texts show the position and the
// length as mm:ss.
//
// A failed download logs "no se descargo", keeps the play control unusable, says so on screen
// and tries again after a pause that grows from retryDelay up to maxRetryDelay (a student on a
// slow or absent network is not flooded); the retry control tries again at once.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden::lumo::preocupacion {

class AudioManager : public engine::Component {
public:
    AudioManager();
    AudioManager(const AudioManager&) = default;
    const char* TypeName() const override { return "AudioManager"; }

    engine::Ref<engine::Slider> audioSlider;
    engine::Ref<engine::AudioSource> Source;
    engine::Ref<engine::Text> textFin;
    engine::Ref<engine::Text> tiempoActual;
    engine::Ref<engine::Button> BtnPodcast;
    std::string linkAudio;
    float minutos = 0, segundos = 0;
    int minutoActual = 0, SegundoActual = 0;

    // What the student sees of the download, and the control that tries again at once.
    engine::Ref<engine::Text> estado;
    engine::Ref<engine::Object> reintentar;
    float retryDelay = 2;
    float maxRetryDelay = 30;

    void Play();
    void Pause();
    void Stop();
    void AdelantarAdudio();
    void AudioTime();
    void AudioEnd();
    // Starts the download again now (the retry control).
    void Reintentar();

    bool Loaded() const { return loaded_; }
    int Attempts() const { return attempts_; }
    // "mm:ss" of a position truncated to whole seconds.
    static std::string MinutesSeconds(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Task Download();
    void SetStatus(const std::string& text);
    engine::TaskHandle download_{};
    bool loaded_ = false;
    int attempts_ = 0;
    float clipLength_ = 0;
};

} // namespace halden::lumo::preocupacion
