/*
 * Start() hooks the button on its own object; each click looks up the pool and reads the clip
 * afresh, so a clip changed later is the one played.
 */
#include "shell/SoundButton.h"

#include "shell/PoolSounds.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace halden {

void SoundButton::Start() {
    buttonCompon = GetComponent<engine::Button>();
    if (auto* b = buttonCompon.Get())
        b->onClick.AddListener(this, [](SoundButton& self) {
            if (PoolSounds* pool = PoolSounds::GetInstance()) pool->PushShoot(self.clipAudioButton);
        });
}

} // namespace halden
