#pragma once
// RegistrationAuthUIHandler: the start-up screen's logic. It prepares the cloud service, waits
// until the device has a network, shows the signed-in panel or the sign-up panel, signs a known
// student in again without asking, and keeps watching the network.
//
//   t = 0           first run: wait 0.1 s (scaled), prepare the cloud, wait 0.1 s (scaled)
//   t ≈ 0.2 s       connection watch, while not connected: wait 0.1 s (real), check, wait 1 s
//   check           wait a frame; network → connected, ShowAppropiatePanel(stored student?)
//                   no network → the no-connection notice, once per loss of the network;
//                   it goes by itself when the network is back
//   every frame     connected but the network is gone → not connected, the watch starts again
//
// The automatic sign-in's answers: the student became current (onLogged: their name on the
// card); the stored student is not in the cloud (the sign-up panel replaces the signed-in one);
// the cloud could not be read (the card says so in textSignInProblem and the sign-in is tried
// again about every 1.1 s until it has an answer).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace halden {

class RegistrationAuthUIHandler : public engine::Component {
public:
    RegistrationAuthUIHandler() = default;
    RegistrationAuthUIHandler(const RegistrationAuthUIHandler& o)
        : engine::Component(o), panelRegistration(o.panelRegistration), panelLogin(o.panelLogin), panelLogged(o.panelLogged),
          panelSignUp(o.panelSignUp), panelErrorConection(o.panelErrorConection), textUserName(o.textUserName),
          avatarUser(o.avatarUser), buttonDeleteData(o.buttonDeleteData), textSignInProblem(o.textSignInProblem) {}
    const char* TypeName() const override { return "RegistrationAuthUIHandler"; }

    engine::Ref<engine::Object> panelRegistration;
    engine::Ref<engine::Object> panelLogin;
    engine::Ref<engine::Object> panelLogged;
    engine::Ref<engine::Object> panelSignUp;
    engine::Ref<engine::Object> panelErrorConection;
    engine::Ref<engine::Text> textUserName;
    // The object of the avatar display; it is asked to "LoadAvatarElements" of the current student.
    engine::Ref<engine::Object> avatarUser;
    engine::Ref<engine::Button> buttonDeleteData;
    // Where the signed-in card says that the stored student could not be checked.
    engine::Ref<engine::Text> textSignInProblem;

    static RegistrationAuthUIHandler* Instance();

    bool connected() const { return connected_; }
    void ShowAppropiatePanel(bool logged);
    // Hides the sign-in and the sign-up forms (after a student signed in or up through one).
    void HideSignInPanels();
    void ShowUserData();
    // The connection watch's answer: shows or hides the no-connection notice.
    void ConnectionChecked(bool reachable);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void StartWatch();
    void StoredStudentGone();
    void StoredStudentUnchecked();
    void SetSignInProblem(const std::string& text);
    bool connected_ = false;
    bool noticeShown_ = false;  // for the present loss of the network
    engine::ListenerId loggedListener_, goneListener_, uncheckedListener_;
    engine::TaskHandle retry_;
    engine::TaskHandle watch_;
};

} // namespace halden
