#include "accounts/RegistrationAuthUIHandler.h"

#include "accounts/DataSystem.h"
#include "accounts/UserUIHandler.h"
#include "core/AppFlags.h"
#include "core/CurrentUserData.h"
#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "platform/system/NetworkReachability.h"
#include "platform/content/Content.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

namespace {
engine::Ref<RegistrationAuthUIHandler> instance;

bool Reachable() { return platform::NetworkReachability::Instance().IsReachable(); }

engine::Task ConnectionCheck(RegistrationAuthUIHandler* self, bool* connected) {
    co_await engine::NextFrame();
    const bool reachable = Reachable();
    *connected = reachable;
    self->ConnectionChecked(reachable);
    if (reachable) self->ShowAppropiatePanel(DataSystem::CheckPlayerAlreadyLogged());
}

engine::Task ConnectionWatch(RegistrationAuthUIHandler* self, bool* connected) {
    while (!*connected) {
        co_await engine::WaitForSecondsRealtime(0.1f);
        co_await ConnectionCheck(self, connected);
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

engine::Task RetrySignIn(RegistrationAuthUIHandler* self) {
    co_await engine::WaitForSecondsRealtime(1.1f);
    if (Reachable()) self->ShowAppropiatePanel(DataSystem::CheckPlayerAlreadyLogged());
}

engine::Task StartUp(RegistrationAuthUIHandler* self, std::function<void()> startWatch) {
    co_await engine::WaitForSeconds(0.1f);
    DataSystem::CheckDependencies();
    co_await engine::WaitForSeconds(0.1f);
    startWatch();
}
} // namespace

RegistrationAuthUIHandler* RegistrationAuthUIHandler::Instance() { return instance.Get(); }

void RegistrationAuthUIHandler::Awake() {
    instance = this;
    if (engine::Button* b = buttonDeleteData.Get()) {
        b->onClick.AddListener([] {
            DataSystem::DeleteData();
            (void)platform::SettingsStore::Instance().DeleteAll();
        });
        b->GetObject()->SetActive(AppFlags::DevelopmentBuild());
    }
}

void RegistrationAuthUIHandler::OnEnable() {
    loggedListener_ = DataSystem::onLogged().AddListener(this, &RegistrationAuthUIHandler::ShowUserData);
    goneListener_ = DataSystem::onStoredStudentGone().AddListener(this, &RegistrationAuthUIHandler::StoredStudentGone);
    uncheckedListener_ = DataSystem::onStoredStudentUnchecked().AddListener(this, &RegistrationAuthUIHandler::StoredStudentUnchecked);
}

void RegistrationAuthUIHandler::OnDisable() {
    DataSystem::onLogged().RemoveListener(loggedListener_);
    DataSystem::onStoredStudentGone().RemoveListener(goneListener_);
    DataSystem::onStoredStudentUnchecked().RemoveListener(uncheckedListener_);
}

void RegistrationAuthUIHandler::StoredStudentGone() {
    SetSignInProblem("");
    ShowAppropiatePanel(false);
}

void RegistrationAuthUIHandler::StoredStudentUnchecked() {
    SetSignInProblem(platform::Content::Text("accounts.startUp.unchecked"));
    StopTask(retry_);
    retry_ = StartTask(RetrySignIn(this));
}

void RegistrationAuthUIHandler::SetSignInProblem(const std::string& text) {
    if (engine::Text* t = textSignInProblem.Get()) {
        t->SetText(text);
        t->GetObject()->SetActive(!text.empty());
    }
    // The message takes the picture's place on the card; the picture comes back with the sign-in.
    if (UserUIHandler* card = UserUIHandler::Instance(); card && !text.empty())
        if (engine::Image* picture = card->imgUser.Get()) picture->GetObject()->SetActive(false);
}

void RegistrationAuthUIHandler::Start() {
    StartTask(StartUp(this, [self = engine::Ref<RegistrationAuthUIHandler>(this)] {
        if (self) self->StartWatch();
    }));
}

void RegistrationAuthUIHandler::StartWatch() {
    // A watch still waiting out its pause is replaced, so that the new one checks at once and
    // two watches never sign the student in twice.
    StopTask(watch_);
    watch_ = StartTask(ConnectionWatch(this, &connected_));
}

void RegistrationAuthUIHandler::Update() {
    // The network is asked once a second while the screen rests.
    if (connected_) engine::Engine::RequestFrame(1.0);
    if (connected_ && !Reachable()) {
        connected_ = false;
        noticeShown_ = false;  // a new loss of the network
        StartWatch();
    }
}

void RegistrationAuthUIHandler::ConnectionChecked(bool reachable) {
    engine::Object* notice = panelErrorConection.Get();
    if (reachable) {
        // The network is back: the notice goes by itself, and shows again at the next loss.
        if (notice) notice->SetActive(false);
        noticeShown_ = false;
    } else if (!noticeShown_) {
        // Once per loss: closed with "Entendido", it stays closed while the checks go on.
        if (notice) notice->SetActive(true);
        noticeShown_ = true;
    }
}

void RegistrationAuthUIHandler::ShowAppropiatePanel(bool logged) {
    if (engine::Object* p = panelLogged.Get()) p->SetActive(logged);
    if (engine::Object* p = panelSignUp.Get()) p->SetActive(!logged);
}

void RegistrationAuthUIHandler::HideSignInPanels() {
    if (engine::Object* p = panelLogin.Get()) p->SetActive(false);
    if (engine::Object* p = panelRegistration.Get()) p->SetActive(false);
}

void RegistrationAuthUIHandler::ShowUserData() {
    const auto& user = CurrentUserData::CurrentGameUser();
    SetSignInProblem("");
    if (engine::Text* t = textUserName.Get()) t->SetText(user ? user->userName : std::string());
    // A student with a picture (a Google account's) sees it on the signed-in card at every start.
    if (UserUIHandler* card = UserUIHandler::Instance(); card && user && !user->userImgUrl.empty())
        card->SendImageToDownload(user->userImgUrl);
    if (engine::Object* avatar = avatarUser.Get()) avatar->SendMessage("LoadAvatarElements");
}

} // namespace halden
