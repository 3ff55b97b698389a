/*
 * Brings the app into the states worth a picture. For each scene it registers with Tour a
 * preparation for the first picture and variants for the others, using helpers that press buttons,
 * fill in fields or store made-up data. Those helpers write through the app's own stores, so they
 * rely on Tour::Run having pointed the data folder at a temporary one. Stored state outlives a
 * variant, which makes the registration order matter: several variants show what an earlier one
 * saved. A path that is not found does nothing, so a renamed object shows as an unchanged picture,
 * not as an error.
 */
#include "app/TourScenes.h"

#include "app/AssessmentTour.h"
#include "app/ChatTour.h"
#include "app/GamesActionTour.h"
#include "app/AvatarTour.h"
#include "app/MoodsTour.h"
#include "app/RestaurantTour.h"

#include "accounts/DataSystem.h"
#include "accounts/UserUIHandler.h"
#include "engine/render/Assets.h"
#include "accounts/PasswordHasher.h"
#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "calendar/EventExport.h"
#include "calendar/EventStore.h"
#include "core/CurrentUserData.h"
#include "core/DataSaver.h"
#include "core/KeyStorage.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "platform/system/AppFolders.h"
#include "platform/system/Clock.h"
#include "platform/system/Config.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

namespace {

// The forced state stays in the configuration until it is set again, across scenes too, so whoever
// turns the network off leaves it off for the pictures that follow.
void Network(const char* state) { platform::Config::Instance().Set("network.force", state); }

void Press(const char* path) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* b = o->GetComponent<engine::Button>()) b->Press();
}

void Type(const char* path, const std::string& text) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* f = o->GetComponent<engine::InputField>()) f->SetText(text);
}

// A student who signed up on this device: the stored record and the cloud record.
void SignedInStudent() {
    // Makes the helper repeatable: several scenes call it, and once a user is current no second
    // record is made.
    if (CurrentUserData::CurrentGameUser()) return;
    auto u = GameUser::Create();
    u->userName = "Valentina";
    u->userEmail = "valentina@halden.edu";
    u->password = PasswordHasher::EncriptPassword("una-clave-segura");
    u->dateLogin = "data";
    // The id is built from the email, so the email must be set first. substr(1) drops the
    // reference's first character and throws on an empty string, so the reference must not be
    // empty.
    u->userId = GameUser::CreateId(u->userEmail, DataSystem::GetNextReference().substr(1), "Ts");
    // The tour pictures at once: the record is written without waiting for its answer.
    (void)DataSystem::InsertProviderUser(u);
    DataSystem::SetCurrentPlayerAndSave(u);
    // Set after the record was inserted and saved, which is why the three values are also written
    // to the cloud one by one below. The sums give about 12.9 for 100 / 31 * 4 and 18.2 for 100 /
    // 11 * 2.
    u->percentageHardSituations = 30;
    u->percentageTrainingAbilities = 100.0f / 31.0f * 4;
    u->percentageIntenseEmotions = 100.0f / 11.0f * 2;
    auto node = DataSystem::referenceDatabase().Child(DataSystem::GameUsersNode).Child(u->userId);
    (void)node.Child("percentageHardSituations").SetValueAsync(u->percentageHardSituations);
    (void)node.Child("percentageTrainingAbilities").SetValueAsync(u->percentageTrainingAbilities);
    (void)node.Child("percentageIntenseEmotions").SetValueAsync(u->percentageIntenseEmotions);
}

// A week of moods, one a day up to today, in the events file.
void WeekOfMoods() {
    // Each row holds one mood and a comma-separated list that begins with that same mood; a new
    // row should keep to this. The loop below reads exactly seven rows.
    const char* week[][2] = {{"Tranquilidad", "Tranquilidad,Alegría"}, {"Ansiedad", "Ansiedad,Preocupación"}, {"Alegría", "Alegría"},
                             {"Tristeza", "Tristeza,Soledad"}, {"Entusiasmo", "Entusiasmo,Confianza"}, {"Enojo", "Enojo,Frustración"},
                             {"Ternura", "Ternura,Alegría,Orgullo"}};
    // Emptied first because three scenes prepare themselves with this helper; without it, each
    // further call would add the same seven days again.
    EventStore::Reset();
    platform::DateTime today = platform::Clock::Instance().Now().Date();
    for (int i = 0; i < 7; ++i) {
        // Counts up to today: i = 0 is six days ago at 9:15 and i = 6 is today at 15:15. With
        // today the 12th, the moods fall on the 6th to the 12th.
        platform::DateTime d = today.AddDays(i - 6);
        EventStore::Add(d.Year(), d.Month(), d.Day(), MakeEvent(week[i][0], week[i][1], EventTime{9 + i, 15, 0}));
    }
    (void)platform::AppFolders::Instance().EnsureDataFolder();
    // The store is also written to the file, after the folder has been ensured, so a scene that
    // loads its events from there finds the same week.
    EventFile::Save(platform::AppFolders::Instance().DataFile("events.json"));
}

