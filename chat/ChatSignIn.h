#pragma once
// ChatSignIn: what every answer button of the chats does with the cloud service. While a button
// is shown it listens for the service becoming ready and then signs the stored student in (so a
// chat opened straight away still fills the right cloud record); when it first runs it asks the
// service to prepare itself.
//
// The sign-in runs only while no student is current: a student already signed in keeps the
// record in memory, with the answers given so far (signing in again would put the device copy in
// its place and count one more sign-in each time).
//
// Profile answers go to the current student's record, the device copy and the cloud
// (DataSystem::UpdateUser sends the fields that are not empty). Without a student nothing is kept.

#include "core/GameUser.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace halden::Lumo::chatbot {

class ChatSignIn {
public:
    ChatSignIn() = delete;

    [[nodiscard]] static engine::ScopedConnection ListenForCloud();
    static void PrepareCloud();
    // Changes the current student's record with `change`, keeps it and sends it; false (and
    // nothing changed) without a current student.
    static bool UpdateProfile(const std::function<void(GameUser&)>& change);
    // An answer button's label written into the profile field its data type names (age, gender,
    // occupation, values; the other types name none). Both chats' TypeData share these values.
    template <class TypeDataT>
    static void AnswerIntoProfile(TypeDataT type, const std::string& answer) {
        std::string GameUser::*field = nullptr;
        switch (type) {
        case TypeDataT::Age: field = &GameUser::userAge; break;
        case TypeDataT::Gener: field = &GameUser::userGenere; break;
        case TypeDataT::Occupation: field = &GameUser::userOccupation; break;
        case TypeDataT::valores: field = &GameUser::userValores; break;
        default: break;
        }
        UpdateProfile([&](GameUser& u) {
            if (field) u.*field = answer;
        });
    }
};

} // namespace halden::Lumo::chatbot
