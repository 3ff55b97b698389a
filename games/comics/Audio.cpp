/*
 * Starts the source fondo refers to; an empty reference does nothing.
 */
#include "games/comics/Audio.h"

#include "engine/audio/AudioSource.h"

namespace halden::comics {

void Audio::BotonPlay() {
    if (engine::AudioSource* s = fondo.Get()) s->Play();
}

} // namespace halden::comics