// A diary with a few notes, as a student keeps it.
void DiaryWithNotes() {
    // The adjacent raw literals join into one JSON text, so the notes are separated by the commas
    // inside the strings and the last has none. The notes differ on purpose in what they leave
    // blank: the second has no title but a modification date, the other two the reverse.
    DataSaver::SaveNotes(
        R"({"notes":[)"
        R"({"title":"Antes del parcial","location":"Biblioteca","note":"Estaba nerviosa antes del parcial de cálculo, pero respiré hondo y repasé con calma. Salió mejor de lo que esperaba.","dateCreated":"Creado el 03/11/2026 a las 09:12:40 AM","dateModified":""},)"
        R"({"title":"","location":"Casa","note":"Hoy hablé con mi mamá por videollamada. Me hizo bien.","dateCreated":"Creado el 05/11/2026 a las 08:30:05 PM","dateModified":"Última vez modificado el 06/11/2026 a las 07:02:11 AM"},)"
        R"({"title":"Una buena tarde","location":"Parque","note":"Salí a caminar con Andrés después de clase. Nos reímos mucho y se me olvidó el cansancio de la semana.","dateCreated":"Creado el 12/11/2026 a las 05:45:00 PM","dateModified":""})"
        R"(]})");
}

void SignedOut() {
    (void)platform::SettingsStore::Instance().DeleteKey(KeyStorage::CURRENT_GAME_USER_S);
    // Deleting the stored record is not enough: the user held in memory has to go as well, because
    // SignedInStudent looks at that one and would return early.
    CurrentUserData::ResetForTesting();
}

} // namespace

