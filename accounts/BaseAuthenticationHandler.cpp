/*
 * Gives the sign-in forms their shared steps: building a provider student's record in memory, with
 * nothing written to the cloud here, and finding the start-up screen, whose absence is logged.
 */
#include "accounts/BaseAuthenticationHandler.h"

#include "accounts/RegistrationAuthUIHandler.h"
#include "core/GameUser.h"
#include "engine/core/Log.h"

namespace halden {

std::shared_ptr<GameUser> BaseAuthenticationHandler::NewProviderStudent(const std::string& email, const std::string& id,
                                                                        const std::string& name, const std::string& pictureUrl) {
    auto user = GameUser::Create();
    user->userEmail = email;
    user->userId = id;
    user->userName = name;
    user->userImgUrl = pictureUrl;
    user->password.clear();
    user->percentageHardSituations = 0;
    user->percentageTrainingAbilities = 0;
    user->percentageIntenseEmotions = 0;
    user->dateLogin = "data";
    user->logins = 0;
    return user;
}

RegistrationAuthUIHandler* BaseAuthenticationHandler::StartScreen(const char* form) {
    RegistrationAuthUIHandler* screen = RegistrationAuthUIHandler::Instance();
    // The result is still null after this line, so a caller has to test it before using the
    // screen.
    if (!screen) engine::LogError(std::string(form) + " sign-in: the scene has no start-up screen to update");
    return screen;
}

} // namespace halden
