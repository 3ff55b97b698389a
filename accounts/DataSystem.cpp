/*
 * Reads and writes the students' records in the cloud database and keeps a copy of the current
 * student in the settings store. Install() chooses the database and has to come first;
 * CheckDependencies() then raises onCloudLoaded, and CheckPlayerAlreadyLogged() starts the
 * automatic sign-in, which on success ends in SetCurrentPlayerAndSave() and onLogged. A call such
 * as InsertManualUser() makes a promise, starts a detached coroutine that fulfils it and returns
 * the future at once. Work for the signed-in student takes the record from CurrentUserData when
 * the call is made.
 */
#include "accounts/DataSystem.h"

#include "accounts/CloudAccounts.h"
#include "accounts/PasswordHasher.h"
#include "accounts/StudentLogName.h"
#include "shell/SceneLoader.h"

#include "core/CurrentUserData.h"
#include "core/KeyStorage.h"
#include "core/UserCloud.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "platform/system/AppFolders.h"
#include "platform/signin/AuthService.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/system/Config.h"
#include "platform/text/Culture.h"
#include "platform/signin/IdentityProviderSettings.h"
#include "platform/cloud/CloudServiceClient.h"
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/cloud/RemoteCloudDatabase.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/system/Random.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/TextUtil.h"

#include <charconv>
#include <set>

