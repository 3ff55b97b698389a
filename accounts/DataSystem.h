#pragma once
// DataSystem: the app's only access to the cloud back end: the realtime JSON database (one
// record per student under "game_users"/<userId>) and the sign-in service. A static module with
// two events. Every operation continues on the main thread; several may be outstanding.
//
// Cloud layout under "game_users"/<userId>: the GameUser record (raw JSON), its profile fields,
// the three percentages, "dateLogin", "logins", "IntenseEmotion", "AvatarSettings" (the avatar
// map), "DaysHistogram" (the week chart) and "userTokenNotification" (push token).
//
// Failed reads write the error log line "Error" and give a neutral result; plain writes are
// started and not waited for.

#include "core/GameUser.h"
#include "core/TypePercentageApp.h"
#include "engine/core/Event.h"
#include "engine/core/Future.h"
#include "platform/cloud/DatabaseReference.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class AuthService;
}

namespace halden {

using UserPtr = std::shared_ptr<GameUser>;
// A look-up's answer: a record, or none; a failed read fails the future instead.
using FoundUser = std::optional<UserPtr>;

class DataSystem {
public:
    static inline const std::string GameUsersNode = "game_users";

    // Raised each time the cloud service has been found ready.
    static engine::Event<>& onCloudLoaded();
    // Raised each time a student becomes current through SetCurrentPlayerAndSave.
    static engine::Event<>& onLogged();

    // Connects the module to the platform's database (opening the embedded one in the data
    // folder when none is set) and to the local-data components. The app calls it at start-up.
    static void Install();

    // The sign-in service once CheckDependencies succeeded, else nullptr.
    static platform::AuthService* auth();
    static bool IsAppReady();
    static platform::DatabaseReference referenceDatabase();

    // ---- start-up and current student ----
    static void CheckDependencies();
    static bool CheckPlayerAlreadyLogged();
    // Whether the student's record is in the cloud; fails (with the log line "Error") when the
    // cloud could not be read, which is not the same as "no such student".
    static engine::Future<bool> CheckExistsAccount(UserPtr userReady);
    static void SetCurrentPlayerAndSave(UserPtr userToSave);
    static void DeleteData();

    // ---- writing records ----
    static void InsertUser(UserPtr userNew);
    static void InsertUser(UserPtr userNew, const std::string& provider);
    static void UpdateUser(const GameUser& userUpdate);
    static engine::Future<void> UpdateDateEntered();
    static engine::Future<void> UpdatePercentage(const std::string& keyStoragePrevious, TypePercentageApp appPercentageType);
    static void UpdateIntenseEmotion(const std::string& valueArg);
    static void UpdateAvatarSettings(const std::vector<std::pair<std::string, std::string>>& elements);
    static void SendHistogram(const std::string& jsonConverted);
    static void SendDefaultHistogram();
    static void SendToken(const std::string& token);
    static void SubscribeToken();

    // ---- reading records ----
    static engine::Future<FoundUser> TrySelectUser(const std::string& idWithProvider);
    static engine::Future<FoundUser> TrySelectUser(const GameUser& localUser);
    static engine::Future<FoundUser> TrySelectUser(const std::string& password, const std::string& email);
    static engine::Future<std::optional<std::map<std::string, nlohmann::json>>> TrySelectAvatar(const std::string& idUser);
    static engine::Future<float> TrySelectPercentage(const std::string& nameOfVariable);
    static engine::Future<int> TrySelectLogins();

    // ---- helpers ----
    static UserPtr SelectUser(const nlohmann::json& dicto);
    // The stored form of a password: a salted Argon2id hash (libsodium's crypto_pwhash_str).
    static std::string EncriptPassword(const std::string& password);
    // Checks a password against its stored form: the Argon2id form, or the older unsalted form
    // (MD5 of the UTF-8 bytes in Base64, 24 characters).
    static bool VerifyPassword(const std::string& password, const std::string& stored);
    static std::string LegacyPasswordDigest(const std::string& password);
    static bool IsLegacyPasswordForm(const std::string& stored);
    static std::string GetNextReference();
    static std::string CreateRandomIdMatch();

    // Tests: forget the readiness and the events' runtime listeners.
    static void ResetForTesting();
};

} // namespace halden
