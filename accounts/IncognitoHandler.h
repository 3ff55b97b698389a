#pragma once
// IncognitoHandler: switches incognito mode on or off in the key store, and with it the window's
// title: while incognito is on it is a clock's, and nothing in it names the app.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace halden {

class IncognitoHandler : public engine::Component {
public:
    IncognitoHandler() = default;
    IncognitoHandler(const IncognitoHandler&) = default;
    const char* TypeName() const override { return "IncognitoHandler"; }
    int ExecutionOrder() const override { return -50; }

    static IncognitoHandler* Instance();
    void SetIncognitoMode(bool isIncognito);
    // The window's title in that mode.
    static const std::string& WindowTitle(bool isIncognito);

protected:
    void Awake() override;
};

// The home menu's part of incognito mode: it switches the mode off whenever the menu starts, and
// its incognito button starts the mode or leads to the PIN creator.
class MenuIncognitoController : public engine::Component {
public:
    MenuIncognitoController() = default;
    MenuIncognitoController(const MenuIncognitoController&) = default;
    const char* TypeName() const override { return "MenuIncognitoController"; }

    engine::Event<> onPinNotRegistered;
    engine::Event<> onIncognitoMode;

    static MenuIncognitoController* Instance();
    void CheckPinIsRegistered();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace halden
