#pragma once
// DueloComic: the grief comic, a fixed set of page objects shown one at a time with a next
// button. Pressing next on the last page swaps the next button for the end button, so the end
// button comes one press after the last page appears.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Object;
}

namespace halden {

class DueloComic : public engine::Component {
public:
    DueloComic() = default;
    DueloComic(const DueloComic&) = default;
    const char* TypeName() const override { return "DueloComic"; }

    std::vector<engine::Ref<engine::Object>> comic;
    engine::Ref<engine::Object> buttonNext, buttonFin;

    // Hides every page and shows the first; shows next, hides the end button. The page index
    // is not reset.
    void Inicio();
    // Connects Next to the next button's click.
    void button();
    void Next();

    int Page() const { return pg; }

protected:
    void Start() override;

private:
    int pg = 0;
};

} // namespace halden
