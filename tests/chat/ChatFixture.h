#pragma once
// A chat screen on a fresh device: the accounts fixture (settings store, embedded cloud) and a
// scene built by the test with the chat's bubble templates and list.

#include "chat/ChatBubbles.h"
#include "core/CurrentUserData.h"
#include "engine/ui/Text.h"
#include "platform/system/Random.h"
#include "tests/accounts/AccountsFixture.h"

#include <string>
#include <vector>

namespace halden::testing {

class ChatFixture : public AccountsFixture {
protected:
    ChatFixture() { platform::Random::Seed(7); }

    // A hidden bubble template: an object with a label child.
    static engine::Object* Template(const std::string& name, engine::Object* parent) {
        engine::Object* o = engine::Object::CreateUI(name, parent);
        engine::Object::CreateUI("Label", o)->AddComponent<engine::Text>();
        o->SetActive(false);
        return o;
    }
    // The bubbles of the chat's list, as "<template name>: <text>".
    static std::vector<std::string> Bubbles(engine::Object* list) {
        std::vector<std::string> out;
        for (engine::Object* b : list->Children()) {
            auto* label = b->GetComponentInChildren<engine::Text>(true);
            std::string name = b->name;
            if (auto at = name.find("(Clone)"); at != std::string::npos) name.resize(at);
            out.push_back(name + ": " + (label ? label->text : std::string()));
        }
        return out;
    }

    // A signed-in student in the cloud and on the device.
    UserPtr SignedIn() {
        UserPtr u = SignUp("Lucía", "lucia.gomez@halden.test", "una-clave-de-prueba");
        SettleSignUp(u);
        return u;
    }
};

} // namespace halden::testing
