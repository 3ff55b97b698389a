/*
 * Polls five number keys each frame and hands the scale of any that went down to the engine's time
 * scale.
 */
#include "shell/Acelerator.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace halden {

void Acelerator::Update() {
    struct KeyScale { const char* key; float scale; };
    static constexpr KeyScale keys[] = {{"1", 1}, {"2", 2}, {"4", 4}, {"8", 8}, {"0", 20}};
    for (const KeyScale& k : keys)
        if (engine::Input::GetKeyDown(k.key)) engine::Time::SetTimeScale(k.scale);
}

} // namespace halden
