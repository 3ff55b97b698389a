#pragma once
// TypeData of the exhaustion section's keyword chat: which profile field an answer fills (this
// chat has no nickname).

namespace halden::Lumo::chatbot::Covid {

enum class TypeData {
    Spam = 0,
    Age = 1,         // userAge
    Gener = 2,       // userGenere
    Occupation = 3,  // userOccupation
    Escrito = 4,
    valores = 5,     // userValores
};

} // namespace halden::Lumo::chatbot::Covid
