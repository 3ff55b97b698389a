/*
 * Sends the sign-up and sign-in steps to the cloud service and turns its answers into results. The
 * POST steps go through Ask(), which separates transport errors, verdicts and other failures and
 * hands the body of a 200 or 201 answer to the step's own function. SignUp(), SignIn() and
 * SignInWithProvider() share TakeSession(), which puts the new token on the client and in the
 * settings store. SetClient() has to come first and also restores the token of an earlier run;
 * SignOut() drops it again.
 */
#include "accounts/CloudAccounts.h"

#include "accounts/DataSystem.h"
#include "engine/core/Log.h"
#include "platform/cloud/CloudServiceClient.h"
#include "platform/cloud/CloudValue.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

using engine::Future;
using engine::Promise;
using engine::Result;
using platform::ServiceAnswer;

namespace {
// One client for the whole program, null until SetClient() gives one; null is also what InUse()
// tests.
std::shared_ptr<platform::CloudServiceClient>& Client() {
    static std::shared_ptr<platform::CloudServiceClient> client;
    return client;
}

template <class T>
Future<T> NotInUse() {
    return Future<T>::FromResult(Result<T>::Failure("the cloud service is not configured"));
}

// The call's 200/201 answer turned into a result by `take`; an answer with one of the service's
// verdicts fails with that verdict's name.
template <class T, class Take>
Future<T> Ask(const std::string& path, nlohmann::json body, Take take) {
    // Without a client the caller gets a future that has already failed, so it needs no separate
    // test.
    if (!Client()) return NotInUse<T>();
    // Held by shared pointer because the answer comes after this function has returned; the
    // callback keeps the promise alive until then.
    auto promise = std::make_shared<Promise<T>>();
    auto future = promise->GetFuture();
    Client()->Call("POST", path, std::move(body)).ThenDetached([promise, take](const Result<ServiceAnswer>& r) {
        if (!r.Ok()) { promise->SetError(r.ErrorText()); return; }
        const ServiceAnswer& a = r.Value();
        // The function `take` may itself answer a failure, so a 200 does not yet mean success for
        // the caller.
        if (a.status == 200 || a.status == 201) { promise->SetResult(take(a.body)); return; }
        // value() throws on JSON that is not an object, so a body of another kind counts as having
        // no verdict.
        const std::string verdict = a.body.is_object() ? a.body.value("error", std::string()) : std::string();
        if (verdict == "wrongCredentials" || verdict == "addressTaken" || verdict == "code" || verdict == "idToken" || verdict == "recipient")
            { promise->SetError(verdict); return; }
        promise->SetError(platform::CloudServiceClient::Describe(a));
    });
    return future;
}

Result<SignedInStudent> TakeSession(const nlohmann::json& b) {
    if (!b.is_object() || !b["token"].is_string() || !b["record"].is_object())
        return Result<SignedInStudent>::Failure("the cloud service's sign-in answer is not complete");
    const std::string token = b["token"].get<std::string>();
    // Set before the student is handed out, so that the caller's next cloud calls already carry
    // the new session.
    Client()->SetSessionToken(token);
    // A failed write is only a warning: the session works for this run, but the next start will
    // not find its token.
    if (auto stored = platform::SettingsStore::Instance().SetString(CloudAccounts::SessionKey, token); !stored.Ok())
        engine::LogWarning("The cloud session could not be kept on the device: " + stored.ErrorText());
    return SignedInStudent{CloudAccounts::StudentOf(b["record"]), b.value("created", false)};
}
} // namespace

void CloudAccounts::SetClient(std::shared_ptr<platform::CloudServiceClient> client) {
    Client() = std::move(client);
    // An empty string when nothing was stored, which leaves the client without a session.
    if (Client()) Client()->SetSessionToken(platform::SettingsStore::Instance().GetString(SessionKey, ""));
}

bool CloudAccounts::InUse() { return Client() != nullptr; }

std::shared_ptr<GameUser> CloudAccounts::StudentOf(const nlohmann::json& record) {
    return DataSystem::SelectUser(platform::CloudValue::ToReadable(record));
}

Future<AddressFacts> CloudAccounts::LookUpAddress(const std::string& email) {
    return Ask<AddressFacts>("/v1/addresses", {{"email", email}}, [](const nlohmann::json& b) -> Result<AddressFacts> {
        if (!b.is_object()) return Result<AddressFacts>::Failure("the cloud service's answer is not an object");
        return AddressFacts{b.value("manualAccount", false), b.value("provider", std::string())};
    });
}

Future<void> CloudAccounts::SendCode(const std::string& email) {
    return Ask<void>("/v1/codes", {{"email", email}}, [](const nlohmann::json&) { return Result<void>::Success(); });
}

Future<CodeVerdict> CloudAccounts::CheckCode(const std::string& email, const std::string& code) {
    return Ask<CodeVerdict>("/v1/codes/check", {{"email", email}, {"code", code}}, [](const nlohmann::json& b) -> Result<CodeVerdict> {
        const std::string v = b.is_object() ? b.value("verdict", std::string()) : std::string();
        if (v == "correct") return CodeVerdict::Correct;
        if (v == "expired") return CodeVerdict::Expired;
        if (v == "noAttemptsLeft") return CodeVerdict::NoAttemptsLeft;
        // A verdict that is missing or not known here counts as a wrong code, so only an explicit
        // "correct" confirms the address.
        return CodeVerdict::Wrong;
    });
}

Future<SignedInStudent> CloudAccounts::SignUp(const std::string& name, const std::string& email, const std::string& password) {
    return Ask<SignedInStudent>("/v1/accounts", {{"name", name}, {"email", email}, {"password", password}}, TakeSession);
}

Future<SignedInStudent> CloudAccounts::SignIn(const std::string& email, const std::string& password) {
    return Ask<SignedInStudent>("/v1/sessions", {{"email", email}, {"password", password}}, TakeSession);
}

Future<SignedInStudent> CloudAccounts::SignInWithProvider(const std::string& provider, const std::string& idToken) {
    return Ask<SignedInStudent>("/v1/sessions/provider", {{"provider", provider}, {"idToken", idToken}}, TakeSession);
}

void CloudAccounts::SignOut() {
    // Without a session there is nothing to revoke, and the stored key is left alone too.
    if (!Client() || !Client()->HasSession()) return;
    // The answer is not waited for: the device forgets the session below even when the service
    // cannot be reached, and 204 is the one status taken as revoked.
    Client()->Call("DELETE", "/v1/sessions/current", nlohmann::json::object()).ThenDetached([](const Result<ServiceAnswer>& r) {
        if (!r.Ok() || r.Value().status != 204) engine::LogWarning("The cloud session could not be revoked on the service");
    });
    // Queued after the revocation: the request above still carries the token.
    Client()->SetSessionToken("");
    (void)platform::SettingsStore::Instance().DeleteKey(SessionKey);
}

} // namespace halden
