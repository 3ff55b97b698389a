#pragma once
// ManagerUI: the exhaustion section's screen. It sets the header for the activity shown and keeps
// the recommendation chat ("Y ahora ¿qué hago?") locked until the burnout test has been completed
// in this showing of the section (EndTest, bound to the end of the test).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
} // namespace engine

namespace halden::lumo::Covid {

class ManagerUI : public engine::Component {
public:
    ManagerUI() = default;
    ManagerUI(const ManagerUI&) = default;
    const char* TypeName() const override { return "ManagerUI"; }

    engine::Ref<engine::Object> btnTest;           // authored; not read
    engine::Ref<engine::Object> btnYAhoraQue;
    engine::Ref<engine::Object> btnOrganizandome;  // authored; not read
    engine::Ref<engine::Text> TituloHeader;

    void TestAgotamiento();
    void AhoraQue();
    void Organizandome();
    void General();
    void EndTest();

protected:
    void Start() override;
};

} // namespace halden::lumo::Covid
