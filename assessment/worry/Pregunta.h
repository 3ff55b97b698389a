#pragma once
// A reflective question of the worry section: its counter text, the question, and the answer
// typed while it shows (kept only while the screen is shown; nothing reads or stores it).

#include <string>

namespace halden::lumo::preocupacion {

struct PreguntaSetings {
    std::string number;
    std::string TextoPregunta;
    std::string textoREspuesta;
};

struct Pregunta {
    PreguntaSetings pregunta;
};

} // namespace halden::lumo::preocupacion
