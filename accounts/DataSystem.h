#pragma once
// DataSystem: the app's only access to the cloud back end: the realtime JSON database (one
// record per student under "game_users"/<userId>) and the sign-in service. A static module with
// two events. Every operation continues on the main thread; several may be outstanding.
//
// Cloud layout under "game_users"/<userId>: the GameUser record (raw JSON), its profile fields,
// the three percentages, "dateLogin", "logins", "IntenseEmotion", "AvatarSettings" (the avatar
// map), "DaysHistogram" (the week chart) and "userTokenNotification" (push token).
//
// Failed reads write the error log line "Error" and give a neutral result. Writes answer with a
// Future: a write's failure reaches the flow that asked for it, which tells the student.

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
    // A new record's week chart: every day empty.
    static inline const std::string DefaultHistogram =
        R"({"Monday":"","Tuesday":"","Wednesday":"","Thursday":"","Friday":"","Saturday":"","Sunday":""})";

    // Raised each time the cloud service has been found ready.
    static engine::Event<>& onCloudLoaded();
    // Raised each time a student becomes current through SetCurrentPlayerAndSave.
    static engine::Event<>& onLogged();
    // The automatic sign-in's other answers: the stored student is not in the cloud (the stored
    // copy was cleared), or the cloud could not be read (the copy is kept; try again later).
    static engine::Event<>& onStoredStudentGone();
    static engine::Event<>& onStoredStudentUnchecked();

    // Connects the module to the platform's database (opening the embedded one in the data
    // folder when none is set) and to the local-data components. The app calls it at start-up.
    static void Install();

    // The sign-in service once CheckDependencies succeeded, else nullptr.
    static platform::AuthService* auth();
    static bool IsAppReady();
    static platform::DatabaseReference referenceDatabase();

    // ---- start-up and current student ----
    static void CheckDependencies();
    // True when a readable stored student was found (the automatic sign-in then runs). A stored
    // text that cannot be read is kept aside under CURRENT_GAME_USER_S_UNREADABLE and gives false.
    // While an automatic sign-in is still waiting for the cloud, a second call starts no other
    // (each would count a sign-in of its own) and gives true.
    static bool CheckPlayerAlreadyLogged();
    static bool AutomaticSignInRunning();
    // Whether "game_users"/<userId> exists; the future fails when the cloud could not be read.
    static engine::Future<bool> CheckExistsAccount(UserPtr userReady);
    static void SetCurrentPlayerAndSave(UserPtr userToSave);
    // Stores the student's record as the device copy ("CURRENT_GAME_USER_S").
    static void KeepDeviceCopy(const GameUser& user);
    static void DeleteData();

    // ---- writing records ----
    // A Google or Microsoft student whose userId is set: writes the record, then its default
    // histogram and the push token. The future fails when the record could not be written.
    static engine::Future<void> InsertProviderUser(UserPtr userNew);
    // A manual student, `password` holding the typed password: hashes it (in the background),
    // builds the id, then as InsertProviderUser.
    static engine::Future<void> InsertManualUser(UserPtr userNew, const std::string& provider);
    static engine::Future<void> UpdateUser(const GameUser& userUpdate);
    static engine::Future<void> UpdateDateEntered();
    static engine::Future<void> UpdatePercentage(const std::string& keyStoragePrevious, TypePercentageApp appPercentageType);
    static void UpdateIntenseEmotion(const std::string& valueArg);
    // The avatar's map as one JSON object of texts under "AvatarSettings"; the future fails when
    // nobody is signed in or the cloud did not take it.
    static engine::Future<void> UpdateAvatarSettings(const std::vector<std::pair<std::string, std::string>>& elements);
    static void SendHistogram(const std::string& jsonConverted);
    static void SendDefaultHistogram();
    static void SendToken(const std::string& token);
    static void SubscribeToken();

    // ---- reading records ----
    static engine::Future<FoundUser> TrySelectUser(const std::string& idWithProvider);
    static engine::Future<FoundUser> TrySelectUser(const GameUser& localUser);
    static engine::Future<FoundUser> TrySelectUser(const std::string& password, const std::string& email);
    // Every record whose "userEmail" is `email` regardless of letter case, in userId order; the
    // future fails when the cloud could not be read.
    static engine::Future<std::vector<nlohmann::json>> TrySelectUsersOfAddress(const std::string& email);
    static engine::Future<std::optional<std::map<std::string, nlohmann::json>>> TrySelectAvatar(const std::string& idUser);
    static engine::Future<float> TrySelectPercentage(const std::string& nameOfVariable);
    static engine::Future<int> TrySelectLogins();

    // ---- helpers ----
    static UserPtr SelectUser(const nlohmann::json& dicto);
    // The sign-in provider named in an id ("Ts", "Google", "Microsoft"); "" when it names none.
    static std::string ProviderOf(const std::string& userId);
    static std::string GetNextReference();
    static std::string CreateRandomIdMatch();

    // Tests: forget the readiness and the events' runtime listeners.
    static void ResetForTesting();
};

} // namespace halden
