#pragma once
// PreguntaSetings: one statement of the burnout test: its number as shown, its text, the
// response text copied in while it shows, and the factor its answer counts for ("agotamiento",
// "cinismo", "eficacia"; "escrita" marks a written item that counts for none).
// TestAgotamiento: one authored statement.

#include <string>

namespace halden::Lumo::chatbot::Covid {

struct PreguntaSetings {
    std::string number;
    std::string TextoPregunta;
    std::string textoREspuesta;
    std::string TipoRespuesta;
};

struct TestAgotamiento {
    PreguntaSetings Agotamiento;
};

} // namespace halden::Lumo::chatbot::Covid