// Meant to run once per tour. A second call would replace the preparations but add every variant
// again, unless Tour::ClearPreparations ran in between.
void RegisterTourScenes() {
    // The start-up screen first looks as a new student sees it.
    Tour::RegisterPreparation(scenes::Start, [] {
        Network("lan");
        SignedOut();
    });
    // Leaves the network off. The next variant's `before` turns it back to lan, and the ones after
    // it, which do not set it, inherit that.
    Tour::RegisterVariant(scenes::Start, {.label = "sin conexión", .before = [] { Network("none"); }});
    Tour::RegisterVariant(scenes::Start, {.label = "crear cuenta",
                                          .before = [] { Network("lan"); },
                                          .after = [] {
                                              Press("Canvas/PanelSignUp/CreateAccount");
                                              Type("Canvas/PanelRegistration/Name", "Valentina");
                                              Type("Canvas/PanelRegistration/Email", "valentina.rodriguez.gomez@halden.edu.co");
                                              Type("Canvas/PanelRegistration/Password", "clave-segura");
                                          }});
    Tour::RegisterVariant(scenes::Start, {.label = "código",
                                          .after = [] {
                                              Press("Canvas/PanelSignUp/CreateAccount");
                                              // The code step is shown by switching its objects
                                              // on, not by submitting the form, so this picture
                                              // neither needs an account nor waits for an answer.
                                              // Each level is tested, so a missing object leaves
                                              // the form as it is.
                                              if (auto* code = engine::Object::FindByName("Canvas/PanelRegistration"))
                                                  if (auto* c = code->Find("Code")) {
                                                      c->SetActive(true);
                                                      if (auto* sent = c->Find("Sent")) sent->SetActive(true);
                                                  }
                                              Type("Canvas/PanelRegistration/Code/Sent/CodeField", "48");
                                          }});
    Tour::RegisterVariant(scenes::Start, {.label = "iniciar sesión", .after = [] { Press("Canvas/PanelSignUp/HaveAccount"); }});
    // With the providers set up (client ids of the tour's own; nobody signs in), their buttons show.
    Tour::RegisterVariant(scenes::Start, {.label = "iniciar sesión con Google y Microsoft",
                                          .before = [] {
                                              // Set in `before`, because the ids must be there
                                              // when the scene is built. They are removed in
                                              // `after`, once the panel is open, so that later
                                              // pictures do not find providers set up.
                                              platform::Config::Instance().Set("signIn.google.clientId", "tour.apps.example");
                                              platform::Config::Instance().Set("signIn.microsoft.clientId", "tour-client");
                                          },
                                          .after = [] {
                                              Press("Canvas/PanelSignUp/HaveAccount");
                                              platform::Config::Instance().Unset("signIn.google.clientId");
                                              platform::Config::Instance().Unset("signIn.microsoft.clientId");
                                          }});
    // From here on the student stays signed in: the Start preparation, which signs out, runs only
    // before the scene's first picture. The next variant's call to SignedInStudent therefore finds
    // a user and returns.
    Tour::RegisterVariant(scenes::Start, {.label = "con sesión", .before = [] { SignedInStudent(); }});
    // A Google student's card, with the account's picture.
    Tour::RegisterVariant(scenes::Start, {.label = "con sesión y foto", .before = [] { SignedInStudent(); }, .after = [] {
                                              // The picture is put on the card after the scene has
                                              // run, as the card exists only once the scene is
                                              // built; the instance may be null.
                                              if (UserUIHandler* card = UserUIHandler::Instance())
                                                  card->UpdateImageUser(engine::Assets::Emoji("🧑‍🎓"));
                                          }});

    // The diary: first without notes (its help), then with three.
    Tour::RegisterPreparation(scenes::Diary, [] { (void)platform::SettingsStore::Instance().DeleteKey(DataSaver::NotesKey); });
    Tour::RegisterVariant(scenes::Diary, {.label = "con notas", .before = [] { DiaryWithNotes(); }});
    // Has no `before` of its own: it opens a note stored by the variant above, so it has to stay
    // after it. The same goes for the notebook variant further down.
    Tour::RegisterVariant(scenes::Diary, {.label = "nota abierta", .after = [] { Press("Canvas/List/Viewport/Content/Note 1"); }});
    Tour::RegisterVariant(scenes::Diary, {.label = "nota nueva",
                                          .after = [] {
                                              Press("Canvas/NewNote");
                                              Type("Canvas/Notepad/Location", "Cafetería");
                                              Type("Canvas/Notepad/Text", "Hoy me sentí tranquila en clase.");
                                          }});
    Tour::RegisterVariant(scenes::Diary, {.label = "cuaderno", .after = [] { Press("Canvas/OpenNotebook"); }});

    // The moods: the entry's three steps, the week chart and the calendar with a week of moods.
    Tour::RegisterPreparation(scenes::MoodWeek, [] { WeekOfMoods(); });
    Tour::RegisterPreparation(scenes::MoodEntry, [] { WeekOfMoods(); });
    Tour::RegisterPreparation(scenes::Calendar, [] { WeekOfMoods(); });
    Tour::RegisterVariant(scenes::Calendar, {.label = "editor", .after = [] { Press("Canvas/Calendar/Column/ListHeading/Add_Event_Button"); }});
    // The scene is rebuilt for each variant and starts again at the choice of moods, so the later
    // steps replay the choices before moving on: the levels need Continue, the summary Continue
    // and then Done.
    Tour::RegisterVariant(scenes::MoodEntry, {.label = "elegidas", .after = [] {
                                                  Press("Canvas/Choose/Row 4/Mood Alegría");
                                                  Press("Canvas/Choose/Row 3/Mood Tristeza");
                                                  Press("Canvas/Choose/Row 2/Mood Ansiedad");
                                              }});
    Tour::RegisterVariant(scenes::MoodEntry, {.label = "niveles", .after = [] {
                                                  Press("Canvas/Choose/Row 4/Mood Alegría");
                                                  Press("Canvas/Choose/Row 3/Mood Tristeza");
                                                  Press("Canvas/Choose/Continue");
                                              }});
    Tour::RegisterVariant(scenes::MoodEntry, {.label = "resumen", .after = [] {
                                                  Press("Canvas/Choose/Row 4/Mood Alegría");
                                                  Press("Canvas/Choose/Row 3/Mood Tristeza");
                                                  Press("Canvas/Choose/Continue");
                                                  Press("Canvas/Levels/Column/Done");
                                              }});

    // The support contacts: a new install, then filled in.
    Tour::RegisterPreparation(scenes::Contacts, [] { (void)platform::SettingsStore::Instance().DeleteKey(DataSaver::Numbers); });
    Tour::RegisterVariant(scenes::Contacts, {.label = "con contactos",
                                             .before = [] {
                                                 DataSaver::SaveNumbers(R"({"textMessage":"Hola, ¿podemos hablar un momento?","numbers":["3001234567","3109876543",""]})");
                                             }});
    // Opens the form over the contacts saved by the variant before it, so it shows filled in.
    // Moved ahead of that variant, it would show the empty state of a new install.
    Tour::RegisterVariant(scenes::Contacts, {.label = "formulario", .after = [] { Press("Canvas/Page/Edit"); }});
    Tour::RegisterVariant(scenes::Contacts, {.label = "número corto", .after = [] {
                                                 // Replaces the two full numbers with one of six
                                                 // digits, once the scene is already built, and then
                                                 // presses the first contact. The short number stays
                                                 // stored, so a variant added after this one would
                                                 // start with it.
                                                 DataSaver::SaveNumbers(R"({"textMessage":"Hola","numbers":["300123","",""]})");
                                                 Press("Canvas/Page/Contacts/Contact1");
                                             }});

    // Signs the student in itself, so the menu can be pictured without the start-up scene having
    // run. ShowCoverPanels returns a reference, and the flag is set before the scene is built; the
    // first picture is taken with it on, and each variant below turns it off for itself.
    Tour::RegisterPreparation(scenes::Menu, [] {
        SignedInStudent();
        SavedWhileAppOpen::ShowCoverPanels() = true;
    });
    Tour::RegisterVariant(scenes::Menu, {.label = "inicio", .before = [] { SavedWhileAppOpen::ShowCoverPanels() = false; }});
    Tour::RegisterVariant(scenes::Menu, {.label = "incógnito", .before = [] { SavedWhileAppOpen::ShowCoverPanels() = false; },
                                         .after = [] {
                                             // Switches the object on directly instead of going
                                             // through whatever control turns the mode on, so only
                                             // this scene's picture changes and no setting is
                                             // written here.
                                             if (auto* canvas = engine::Object::FindByName("Canvas"))
                                                 if (auto* o = canvas->Find("IncognitoOn")) o->SetActive(true);
                                         }});
    // The sections of the bottom bar, each with the top menu in its colour, the menu open and the guide.
    auto noCover = [] { SavedWhileAppOpen::ShowCoverPanels() = false; };
    Tour::RegisterVariant(scenes::Menu, {.label = "progreso", .before = noCover, .after = [] { Press("Canvas/BottomBar/Progress"); }});
    Tour::RegisterVariant(scenes::Menu, {.label = "ajustes", .before = noCover, .after = [] { Press("Canvas/BottomBar/Settings"); }});
    Tour::RegisterVariant(scenes::Menu, {.label = "menú abierto", .before = noCover, .after = [] { Press("Canvas/TopMenu/Open"); }});
    Tour::RegisterVariant(scenes::Menu, {.label = "guía", .before = noCover, .after = [] {
                                             // The guide is opened and then moved on by one press
                                             // of Next, with no frame between the two, so the
                                             // picture shows it past its opening step.
                                             Press("Canvas/Home/GuideCard/OpenGuide");
                                             Press("Canvas/Ayuda/Next");
                                         }});
    // The other groups add to the same registries. Variants for a scene already named above come
    // after the ones registered here, but a preparation for such a scene would replace the one
    // above, since there is one per name and the last wins.
    RegisterAssessmentTourScenes();
    RegisterChatTourScenes();
    RegisterRestaurantTourScenes();
    RegisterAvatarTourScenes();
    RegisterMoodsTourScenes();
    RegisterGamesActionTourScenes();
}

} // namespace halden
