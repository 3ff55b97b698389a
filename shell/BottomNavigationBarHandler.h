#pragma once
// BottomNavigationBarHandler: the bottom bar. When it first runs the first item is highlighted
// (the others keep their authored colour); a tapped item is highlighted and every other one
// dimmed. One per scene: a second bar destroys itself.

#include "engine/core/Component.h"

#include <vector>

namespace halden {

class BottomBarItem;

class BottomNavigationBarHandler : public engine::Component {
public:
    BottomNavigationBarHandler() = default;
    BottomNavigationBarHandler(const BottomNavigationBarHandler&) = default;
    const char* TypeName() const override { return "BottomNavigationBarHandler"; }

    std::vector<engine::Ref<BottomBarItem>> buttonItems;

    static BottomNavigationBarHandler* Instance();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnItemClicked(BottomBarItem* item);
};

} // namespace halden
