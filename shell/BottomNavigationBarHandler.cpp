/*
 * Keeps a single navigation bar and moves the highlight among its items. Awake registers the first
 * bar and destroys the object of a second one. Start highlights item 0 and subscribes to the
 * items, after which each tap highlights the tapped item and dims the others.
 */
#include "shell/BottomNavigationBarHandler.h"

#include "shell/BottomBarItem.h"
#include "engine/core/Object.h"

namespace halden {

namespace {
engine::Ref<BottomNavigationBarHandler> instance;
}

BottomNavigationBarHandler* BottomNavigationBarHandler::Instance() { return instance.Get(); }

void BottomNavigationBarHandler::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(GetObject());
        return;
    }
    instance = this;
}

void BottomNavigationBarHandler::Start() {
    // A rejected duplicate must not subscribe to its items or highlight one.
    if (instance.Get() != this) return;
    if (!buttonItems.empty())
        if (BottomBarItem* first = buttonItems[0].Get()) first->AnimationOn();
    for (auto& ref : buttonItems)
        if (BottomBarItem* item = ref.Get()) item->onClicked.AddListener(this, &BottomNavigationBarHandler::OnItemClicked);
}

void BottomNavigationBarHandler::OnItemClicked(BottomBarItem* clicked) {
    for (auto& ref : buttonItems)
        if (BottomBarItem* item = ref.Get()) item == clicked ? item->AnimationOn() : item->AnimationOff();
}

} // namespace halden
