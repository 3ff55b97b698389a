#pragma once
// A target of the relatives screen where a tap reveals each card: it is filled once a card has
// been dropped on it (the card stays where the drag left it).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace PracticaFamilia::DragAndDrop1 {

class DragAndDrop;

class Drop : public engine::Component, public engine::IDropHandler {
public:
    Drop() = default;
    Drop(const Drop& o) : Component(o) {}
    const char* TypeName() const override { return "Drop"; }

    bool contenido = false;
    engine::Ref<DragAndDrop> dragAndDrop;  // found when it first runs, not used further

    void OnDrop(engine::PointerEventData& data) override;

protected:
    void Start() override;
};

} // namespace PracticaFamilia::DragAndDrop1
