/*
 * Keeps the stored incognito flag and the window title in step, and lets other code reach the two
 * components through file-level references that each one sets in its Awake. Until that Awake has
 * run, Instance() gives null, so callers check it first.
 */
#include "accounts/IncognitoHandler.h"

#include "accounts/PinChecker.h"
#include "core/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "platform/content/Content.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

namespace {
engine::Ref<IncognitoHandler> handler;
engine::Ref<MenuIncognitoController> controller;
} // namespace

IncognitoHandler* IncognitoHandler::Instance() { return handler.Get(); }
void IncognitoHandler::Awake() { handler = this; }

const std::string& IncognitoHandler::WindowTitle(bool isIncognito) {
    return platform::Content::Text(isIncognito ? "accounts.window.clock" : "accounts.window.app");
}

void IncognitoHandler::SetIncognitoMode(bool isIncognito) {
    engine::Screen::SetTitle(WindowTitle(isIncognito));
    // The title has already changed here; a failed save is logged and does not bring the old title
    // back.
    if (auto r = platform::SettingsStore::Instance().SetInt(Constants::KeyIncognito, isIncognito ? 1 : 0); !r.Ok())
        engine::LogError("Incognito mode could not be saved: " + r.ErrorText());
}

MenuIncognitoController* MenuIncognitoController::Instance() { return controller.Get(); }
void MenuIncognitoController::Awake() { controller = this; }

void MenuIncognitoController::Start() {
    // Without an IncognitoHandler, neither the stored flag nor the title is touched.
    if (IncognitoHandler* h = IncognitoHandler::Instance()) h->SetIncognitoMode(false);
}

void MenuIncognitoController::CheckPinIsRegistered() {
    if (PinChecker::IsPinRegistered()) onIncognitoMode.Invoke();
    else onPinNotRegistered.Invoke();
}

} // namespace halden
