/*
 * Keeps one overall volume for the whole process, held within 0..1 when set.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

namespace {
float overallVolume = 1;
} // namespace

float AudioListener::volume() { return overallVolume; }
void AudioListener::SetVolume(float volume) { overallVolume = std::clamp(volume, 0.0f, 1.0f); }

} // namespace engine