namespace halden {

using engine::Future;
using engine::Promise;
using engine::Result;
using engine::Task;

namespace {

// Set by CheckDependenciesTask and cleared by ResetForTesting; while it is false auth() gives
// nullptr.
bool appReady = false;
// Automatic sign-ins started and not yet answered by the cloud.
int automaticSignIns = 0;

// The local-data components reach the cloud through this adapter.
class DataSystemCloud final : public UserCloud {
public:
    Future<float> TrySelectPercentage(const std::string& f) override { return DataSystem::TrySelectPercentage(f); }
    // The interface returns nothing here, so a failed write can only be reported in the log.
    void UpdatePercentage(const std::string& key, TypePercentageApp type) override {
        DataSystem::UpdatePercentage(key, type).ThenDetached([key](const Result<void>& r) {
            if (!r.Ok()) engine::LogWarning("The progress of " + key + " could not be written: " + r.ErrorText());
        });
    }
    void UpdateIntenseEmotion(const std::string& v) override { DataSystem::UpdateIntenseEmotion(v); }
};

platform::DatabaseReference Users() { return DataSystem::referenceDatabase().Child(DataSystem::GameUsersNode); }

// The current user's node, or nullopt (with an error line) when nobody is signed in.
std::optional<platform::DatabaseReference> CurrentNode(const char* operation) {
    const auto& user = CurrentUserData::CurrentGameUser();
    if (!user) {
        engine::LogError(std::string(operation) + ": no student is signed in");
        return std::nullopt;
    }
    return Users().Child(user->userId);
}

template <class T>
std::shared_ptr<Promise<T>> MakePromise() {
    return std::make_shared<Promise<T>>();
}

// Text fields may hold other JSON types in the cloud: null becomes an empty string and a number
// its JSON text, so 17 gives "17".
std::string TextOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

// Takes a number as it is and a string by the rules of the current culture; a string that does not
// parse, or a value of any other type, counts as 0.
float PercentageOf(const nlohmann::json& v) {
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return platform::Culture::Current().ParseFloat(v.get<std::string>()).value_or(0.0f);
    return 0;
}

// The percentage in JSON as the shortest decimal that reads back as the same 32-bit float.
nlohmann::json PercentageJson(float v) {
    // Widening the float directly would bring its rounding error into the JSON: 33.3f would be
    // stored as 33.29999923706055, while the way over the text "33.3" stores 33.3.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return nlohmann::json(std::stod(std::string(buf, r.ptr)));
}

// Compares the id once more and passes over children that are not objects. When several match, the
// first in the snapshot's order is taken.
FoundUser FirstWithId(const platform::DataSnapshot& all, const std::string& id) {
    for (const auto& child : all.Children()) {
        nlohmann::json v = child.Value();
        if (v.is_object() && TextOf(v.value("userId", nlohmann::json())) == id) return DataSystem::SelectUser(v);
    }
    return std::nullopt;
}

// An id that is not found is answered as a value without a student, and only a failed read as an
// error, so the caller can tell the two apart.
Task LookUpById(std::string id, std::shared_ptr<Promise<FoundUser>> done) {
    // Only the children whose userId equals the id come down, not the whole node.
    Result<platform::DataSnapshot> r = co_await Users().OrderByChild("userId").EqualTo(id).GetValueAsync();
    if (!r.Ok()) {
        engine::LogError("Error");
        done->SetError(r.ErrorText());
        co_return;
    }
    done->SetValue(FirstWithId(r.Value(), id));
}

} // namespace

// ---- module state ----

engine::Event<>& DataSystem::onCloudLoaded() {
    // Made at the first call, so a listener can be added at any point of the start-up; the same
    // holds for the three events below.
    static engine::Event<> e;
    return e;
}

engine::Event<>& DataSystem::onLogged() {
    static engine::Event<> e;
    return e;
}

engine::Event<>& DataSystem::onStoredStudentGone() {
    static engine::Event<> e;
    return e;
}

engine::Event<>& DataSystem::onStoredStudentUnchecked() {
    static engine::Event<> e;
    return e;
}

void DataSystem::Install() {
    // Static because UserCloud is given its address and uses it after this function has returned.
    static DataSystemCloud adapter;
    UserCloud::SetInstance(&adapter);
    // A database that is already set is kept, so a second call changes nothing but the adapter,
    // and one set beforehand takes precedence over the configuration.
    if (!platform::CloudDatabase::Instance()) {
        // With cloud.url the students' records live on the Halden cloud service; without it in
        // the embedded database of the data folder.
        const auto& config = platform::Config::Instance();
        const std::string url = config.GetString("cloud.url", "");
        if (!url.empty()) {
            auto client = platform::CloudServiceClient::Create({.url = url, .caFile = config.GetString("cloud.caFile", "")});
            if (client.Ok()) {
                // The same client serves the accounts and the database, so the session token that
                // a sign-in puts on it also goes with the record reads and writes.
                CloudAccounts::SetClient(client.Value());
                platform::CloudDatabase::SetInstance(std::make_shared<platform::RemoteCloudDatabase>(client.Value()));
                engine::Log("Cloud: the Halden cloud service at " + url);
                return;
            }
            // After this the embedded database is opened instead. CloudAccounts was given no
            // client, so InUse() stays false and the raises of percentages take the device's path
            // as well.
            engine::LogError("The cloud service cannot be used: " + client.ErrorText());
        }
        auto db = platform::EmbeddedCloudDatabase::Open({.file = platform::AppFolders::Instance().DataFile("cloud.db")});
        if (db.Ok()) platform::CloudDatabase::SetInstance(db.Value());
        else engine::LogError("The cloud database could not be opened: " + db.ErrorText());
    }
}

platform::AuthService* DataSystem::auth() {
    // Both conditions count: a service may exist while its dependency check is still running or
    // has failed.
    return appReady && platform::AuthService::HasInstance() ? &platform::AuthService::Instance() : nullptr;
}

bool DataSystem::IsAppReady() { return appReady; }

platform::DatabaseReference DataSystem::referenceDatabase() {
    auto db = platform::CloudDatabase::Instance();
    // Without a database this is an empty reference; ExistsTask tests for the database itself
    // before it reads.
    return db ? db->Root() : platform::DatabaseReference();
}

// Puts back the flags and listeners of this module only; the database, the current user and the
// settings store stay as they are.
void DataSystem::ResetForTesting() {
    appReady = false;
    automaticSignIns = 0;
    onCloudLoaded().RemoveAllListeners();
    onLogged().RemoveAllListeners();
    onStoredStudentGone().RemoveAllListeners();
    onStoredStudentUnchecked().RemoveAllListeners();
}

// ---- start-up ----

namespace {
Task CheckDependenciesTask() {
    // A service that is already installed is kept; otherwise one is made from the identity
    // providers' configuration.
    if (!platform::AuthService::HasInstance())
        platform::AuthService::SetInstance(std::make_unique<platform::AuthService>(
            platform::AuthServiceOptions{.settings = platform::IdentityProviderSettings::FromConfig(platform::Config::Instance())}));
    Result<platform::DependencyStatus> r = co_await platform::AuthService::Instance().CheckAndFixDependenciesAsync();
    if (!r.Ok()) {
        engine::Log("Dependency check was not completed. Error : " + r.ErrorText());
        co_return;
    }
    if (r.Value() == platform::DependencyStatus::Available) {
        // Set before the event, so that listeners already find IsAppReady() true and can use
        // auth().
        appReady = true;
        DataSystem::onCloudLoaded().Invoke();
    } else {
        engine::LogError("Could not resolve all cloud service dependencies: " + std::string(platform::DependencyStatusName(r.Value())));
    }
}

// Removes only the student's own key, whereas DeleteData() erases the whole store.
void ForgetStoredStudent() {
    if (auto r = platform::SettingsStore::Instance().DeleteKey(KeyStorage::CURRENT_GAME_USER_S); !r.Ok())
        engine::LogError("The stored student record could not be cleared: " + r.ErrorText());
}

// Signs in the student stored on the device once the cloud confirms the record. It has three
// outcomes: signed in, unchecked when the cloud gave no answer, or gone; only the last one clears
// the stored record.
Task AutomaticSignIn(UserPtr record) {
    // Counts this sign-in for as long as the coroutine's locals live, so each way out lowers the
    // count. The events below are raised before that, and their listeners still see
    // AutomaticSignInRunning() as true.
    struct Running {
        Running() { ++automaticSignIns; }
        // Stops at 0 because ResetForTesting() may have cleared the counter while this sign-in was
        // waiting for its answer.
        ~Running() { automaticSignIns = automaticSignIns > 0 ? automaticSignIns - 1 : 0; }
    } running;
    Result<bool> exists = co_await DataSystem::CheckExistsAccount(record);
    if (!exists.Ok()) {
        // The cloud did not answer: the stored student may well still be there.
        engine::LogWarning("The stored record of " + StudentLogName::Of(record->userId) + " could not be checked: " + exists.ErrorText());
        DataSystem::onStoredStudentUnchecked().Invoke();
        co_return;
    }
    if (exists.Value()) {
        DataSystem::SetCurrentPlayerAndSave(record);
        co_return;
    }
    engine::LogWarning("The stored record of " + StudentLogName::Of(record->userId) + " is not in the cloud; the device forgets them");
    // Cleared before the event, so that a listener that calls CheckPlayerAlreadyLogged() no longer
    // finds the record through the store.
    ForgetStoredStudent();
    DataSystem::onStoredStudentGone().Invoke();
}
} // namespace

void DataSystem::CheckDependencies() { engine::StartDetachedTask(CheckDependenciesTask()); }

bool DataSystem::AutomaticSignInRunning() { return automaticSignIns > 0; }

// True means that an automatic sign-in is under way, not that it has succeeded; the outcome comes
// through onLogged, onStoredStudentGone or onStoredStudentUnchecked.
bool DataSystem::CheckPlayerAlreadyLogged() {
    // A second call while one is waiting starts no other, which would count the sign-in twice in
    // "logins".
    if (AutomaticSignInRunning()) return true;
    auto& store = platform::SettingsStore::Instance();
    const std::string json = store.GetString(KeyStorage::CURRENT_GAME_USER_S, "");
    if (json.empty()) return false;
    auto record = GameUser::FromJson(json);
    // A record that parses but has no id is treated as unreadable too, since the id is what finds
    // it in the cloud.
    if (!record.Ok() || record.Value()->userId.empty()) {
        engine::LogError("The stored student record could not be read (" + (record.Ok() ? std::string("no id") : record.ErrorText()) +
                         "); it is kept aside as " + KeyStorage::CURRENT_GAME_USER_S_UNREADABLE);
        // The copy has to succeed before the original is deleted; in the other order a failed
        // write would lose the only text of the record.
        if (auto r = store.SetString(KeyStorage::CURRENT_GAME_USER_S_UNREADABLE, json); !r.Ok()) {
            engine::LogError("The unreadable student record could not be kept aside: " + r.ErrorText());
            return false;  // never dropped unkept: it stays where it is
        }
        ForgetStoredStudent();
        return false;
    }
    engine::StartDetachedTask(AutomaticSignIn(record.Value()));
    return true;
}

namespace {
Task ExistsTask(std::string id, std::shared_ptr<Promise<bool>> done) {
    // A missing database is an error and not "false", because AutomaticSignIn forgets the stored
    // student on "false".
    if (!platform::CloudDatabase::Instance()) {
        done->SetError("the cloud database is not available");
        co_return;
    }
    // An empty id names no student, so the answer is known without a read.
    if (id.empty()) {
        done->SetValue(false);
        co_return;
    }
    Result<platform::DataSnapshot> r = co_await Users().Child(id).GetValueAsync();
    // Answering "false" makes AutomaticSignIn clear the device copy and raise onStoredStudentGone;
    // an error would keep the copy and report it as unchecked.
    if (!r.Ok() && platform::CloudServiceClient::IsSessionRefused(r.ErrorText())) {
        // The cloud service no longer knows the device's session (expired or signed out): the
        // record cannot be reached from here until the student signs in again.
        done->SetValue(false);
        co_return;
    }
    if (!r.Ok()) {
        // A failed read is not "no such student": the caller learns that the cloud did not answer.
        engine::LogError("Error");
        done->SetError(r.ErrorText());
        co_return;
    }
    done->SetValue(r.Value().Exists());
}
} // namespace

Future<bool> DataSystem::CheckExistsAccount(UserPtr userReady) {
    auto done = MakePromise<bool>();
    auto f = done->GetFuture();
    // A null record is passed on as an empty id, which ExistsTask answers with "false" when there
    // is a database.
    engine::StartDetachedTask(ExistsTask(userReady ? userReady->userId : std::string(), done));
    return f;
}

// The record must not be null. It becomes the shared current user, so later changes to it are seen
// by everyone who holds it.
void DataSystem::SetCurrentPlayerAndSave(UserPtr userToSave) {
    // The device copy carries the record as it was before this sign-in's date is set.
    GameUser copy = *userToSave;
    // Has to come before UpdateDateEntered(), which takes its student from CurrentUserData and
    // fails when there is none.
    CurrentUserData::SetCurrentUser(userToSave);
    (void)UpdateDateEntered();
    KeepDeviceCopy(copy);
    // Raised last, so that listeners find the current student set and the device copy already
    // attempted. The date and the login counter may still be on their way to the cloud.
    onLogged().Invoke();
}

void DataSystem::KeepDeviceCopy(const GameUser& user) {
    if (auto r = platform::SettingsStore::Instance().SetString(KeyStorage::CURRENT_GAME_USER_S, user.ToJson()); !r.Ok())
        engine::LogError("The student record could not be stored: " + r.ErrorText());
}

// Signs the student out by erasing what the device holds and loading the active scene again, so
// that it starts afresh. The student's record in the cloud is not touched.
void DataSystem::DeleteData() {
    CurrentUserData::ResetAvatarMemory();
    // The service's session goes first: erased from the device only, it would stay valid there.
    CloudAccounts::SignOut();
    // The whole store goes, including the keys of completed activities that RaiseOnService looks
    // up, so they do not carry over to the next student on this device.
    if (auto r = platform::SettingsStore::Instance().DeleteAll(); !r.Ok()) engine::LogError("The key store could not be erased: " + r.ErrorText());
    // Through the scene loader, like every change of scene (its fade and loading panel).
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(engine::SceneManager::ActiveSceneName());
    else engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

// ---- writing records ----

namespace {
// The record, then (once it is there) its default histogram and the push token.
Task WriteNewRecord(UserPtr user, std::shared_ptr<Promise<void>> done) {
    // A new student starts at zero, whatever the record passed in holds.
    user->percentageHardSituations = 0;
    user->percentageTrainingAbilities = 0;
    user->percentageIntenseEmotions = 0;
    auto node = Users().Child(user->userId);
    // The record's node is named by its userId, so the id has to be final before this call.
    Result<void> written = co_await node.SetRawJsonValueAsync(user->ToJson());
    if (!written.Ok()) {
        engine::LogError("The record of " + StudentLogName::Of(user->userId) + " could not be written: " + written.ErrorText());
        done->SetError(written.ErrorText());
        co_return;
    }
    // Not waited for: a failure here costs a log line, and the sign-up is still answered as done.
    node.Child("DaysHistogram").SetRawJsonValueAsync(DataSystem::DefaultHistogram).ThenDetached([](const Result<void>& r) {
        if (!r.Ok()) engine::LogWarning("The default histogram could not be written: " + r.ErrorText());
    });
    // The caller makes the student current when this answers; the token, which comes later,
    // goes to them.
    done->SetValue();
    DataSystem::SubscribeToken();
}

Task InsertManualTask(UserPtr user, std::string provider, std::shared_ptr<Promise<void>> done) {
    // Hashed in the background because the work is slow by design. The plain password stays in the
    // record until the hash replaces it below, and the record is written only after that.
    Result<std::string> hash = co_await PasswordHasher::EncriptInBackground(user->password);
    // An empty hash counts as a failure, so no account is written with an empty password.
    if (!hash.Ok() || hash.Value().empty()) {
        done->SetError("the password could not be protected");
        co_return;
    }
    user->password = hash.Value();
    const std::string reference = DataSystem::GetNextReference();
    // The id is built from the address, the key without its first character and the provider. A
    // key of one character or none is used whole, as nothing would be left after the cut.
    user->userId = GameUser::CreateId(user->userEmail, reference.size() > 1 ? reference.substr(1) : reference, provider);
    co_await WriteNewRecord(user, done);
}
} // namespace

// The record has to bring its userId with it; InsertManualUser, in contrast, makes the id itself
// and hashes the password first.
Future<void> DataSystem::InsertProviderUser(UserPtr userNew) {
    auto done = MakePromise<void>();
    auto f = done->GetFuture();
    engine::StartDetachedTask(WriteNewRecord(std::move(userNew), done));
    return f;
}

Future<void> DataSystem::InsertManualUser(UserPtr userNew, const std::string& provider) {
    auto done = MakePromise<void>();
    auto f = done->GetFuture();
    engine::StartDetachedTask(InsertManualTask(std::move(userNew), provider, done));
    return f;
}

// Writes only the fields that hold text, so an empty one leaves the cloud's value alone and cannot
// be used to clear it. With just userAge and Apodo filled in, two values are sent.
Future<void> DataSystem::UpdateUser(const GameUser& u) {
    std::map<std::string, nlohmann::json> changes;
    const std::pair<const char*, const std::string*> fields[] = {
        {"userAge", &u.userAge},         {"userOccupation", &u.userOccupation}, {"userGenere", &u.userGenere},
        {"userValores", &u.userValores}, {"LoQueTeMueve", &u.LoQueTeMueve},     {"Apodo", &u.Apodo},
        {"userName", &u.userName},
    };
    for (const auto& [name, value] : fields)
        if (!value->empty()) changes[name] = *value;
    // With nothing to change the answer is an immediate success and the database is not called.
    if (changes.empty()) return Future<void>::FromResult(Result<void>::Success());
    // One change for all of them: they land together or not at all.
    return Users().Child(u.userId).UpdateChildrenAsync(changes);
}

namespace {
Task DateEnteredTask(UserPtr user, std::shared_ptr<Promise<void>> done) {
    // Changes the shared record, so the current student shows the new date before the cloud has
    // it.
    user->SetDateLogin();
    auto node = Users().Child(user->userId);
    // The counter goes up by one per sign-in, from the larger of the record's and the cloud's.
    Result<platform::DataSnapshot> stored = co_await node.Child("logins").GetValueAsync();
    // Stays 0 when the read fails or the stored value is not an integer; the record's own counter
    // then decides.
    int cloudLogins = 0;
    if (stored.Ok() && stored.Value().Value().is_number_integer()) cloudLogins = stored.Value().Value().get<int>();
    // With 0 in the record and 4 in the cloud this gives max(0, 4) + 1 = 5. The record's counter
    // is often behind, as SelectUser does not read it from the cloud.
    user->logins = std::max(user->logins, cloudLogins) + 1;
    (void)co_await node.Child("logins").SetValueAsync(user->logins);
    (void)co_await node.Child("dateLogin").SetValueAsync(user->dateLogin);
    done->SetValue();
}
} // namespace

Future<void> DataSystem::UpdateDateEntered() {
    auto done = MakePromise<void>();
    auto f = done->GetFuture();
    const auto& user = CurrentUserData::CurrentGameUser();
    // The error is in the promise before the future is returned, so a caller that waits on it is
    // answered at once.
    if (!user) {
        engine::LogError("UpdateDateEntered: no student is signed in");
        done->SetError("no student is signed in");
        return f;
    }
    engine::StartDetachedTask(DateEnteredTask(user, done));
    return f;
}

namespace {
// The last raise of each student's area: a raise reads the area only after the one before it has
// written, so that two raises in one frame never both add to the same value.
std::map<std::string, Future<void>>& LastRaises() {
    // Holds one future per student and area, under a key such as "<userId>/<field>"; raises of
    // different areas do not wait for each other.
    static std::map<std::string, Future<void>> raises;
    return raises;
}

Task ReadAfter(Future<void> previous, std::string field, std::shared_ptr<Promise<float>> out) {
    // The first raise of an area has no valid predecessor and reads at once. The result of an
    // earlier raise is ignored, so one that failed does not block those after it.
    if (previous.IsValid()) (void)co_await previous;
    Result<float> r = co_await DataSystem::TrySelectPercentage(field);
    out->SetResult(std::move(r));
}

Task PercentageTask(UserPtr user, std::string key, TypePercentageApp type, Future<void> previous, std::shared_ptr<Promise<void>> done) {
    // Given to IncreasePercentageApp in place of a plain read, so that its look at the cloud waits
    // its turn. Suppose the area is at 10 and two raises of 5 come together: the second reads 15,
    // not 10, and ends at 20.
    GameUser::PercentageSource readInTurn = [previous](const std::string& field) {
        auto out = MakePromise<float>();
        auto f = out->GetFuture();
        engine::StartDetachedTask(ReadAfter(previous, field, out));
        return f;
    };
    // Answers the name of the field it worked on; the value to write is then taken from the record
    // under that name.
    Result<std::string> field = co_await user->IncreasePercentageApp(key, type, readInTurn);
    if (!field.Ok()) {
        done->SetError(field.ErrorText());
        co_return;
    }
    // The promise is fulfilled only after this write has been answered, and that is what the next
    // raise of the area waits for.
    Result<void> w = co_await Users().Child(user->userId).Child(field.Value()).SetValueAsync(
        PercentageJson(user->GetPercentageValueByName(field.Value())));
    if (w.Ok()) done->SetValue();
    else done->SetError(w.ErrorText());
}
// With the cloud service the raise is one increment there, so that raises made at the same time
// on two devices are both counted; an activity completed before raises nothing and writes
// nothing (writing the device's value back could undo another device's raise).
Task RaiseOnService(UserPtr user, std::string key, TypePercentageApp type, std::shared_ptr<Promise<void>> done) {
    // The area tells which field an activity counts towards and into how many parts its 100
    // percent are divided.
    const PercentageArea area = AreaOf(type);
    // A key in the store marks an activity that was completed before; it is answered as done with
    // no call to the cloud.
    if (platform::SettingsStore::Instance().HasKey(key)) {
        done->SetValue();
        co_return;
    }
    // One activity's share of 100 percent: a quotient of 8 gives 1 / 8 * 100 = 12.5 points.
    const float raise = (1.0f / float(area.quotient)) * 100.0f;
    Result<double> raised = co_await Users().Child(user->userId).Child(area.fieldName).IncrementAsync(raise);
    if (!raised.Ok()) {
        done->SetError(raised.ErrorText());
        co_return;
    }
    // Takes the service's sum and not a local one, so the record also shows raises made on other
    // devices.
    user->SetPercentageValueByName(area.fieldName, float(raised.Value()));
    CurrentUserData::SetCurrentUser(user);
    done->SetValue();
}
} // namespace

Future<void> DataSystem::UpdatePercentage(const std::string& key, TypePercentageApp type) {
    auto done = MakePromise<void>();
    auto f = done->GetFuture();
    const auto& user = CurrentUserData::CurrentGameUser();
    if (!user) {
        engine::LogError("UpdatePercentage: no student is signed in");
        done->SetError("no student is signed in");
        return f;
    }
    // The service adds the raises up itself, so this path needs no queue on the device.
    if (CloudAccounts::InUse()) {
        engine::StartDetachedTask(RaiseOnService(user, key, type, done));
        return f;
    }
    // A reference into the map, so the assignment below replaces the entry. The key is made of the
    // student and the area's field, and a first raise gets an empty future.
    Future<void>& last = LastRaises()[user->userId + "/" + AreaOf(type).fieldName];
    // Copied before the entry is replaced: if the new future were stored first, the raise would
    // wait for itself and never finish.
    Future<void> previous = last;
    last = f;
    engine::StartDetachedTask(PercentageTask(user, key, type, std::move(previous), done));
    return f;
}

void DataSystem::UpdateIntenseEmotion(const std::string& valueArg) {
    // CurrentNode logs and gives nothing when nobody is signed in, and the value is then dropped.
    if (auto node = CurrentNode("UpdateIntenseEmotion"))
        node->Child("IntenseEmotion").SetValueAsync(valueArg).ThenDetached([](const Result<void>& r) {
            if (!r.Ok()) engine::LogWarning("The strongest emotion could not be written: " + r.ErrorText());
        });
}

Future<void> DataSystem::UpdateAvatarSettings(const std::vector<std::pair<std::string, std::string>>& elements) {
    auto node = CurrentNode("UpdateAvatarSettings");
    if (!node) return Future<void>::FromResult(Result<void>::Failure("no student is signed in"));
    // The ordered kind keeps the elements in the order they were given, where the plain one would
    // sort them by name.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // When a name occurs twice the later value wins, in the place of the first.
    for (const auto& [k, v] : elements) map[k] = v;
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw on them.
    const std::string json = map.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    engine::Log(json);
    Future<void> written = node->Child("AvatarSettings").SetRawJsonValueAsync(json);
    // The log line is for callers that drop the future; others get the same result from the future
    // returned below.
    written.ThenDetached([](const Result<void>& r) {
        if (!r.Ok()) engine::LogWarning("The avatar could not be written: " + r.ErrorText());
    });
    return written;
}

void DataSystem::SendHistogram(const std::string& jsonConverted) {
    const auto& user = CurrentUserData::CurrentGameUser();
    if (!user) {
        engine::Log("ERROR AL ENVIAR HISTOGRAMA");
        return;
    }
    Users().Child(user->userId).Child("DaysHistogram").SetRawJsonValueAsync(jsonConverted).ThenDetached([](const Result<void>& r) {
        if (!r.Ok()) engine::LogWarning("ERROR AL ENVIAR HISTOGRAMA: " + r.ErrorText());
    });
}

void DataSystem::SendDefaultHistogram() { SendHistogram(DefaultHistogram); }

void DataSystem::SendToken(const std::string& token) {
    const auto& user = CurrentUserData::CurrentGameUser();
    // Returns without a log line, unlike the other writers: the token arrives on its own time, and
    // by then the student may have signed out.
    if (!user) return;
    Users().Child(user->userId).Child("userTokenNotification").SetValueAsync(token).ThenDetached([](const Result<void>& r) {
        if (!r.Ok()) engine::LogWarning("The push-messaging token could not be written: " + r.ErrorText());
    });
}

namespace {
Task SubscribeTokenTask() {
    // The answer may take a while, and SendToken looks up the student only afterwards, so the
    // token goes to whoever is signed in at that moment.
    Result<std::string> token = co_await platform::PushMessaging::Instance().RequestToken();
    if (!token.Ok()) {
        engine::LogError("The push-messaging token could not be had: " + token.ErrorText());
        co_return;
    }
    // The stub token is not written to a student's record.
    if (token.Value() != platform::PushMessaging::kStubToken) DataSystem::SendToken(token.Value());
}
} // namespace

void DataSystem::SubscribeToken() { engine::StartDetachedTask(SubscribeTokenTask()); }

// ---- reading records ----

Future<FoundUser> DataSystem::TrySelectUser(const std::string& idWithProvider) {
    auto done = MakePromise<FoundUser>();
    auto f = done->GetFuture();
    engine::StartDetachedTask(LookUpById(idWithProvider, done));
    return f;
}

Future<FoundUser> DataSystem::TrySelectUser(const GameUser& localUser) { return TrySelectUser(localUser.userId); }

namespace {
Task LookUpByCredentials(std::string password, std::string email, std::shared_ptr<Promise<FoundUser>> done) {
    // Every id of an address begins with its cleaned form: read only that range.
    const std::string clean = GameUser::GetMailClear(email);
    // The upper bound adds U+F8FF, a very high code point, so the range covers the ids that begin
    // with the cleaned address. For "annamail" it takes in "annamail-..." but also
    // "annamailer-...", which the comparison of the address below sorts out.
    Result<platform::DataSnapshot> r =
        co_await Users().OrderByChild("userId").StartAt(clean).EndAt(clean + "\xEF\xA3\xBF").GetValueAsync();
    if (!r.Ok()) {
        engine::LogError("Error");
        done->SetValue(std::nullopt);
        co_return;
    }
    for (const auto& child : r.Value().Children()) {
        nlohmann::json v = child.Value();
        if (!v.is_object()) continue;
        // The address is compared first, exactly and with its case, so the costly password check
        // runs only for records of this address.
        if (TextOf(v.value("userEmail", nlohmann::json())) == email &&
            PasswordHasher::VerifyPassword(password, TextOf(v.value("password", nlohmann::json())))) {
            done->SetValue(DataSystem::SelectUser(v));
            co_return;
        }
    }
    done->SetValue(std::nullopt);
}

// The case forms of the first letters of a cleaned address: the ids of an address in any case
// begin with one of them.
std::vector<std::string> CasePrefixes(const std::string& clean) {
    // The number of prefixes doubles with each letter, so four letters mean at most 16 reads.
    constexpr int kLetters = 4;
    // Starts with one empty prefix, as each round extends the prefixes of the round before. An
    // empty address therefore gives back the empty prefix.
    std::vector<std::string> prefixes{""};
    int letters = 0;
    size_t i = 0;
    // Signs that are not letters are copied and not counted: "a1b" gives "a1b", "a1B", "A1b" and
    // "A1B", and "ab1cde" gives 16 prefixes of five signs, up to the "d".
    for (; i < clean.size() && letters < kLetters; ++i) {
        const char c = clean[i];
        const char lower = char(std::tolower(static_cast<unsigned char>(c))), upper = char(std::toupper(static_cast<unsigned char>(c)));
        // Only ASCII letters have two forms here; other bytes pass unchanged, so a multi-byte
        // character is not altered.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        std::vector<std::string> next;
        for (const auto& p : prefixes) {
            if (letter) {
                next.push_back(p + lower);
                next.push_back(p + upper);
            } else {
                next.push_back(p + c);
            }
        }
        prefixes = std::move(next);
        if (letter) ++letters;
    }
    // The rest of the address is compared after the read.
    return prefixes;
}

bool SameAddress(std::string_view a, std::string_view b) {
    // The lengths are compared first, which spares most records the two lower-case copies.
    return a.size() == b.size() && platform::TextUtil::ToLower(a) == platform::TextUtil::ToLower(b);
}

// Finds the records of an address whatever its case: the prefixes narrow down what is read, and
// SameAddress decides. AddressTask keeps them as JSON, without going through SelectUser.
Task AddressTask(std::string email, std::shared_ptr<Promise<std::vector<nlohmann::json>>> done) {
    const std::string clean = GameUser::GetMailClear(email);
    // All the reads are requested before the first is awaited, so they need not wait for one
    // another.
    std::vector<Future<platform::DataSnapshot>> reads;
    for (const std::string& prefix : CasePrefixes(clean))
        reads.push_back(Users().OrderByChild("userId").StartAt(prefix).EndAt(prefix + "\xEF\xA3\xBF").GetValueAsync());
    // Keyed by userId, so the result comes out in the order of the ids and an id that turns up
    // twice is kept once.
    std::map<std::string, nlohmann::json> byId;
    for (auto& read : reads) {
        Result<platform::DataSnapshot> r = co_await read;
        if (!r.Ok()) {
            engine::LogError("Error");
            // One failed read fails the whole look-up, because a partial list could pass for "no
            // account with this address".
            done->SetError(r.ErrorText());
            co_return;
        }
        for (const auto& child : r.Value().Children()) {
            nlohmann::json v = child.Value();
            if (!v.is_object()) continue;
            // The prefixes cover only the first letters, so records of quite different addresses
            // arrive here too.
            if (!SameAddress(TextOf(v.value("userEmail", nlohmann::json())), email)) continue;
            byId.emplace(TextOf(v.value("userId", nlohmann::json())), std::move(v));
        }
    }
    std::vector<nlohmann::json> records;
    // The records are moved out of the map, which is not used again.
    for (auto& [id, v] : byId) records.push_back(std::move(v));
    done->SetValue(std::move(records));
}

Task AvatarTask(std::string idUser, std::shared_ptr<Promise<std::optional<std::map<std::string, nlohmann::json>>>> done) {
    Result<platform::DataSnapshot> r = co_await Users().Child(idUser).Child("AvatarSettings").GetValueAsync();
    if (!r.Ok()) {
        engine::LogError("Error");
        done->SetValue(std::nullopt);
        co_return;
    }
    nlohmann::json v = r.Value().Value();
    // A student without a saved avatar ends here, with no value and no error.
    if (!v.is_object()) {
        done->SetValue(std::nullopt);
        co_return;
    }
    std::map<std::string, nlohmann::json> map;
    for (auto it = v.begin(); it != v.end(); ++it) map[it.key()] = it.value();
    done->SetValue(std::move(map));
}

// Reads one area from the cloud and brings the signed-in student's record into line with it. The
// name serves both as the child's name in the cloud and as the field's name in the record.
Task PercentageReadTask(UserPtr user, std::string name, std::shared_ptr<Promise<float>> done) {
    Result<platform::DataSnapshot> r = co_await Users().Child(user->userId).Child(name).GetValueAsync();
    if (!r.Ok()) {
        engine::LogError("Error");
        done->SetValue(0.0f);
        co_return;
    }
    const float value = PercentageOf(r.Value().Value());
    // The record is changed before the promise is fulfilled, so whoever waits for the value finds
    // the same one in the current user.
    user->SetPercentageValueByName(name, value);
    CurrentUserData::SetCurrentUser(user);
    done->SetValue(value);
}

Task LoginsTask(UserPtr user, std::shared_ptr<Promise<int>> done) {
    Result<platform::DataSnapshot> r = co_await Users().Child(user->userId).Child("logins").GetValueAsync();
    if (!r.Ok()) {
        engine::LogError("Error");
        done->SetValue(0);
        co_return;
    }
    // Goes through text so that a counter stored as a number or as a string is read alike; a
    // missing or unreadable one counts as 0.
    done->SetValue(platform::TextUtil::ParseInt(TextOf(r.Value().Value())).value_or(0));
}
} // namespace

// The password comes first and the address second. Both are strings, so the compiler does not
// notice when they are swapped.
Future<FoundUser> DataSystem::TrySelectUser(const std::string& password, const std::string& email) {
    auto done = MakePromise<FoundUser>();
    auto f = done->GetFuture();
    engine::StartDetachedTask(LookUpByCredentials(password, email, done));
    return f;
}

Future<std::vector<nlohmann::json>> DataSystem::TrySelectUsersOfAddress(const std::string& email) {
    auto done = MakePromise<std::vector<nlohmann::json>>();
    auto f = done->GetFuture();
    engine::StartDetachedTask(AddressTask(email, done));
    return f;
}

Future<std::optional<std::map<std::string, nlohmann::json>>> DataSystem::TrySelectAvatar(const std::string& idUser) {
    auto done = MakePromise<std::optional<std::map<std::string, nlohmann::json>>>();
    auto f = done->GetFuture();
    engine::StartDetachedTask(AvatarTask(idUser, done));
    return f;
}

Future<float> DataSystem::TrySelectPercentage(const std::string& nameOfVariable) {
    auto done = MakePromise<float>();
    auto f = done->GetFuture();
    const auto& user = CurrentUserData::CurrentGameUser();
    if (!user) {
        engine::LogError("TrySelectPercentage: no student is signed in");
        done->SetError("no student is signed in");
        return f;
    }
    engine::StartDetachedTask(PercentageReadTask(user, nameOfVariable, done));
    return f;
}

Future<int> DataSystem::TrySelectLogins() {
    auto done = MakePromise<int>();
    auto f = done->GetFuture();
    const auto& user = CurrentUserData::CurrentGameUser();
    if (!user) {
        engine::LogError("TrySelectLogins: no student is signed in");
        // Answers 0 and not an error, so the caller has no failure to handle when nobody is signed
        // in.
        done->SetValue(0);
        return f;
    }
    engine::StartDetachedTask(LoginsTask(user, done));
    return f;
}

// ---- helpers ----

UserPtr DataSystem::SelectUser(const nlohmann::json& d) {
    // Builds a student from a record's JSON. A missing field becomes empty text or 0, never a
    // failure, so older or partial records can be read; "logins" and "dateLogin" are not taken
    // over.
    auto u = GameUser::Create();
    // Each field is looked up once, and TextOf turns values of other types into text.
    auto text = [&](const char* name, std::string& field) {
        auto it = d.find(name);
        field = it == d.end() ? std::string() : TextOf(*it);
    };
    text("password", u->password);
    text("userName", u->userName);
    text("userAge", u->userAge);
    text("userEmail", u->userEmail);
    text("userImgUrl", u->userImgUrl);
    text("userId", u->userId);
    text("userGenere", u->userGenere);
    text("userOccupation", u->userOccupation);
    text("userValores", u->userValores);
    text("LoQueTeMueve", u->LoQueTeMueve);
    text("Apodo", u->Apodo);
    text("AvatarSettings", u->AvatarSettings);
    text("IntenseEmotion", u->IntenseEmotion);
    text("tokenNotification", u->tokenNotification);
    // As for the text fields, but a missing percentage is 0 and PercentageOf also accepts one
    // stored as text.
    auto percent = [&](const char* name, float& field) {
        auto it = d.find(name);
        field = it == d.end() ? 0.0f : PercentageOf(*it);
    };
    percent("percentageHardSituations", u->percentageHardSituations);
    percent("percentageTrainingAbilities", u->percentageTrainingAbilities);
    percent("percentageIntenseEmotions", u->percentageIntenseEmotions);
    return u;
}

std::string DataSystem::ProviderOf(const std::string& userId) {
    // The cleaned address holds no "-": the provider sits between the first two dashes.
    const size_t first = userId.find('-');
    if (first == std::string::npos) return {};
    const size_t second = userId.find('-', first + 1);
    if (second == std::string::npos) return {};
    return userId.substr(first + 1, second - first - 1);
}

// Only the key of the new child is used; no value is written under it here.
std::string DataSystem::GetNextReference() { return Users().Push().Key(); }

std::string DataSystem::CreateRandomIdMatch() {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    platform::Random random;  // a new generator, as the id is drawn independently of the shared one
    std::string id;
    // Six draws from 36 signs give 36^6, about 2.2 billion, possible ids. The draws are
    // independent, so a sign can occur more than once.
    for (int i = 0; i < 6; ++i) id += alphabet[size_t(random.RangeInt(0, int(alphabet.size())))];
    return id;
}

} // namespace halden
