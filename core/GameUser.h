#pragma once
// GameUser: one student's profile record. Its JSON form (members named as the fields, in field
// order) is what the key store holds under "CURRENT_GAME_USER_S" and what the cloud holds under
// "game_users"/<userId>.

#include "core/TypePercentageApp.h"
#include "engine/core/Future.h"
#include "engine/core/Result.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace halden {

class GameUser : public std::enable_shared_from_this<GameUser> {
public:
    // Field order is the JSON member order; do not reorder.
    std::string userName;
    std::string userImgUrl;
    std::string userId;
    std::string userEmail;
    std::string userAge;
    std::string userValores;
    std::string LoQueTeMueve;
    std::string Apodo;
    std::string userGenere;
    std::string userOccupation;
    std::string password;
    std::string AvatarSettings;
    float percentageIntenseEmotions = 0;
    float percentageHardSituations = 0;
    float percentageTrainingAbilities = 0;
    std::string dateLogin;
    int32_t logins = 0;
    std::string IntenseEmotion;
    std::string tokenNotification;

    static std::shared_ptr<GameUser> Create() { return std::make_shared<GameUser>(); }

    // Compact JSON in field order; percentages in the shortest form that reads back as the same
    // 32-bit float; non-ASCII text written as it is.
    std::string ToJson() const;
    // Members by name; missing members keep the new record's defaults. Fails on text that is not
    // a JSON object.
    static engine::Result<std::shared_ptr<GameUser>> FromJson(std::string_view json);

    // GetMailClear(email) + "-" + provider + "-" + idAuth.
    static std::string CreateId(std::string_view email, std::string_view idAuth, std::string_view provider);
    // `email` with each of . + & ' * - / ? ^ { } = ~ @ replaced by "_", and so are # $ [ ],
    // which the cloud database does not accept in a name.
    static std::string GetMailClear(std::string_view email);
    // Whether an id can be built from `email` that the cloud database accepts as a name: no
    // control characters, and short enough to leave room for the provider and its key.
    static bool CanBuildId(std::string_view email);

    // dateLogin = now (whole seconds) in the device locale's general date-and-time form.
    void SetDateLogin();

    // Reads the area's current value from the cloud (copying it into this record) and answers it.
    using PercentageSource = std::function<engine::Future<float>(const std::string& fieldName)>;
    // Raises an area on the first completion of the activity marked by `key` (see the .cpp) and
    // answers the area's field name. Whether the key exists is decided before this returns.
    engine::Future<std::string> IncreasePercentageApp(const std::string& key, TypePercentageApp type,
                                                      PercentageSource readFromCloud);

    // The value of the percentage field named `nameVariable` (0 for another name).
    float GetPercentageValueByName(std::string_view nameVariable) const;
    // Sets the percentage field named `nameVariable`; false for another name.
    bool SetPercentageValueByName(std::string_view nameVariable, float value);
};

// Rounds a float the way the app stores percentages: written in the device's general number
// form (at most seven significant digits) and read back.
float RoundThroughGeneralForm(float value);

} // namespace halden
