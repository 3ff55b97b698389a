#pragma once
// CambioImagenSelecionada: the rooms of the house. Each of the four buttons shows its room's
// picture (kitchen, dining room, bedroom, patio, in this order) in the panel; Volver hides it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace halden {

class CambioImagenSelecionada : public engine::Component {
public:
    CambioImagenSelecionada() = default;
    CambioImagenSelecionada(const CambioImagenSelecionada&) = default;
    const char* TypeName() const override { return "CambioImagenSelecionada"; }

    std::array<std::shared_ptr<engine::Sprite>, 4> opciones;
    engine::Ref<engine::Image> imagenActual;
    engine::Ref<engine::Object> panelHabitacion;

    void ImagenCocina() { Show(0); }
    void ImagenComedor() { Show(1); }
    void ImagenHabitacion() { Show(2); }
    void ImagenPatio() { Show(3); }
    void Volver();

private:
    void Show(size_t room);
};

} // namespace halden
