#pragma once
// Diary: the diary screen's help panel, shown each time the diary is shown while no notes are
// saved (a stored text that cannot be read counts as none).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace halden {

class Diary : public engine::Component {
public:
    Diary() = default;
    Diary(const Diary&) = default;
    const char* TypeName() const override { return "Diary"; }

    engine::Ref<engine::Object> panelHelp;

    // The diary created last.
    static Diary* Instance();

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace halden
