#pragma once
// ManagerUI: the worry section's screen: its header, the question after an activity ("Volvamos a
// medir la emoción") and the closing question with the invitation to repeat.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

namespace halden::lumo::preocupacion {

class ManagerUI : public engine::Component {
public:
    ManagerUI() = default;
    ManagerUI(const ManagerUI&) = default;
    const char* TypeName() const override { return "ManagerUI"; }

    engine::Ref<engine::Text> tituloHeader;
    engine::Ref<engine::Object> btnCuerpo;
    engine::Ref<engine::Object> btnDEjandoir;
    engine::Ref<engine::Object> volver;
    engine::Ref<engine::Object> textoRepetir;
    std::vector<engine::Ref<engine::Image>> fondoBoton;
    engine::Ref<engine::Text> titulo;
    engine::Ref<engine::Text> intruciones;

    void tituloGeneral();
    void titulo1();
    void titulo2();
    void Actividad1();
    void Continuar();

protected:
    void Start() override;
};

} // namespace halden::lumo::preocupacion
