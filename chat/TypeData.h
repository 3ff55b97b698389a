#pragma once
// TypeData: which field of the student's profile an answer of the get-to-know-you chat fills.

namespace halden::Lumo::chatbot {

enum class TypeData {
    Spam = 0,        // nothing
    Age = 1,         // userAge
    Gener = 2,       // userGenere
    Occupation = 3,  // userOccupation
    Escrito = 4,     // nothing
    valores = 5,     // userValores
    Apodo = 6,       // nothing: the nickname is sent by TextButton::TextSendApodo
};

} // namespace halden::Lumo::chatbot
