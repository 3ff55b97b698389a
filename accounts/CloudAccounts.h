#pragma once
// CloudAccounts: the sign-up and sign-in steps when the app uses the Halden cloud service
// (setting cloud.url). The service then checks passwords, mails and confirms the sign-up code
// and verifies Google and Microsoft ID tokens itself; the device never sees another student's
// record or any password hash, and holds no mail password. What the flows need to know about an
// address comes back as yes/no or a provider's name.
//
// Each sign-in gives a session token, which the cloud calls carry from then on; it is kept in the
// settings store under SessionKey so that the automatic sign-in at start-up works, and is revoked
// at sign-out (DeleteData). Without cloud.url none of this is used: the embedded database and the
// device's own checks work as before.
//
// All answers continue on the main thread. Failures of the service's verdicts carry these texts:
// "wrongCredentials", "addressTaken", "code", "idToken", "recipient" (a mailed code's address was
// refused); any other text means the service could not be reached or failed.

#include "core/GameUser.h"
#include "engine/core/Future.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace platform {
class CloudServiceClient;
}

namespace halden {

struct AddressFacts {
    bool manualAccount = false;
    std::string provider; // "Google", "Microsoft" or ""
};

struct SignedInStudent {
    std::shared_ptr<GameUser> user;
    bool created = false;
};

enum class CodeVerdict { Correct, Wrong, Expired, NoAttemptsLeft };

class CloudAccounts {
public:
    static inline const std::string SessionKey = "CLOUD_SESSION_S";

    // Set by DataSystem::Install when cloud.url is set; nullptr otherwise.
    static void SetClient(std::shared_ptr<platform::CloudServiceClient> client);
    static bool InUse();

    static engine::Future<AddressFacts> LookUpAddress(const std::string& email);
    static engine::Future<void> SendCode(const std::string& email);
    static engine::Future<CodeVerdict> CheckCode(const std::string& email, const std::string& code);
    // A manual account for an address whose code was confirmed.
    static engine::Future<SignedInStudent> SignUp(const std::string& name, const std::string& email, const std::string& password);
    static engine::Future<SignedInStudent> SignIn(const std::string& email, const std::string& password);
    // `provider` is "Google" or "Microsoft".
    static engine::Future<SignedInStudent> SignInWithProvider(const std::string& provider, const std::string& idToken);
    // Revokes the session on the service and forgets it on the device.
    static void SignOut();

    // The record the service answered, as the app's student.
    static std::shared_ptr<GameUser> StudentOf(const nlohmann::json& record);
};

} // namespace halden
