/*
 * Gives the scene names one spelling for callers such as SceneLoader::LoadSceneWithFade. The
 * constants are plain character pointers, so compare them by content: == on two pointers compares
 * addresses.
 */
#pragma once
// The names of the app's scenes, as they appear in the scene list.

namespace halden::scenes {

inline constexpr const char* Start = "00 Start";
inline constexpr const char* Menu = "01 Menu";
inline constexpr const char* Clock = "02 Reloj";
inline constexpr const char* CreatePin = "03 Crear PIN";
inline constexpr const char* MoodEntry = "10 Emociones";
inline constexpr const char* MoodWeek = "11 Semana";
inline constexpr const char* Calendar = "12 Calendario";
inline constexpr const char* Tips = "13 Consejos";
inline constexpr const char* Diary = "20 Diario";
inline constexpr const char* Contacts = "21 Contactos";
inline constexpr const char* Questionnaire = "22 Cuestionario";
inline constexpr const char* Burnout = "23 Agotamiento";
inline constexpr const char* Worry = "24 Preocupacion";
inline constexpr const char* Meet = "30 Conocerte";
// Shares the word "Agotamiento" with Burnout; only the number and the ending tell the two strings
// apart.
inline constexpr const char* Exhaustion = "31 Agotamiento seccion";
inline constexpr const char* Painting = "70 Pintura";
inline constexpr const char* Umbrella = "71 Sombrillas";
// Carries no number prefix, so code must not expect each name to start with digits.
inline constexpr const char* Runner = "Runner";
inline constexpr const char* Restaurant = "50 Restaurante";
inline constexpr const char* Roulette = "51 Ruleta";
inline constexpr const char* Avatar = "40 Avatar";

} // namespace halden::scenes
