#include "accounts/DataSystem.h"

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
#include "platform/cloud/EmbeddedCloudDatabase.h"
#include "platform/notifications/PushMessaging.h"
#include "platform/system/Random.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/TextUtil.h"

#include <openssl/evp.h>
#include <charconv>
#include <sodium.h>

namespace halden {

using engine::Future;
using engine::Promise;
using engine::Result;
using engine::Task;

namespace {

bool appReady = false;

// The local-data components reach the cloud through this adapter.
class DataSystemCloud final : public UserCloud {
public:
    Future<float> TrySelectPercentage(const std::string& f) override { return DataSystem::TrySelectPercentage(f); }
    void UpdatePercentage(const std::string& key, TypePercentageApp type) override { (void)DataSystem::UpdatePercentage(key, type); }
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

std::string TextOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

float PercentageOf(const nlohmann::json& v) {
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return platform::Culture::Current().ParseFloat(v.get<std::string>()).value_or(0.0f);
    return 0;
}

// The percentage in JSON as the shortest decimal that reads back as the same 32-bit float.
nlohmann::json PercentageJson(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return nlohmann::json(std::stod(std::string(buf, r.ptr)));
}

FoundUser FirstWithId(const platform::DataSnapshot& all, const std::string& id) {
    for (const auto& child : all.Children()) {
        nlohmann::json v = child.Value();
        if (v.is_object() && TextOf(v.value("userId", nlohmann::json())) == id) return DataSystem::SelectUser(v);
    }
    return std::nullopt;
}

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
    static engine::Event<> e;
    return e;
}

engine::Event<>& DataSystem::onLogged() {
    static engine::Event<> e;
    return e;
}

void DataSystem::Install() {
    static DataSystemCloud adapter;
    UserCloud::SetInstance(&adapter);
    if (!platform::CloudDatabase::Instance()) {
        auto db = platform::EmbeddedCloudDatabase::Open({.file = platform::AppFolders::Instance().DataFile("cloud.db")});
        if (db.Ok()) platform::CloudDatabase::SetInstance(db.Value());
        else engine::LogError("The cloud database could not be opened: " + db.ErrorText());
    }
}

platform::AuthService* DataSystem::auth() {
    return appReady && platform::AuthService::HasInstance() ? &platform::AuthService::Instance() : nullptr;
}

bool DataSystem::IsAppReady() { return appReady; }

platform::DatabaseReference DataSystem::referenceDatabase() {
    auto db = platform::CloudDatabase::Instance();
    return db ? db->Root() : platform::DatabaseReference();
}

void DataSystem::ResetForTesting() {
    appReady = false;
    onCloudLoaded().RemoveAllListeners();
    onLogged().RemoveAllListeners();
}

// ---- start-up ----

namespace {
Task CheckDependenciesTask() {
    if (!platform::AuthService::HasInstance())
        platform::AuthService::SetInstance(std::make_unique<platform::AuthService>(
            platform::AuthServiceOptions{.settings = platform::IdentityProviderSettings::FromConfig(platform::Config::Instance())}));
    Result<platform::DependencyStatus> r = co_await platform::AuthService::Instance().CheckAndFixDependenciesAsync();
    if (!r.Ok()) {
        engine::Log("Dependency check was not completed. Error : " + r.ErrorText());
        co_return;
    }
    if (r.Value() == platform::DependencyStatus::Available) {
        appReady = true;
        DataSystem::onCloudLoaded().Invoke();
    } else {
        engine::LogError("Could not resolve all cloud service dependencies: " + std::string(platform::DependencyStatusName(r.Value())));
    }
}

Task AutomaticSignIn(UserPtr record) {
    Result<bool> exists = co_await DataSystem::CheckExistsAccount(record);
    if (exists.Ok() && exists.Value()) DataSystem::SetCurrentPlayerAndSave(record);
}
} // namespace

void DataSystem::CheckDependencies() { engine::StartDetachedTask(CheckDependenciesTask()); }

bool DataSystem::CheckPlayerAlreadyLogged() {
    auto& store = platform::SettingsStore::Instance();
    const std::string json = store.GetString(KeyStorage::CURRENT_GAME_USER_S, "");
    if (json.empty()) return false;
    auto record = GameUser::FromJson(json);
    if (!record.Ok()) {
        engine::LogError("The stored student record could not be read: " + record.ErrorText());
        return true;
    }
    engine::StartDetachedTask(AutomaticSignIn(record.Value()));
    return true;
}

namespace {
Task ExistsTask(std::string id, std::shared_ptr<Promise<bool>> done) {
    if (!platform::CloudDatabase::Instance() || id.empty()) {
        done->SetValue(false);
        co_return;
    }
    Result<platform::DataSnapshot> r = co_await Users().Child(id).GetValueAsync();
    done->SetValue(r.Ok() && r.Value().Exists());
}
} // namespace

Future<bool> DataSystem::CheckExistsAccount(UserPtr userReady) {
    auto done = MakePromise<bool>();
    auto f = done->GetFuture();
    engine::StartDetachedTask(ExistsTask(userReady ? userReady->userId : std::string(), done));
    return f;
}

void DataSystem::SetCurrentPlayerAndSave(UserPtr userToSave) {
    const std::string json = userToSave->ToJson();
    CurrentUserData::SetCurrentUser(userToSave);
    (void)UpdateDateEntered();
    if (auto r = platform::SettingsStore::Instance().SetString(KeyStorage::CURRENT_GAME_USER_S, json); !r.Ok())
        engine::LogError("The student record could not be stored: " + r.ErrorText());
    onLogged().Invoke();
}

void DataSystem::DeleteData() {
    CurrentUserData::ResetAvatarMemory();
    if (auto r = platform::SettingsStore::Instance().DeleteAll(); !r.Ok()) engine::LogError("The key store could not be erased: " + r.ErrorText());
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

// ---- writing records ----

void DataSystem::InsertUser(UserPtr userNew) {
    userNew->percentageHardSituations = 0;
    userNew->percentageTrainingAbilities = 0;
    userNew->percentageIntenseEmotions = 0;
    const std::string json = userNew->ToJson();
    Users().Child(userNew->userId).SetRawJsonValueAsync(json).ThenDetached([](const Result<void>&) {
        // The record exists (or the write failed): the histogram and the token go to it now.
        SendDefaultHistogram();
        SubscribeToken();
    });
    if (auto r = platform::SettingsStore::Instance().SetString(KeyStorage::CURRENT_GAME_USER_S, json); !r.Ok())
        engine::LogError("The student record could not be stored: " + r.ErrorText());
}

void DataSystem::InsertUser(UserPtr userNew, const std::string& provider) {
    userNew->percentageHardSituations = 0;
    userNew->percentageTrainingAbilities = 0;
    userNew->percentageIntenseEmotions = 0;
    userNew->password = EncriptPassword(userNew->password);
    const std::string reference = GetNextReference();
    userNew->userId = GameUser::CreateId(userNew->userEmail, reference.size() > 1 ? reference.substr(1) : reference, provider);
    InsertUser(std::move(userNew));
}

void DataSystem::UpdateUser(const GameUser& u) {
    auto node = Users().Child(u.userId);
    const std::pair<const char*, const std::string*> fields[] = {
        {"userAge", &u.userAge},         {"userOccupation", &u.userOccupation}, {"userGenere", &u.userGenere},
        {"userValores", &u.userValores}, {"LoQueTeMueve", &u.LoQueTeMueve},     {"Apodo", &u.Apodo},
        {"userName", &u.userName},
    };
    for (const auto& [name, value] : fields)
        if (!value->empty()) (void)node.Child(name).SetValueAsync(*value);
}

namespace {
Task DateEnteredTask(UserPtr user, std::shared_ptr<Promise<void>> done) {
    user->SetDateLogin();
    auto node = Users().Child(user->userId);
    // The counter goes up by one per sign-in, from the larger of the record's and the cloud's.
    Result<platform::DataSnapshot> stored = co_await node.Child("logins").GetValueAsync();
    int cloudLogins = 0;
    if (stored.Ok() && stored.Value().Value().is_number_integer()) cloudLogins = stored.Value().Value().get<int>();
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
    if (!user) {
        engine::LogError("UpdateDateEntered: no student is signed in");
        done->SetError("no student is signed in");
        return f;
    }
    engine::StartDetachedTask(DateEnteredTask(user, done));
    return f;
}

namespace {
Task PercentageTask(UserPtr user, std::string key, TypePercentageApp type, std::shared_ptr<Promise<void>> done) {
    Result<std::string> field = co_await user->IncreasePercentageApp(key, type, &DataSystem::TrySelectPercentage);
    if (!field.Ok()) {
        done->SetError(field.ErrorText());
        co_return;
    }
    Result<void> w = co_await Users().Child(user->userId).Child(field.Value()).SetValueAsync(
        PercentageJson(user->GetPercentageValueByName(field.Value())));
    if (w.Ok()) done->SetValue();
    else done->SetError(w.ErrorText());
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
    engine::StartDetachedTask(PercentageTask(user, key, type, done));
    return f;
}

void DataSystem::UpdateIntenseEmotion(const std::string& valueArg) {
    if (auto node = CurrentNode("UpdateIntenseEmotion")) (void)node->Child("IntenseEmotion").SetValueAsync(valueArg);
}

void DataSystem::UpdateAvatarSettings(const std::vector<std::pair<std::string, std::string>>& elements) {
    auto node = CurrentNode("UpdateAvatarSettings");
    if (!node) return;
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [k, v] : elements) map[k] = v;
    const std::string json = map.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    engine::Log(json);
    (void)node->Child("AvatarSettings").SetRawJsonValueAsync(json);
}

void DataSystem::SendHistogram(const std::string& jsonConverted) {
    const auto& user = CurrentUserData::CurrentGameUser();
    if (!user) {
        engine::Log("ERROR AL ENVIAR HISTOGRAMA");
        return;
    }
    (void)Users().Child(user->userId).Child("DaysHistogram").SetRawJsonValueAsync(jsonConverted);
}

void DataSystem::SendDefaultHistogram() {
    SendHistogram(R"({"Monday":"","Tuesday":"","Wednesday":"","Thursday":"","Friday":"","Saturday":"","Sunday":""})");
}

void DataSystem::SendToken(const std::string& token) {
    const auto& user = CurrentUserData::CurrentGameUser();
    if (!user) return;
    (void)Users().Child(user->userId).Child("userTokenNotification").SetValueAsync(token);
}

namespace {
Task SubscribeTokenTask() {
    Result<std::string> token = co_await platform::PushMessaging::Instance().RequestToken();
    if (!token.Ok()) {
        engine::LogError("The push-messaging token could not be had: " + token.ErrorText());
        co_return;
    }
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
        if (TextOf(v.value("userEmail", nlohmann::json())) == email &&
            DataSystem::VerifyPassword(password, TextOf(v.value("password", nlohmann::json())))) {
            done->SetValue(DataSystem::SelectUser(v));
            co_return;
        }
    }
    done->SetValue(std::nullopt);
}

Task AvatarTask(std::string idUser, std::shared_ptr<Promise<std::optional<std::map<std::string, nlohmann::json>>>> done) {
    Result<platform::DataSnapshot> r = co_await Users().Child(idUser).Child("AvatarSettings").GetValueAsync();
    if (!r.Ok()) {
        engine::LogError("Error");
        done->SetValue(std::nullopt);
        co_return;
    }
    nlohmann::json v = r.Value().Value();
    if (!v.is_object()) {
        done->SetValue(std::nullopt);
        co_return;
    }
    std::map<std::string, nlohmann::json> map;
    for (auto it = v.begin(); it != v.end(); ++it) map[it.key()] = it.value();
    done->SetValue(std::move(map));
}

Task PercentageReadTask(UserPtr user, std::string name, std::shared_ptr<Promise<float>> done) {
    Result<platform::DataSnapshot> r = co_await Users().Child(user->userId).Child(name).GetValueAsync();
    if (!r.Ok()) {
        engine::LogError("Error");
        done->SetValue(0.0f);
        co_return;
    }
    const float value = PercentageOf(r.Value().Value());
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
    done->SetValue(platform::TextUtil::ParseInt(TextOf(r.Value().Value())).value_or(0));
}
} // namespace

Future<FoundUser> DataSystem::TrySelectUser(const std::string& password, const std::string& email) {
    auto done = MakePromise<FoundUser>();
    auto f = done->GetFuture();
    engine::StartDetachedTask(LookUpByCredentials(password, email, done));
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
        done->SetValue(0);
        return f;
    }
    engine::StartDetachedTask(LoginsTask(user, done));
    return f;
}

// ---- helpers ----

UserPtr DataSystem::SelectUser(const nlohmann::json& d) {
    auto u = GameUser::Create();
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
    auto percent = [&](const char* name, float& field) {
        auto it = d.find(name);
        field = it == d.end() ? 0.0f : PercentageOf(*it);
    };
    percent("percentageHardSituations", u->percentageHardSituations);
    percent("percentageTrainingAbilities", u->percentageTrainingAbilities);
    percent("percentageIntenseEmotions", u->percentageIntenseEmotions);
    return u;
}

std::string DataSystem::EncriptPassword(const std::string& password) {
    if (sodium_init() < 0) {
        engine::LogError("libsodium could not start; the password cannot be protected");
        return {};
    }
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        engine::LogError("The password could not be protected (out of memory)");
        return {};
    }
    return out;
}

std::string DataSystem::LegacyPasswordDigest(const std::string& password) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(password.data(), password.size(), digest, &length, EVP_md5(), nullptr);
    unsigned char b64[64];
    int n = EVP_EncodeBlock(b64, digest, int(length));
    return std::string(reinterpret_cast<char*>(b64), size_t(n));
}

bool DataSystem::IsLegacyPasswordForm(const std::string& stored) { return stored.size() == 24 && stored.ends_with("=="); }

bool DataSystem::VerifyPassword(const std::string& password, const std::string& stored) {
    if (stored.empty()) return false;
    if (stored.starts_with("$argon2")) {
        if (sodium_init() < 0) return false;
        return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
    }
    if (IsLegacyPasswordForm(stored)) {
        const std::string digest = LegacyPasswordDigest(password);
        return sodium_memcmp(digest.data(), stored.data(), digest.size()) == 0;
    }
    return false;
}

std::string DataSystem::GetNextReference() { return Users().Push().Key(); }

std::string DataSystem::CreateRandomIdMatch() {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    platform::Random random;  // a new generator, as the id is drawn independently of the shared one
    std::string id;
    for (int i = 0; i < 6; ++i) id += alphabet[size_t(random.RangeInt(0, int(alphabet.size())))];
    return id;
}

} // namespace halden
