// Journeys through the diary and the support contacts with real taps: from the home menu into
// the diary, a note written, opened and closed with the back arrow, back to the menu; the
// contacts filled in through the form and a chat and a helpline opened through the device's
// opener.

#include "tests/journey/Journey.h"

#include "core/DataSaver.h"
#include "diary/NotesData.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace journey {
namespace {

using halden::DataSaver;

class DiaryJourney : public Device {
protected:
    // Reads the raw stored text, or an empty string when the key has no value.
    std::string Stored(const std::string& key) { return platform::SettingsStore::Instance().GetString(key, ""); }
    // Polls, because a tap on a button does not mean that the next scene is already active.
    bool InScene(const char* name) {
        return StepUntil([name] { return engine::SceneManager::ActiveSceneName() == name; });
    }
};

TEST_F(DiaryJourney, FromTheMenuANoteIsWrittenOpenedAndTheBackArrowClosesItBeforeLeaving) {
    SignUpEarlier("Lucía");
    StartApp(halden::scenes::Start);
    ASSERT_NO_FATAL_FAILURE(EnterTheMenu());
    Tap("Canvas/Home/Sections/Diary");
    ASSERT_TRUE(InScene(halden::scenes::Diary));
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/Help/Close"); })) << "nothing saved: the help shows";
    Tap("Canvas/Help/Close");
    EXPECT_TRUE(Shown("Canvas/List/NoNotes"));

    Tap("Canvas/NewNote");
    EXPECT_FALSE(Find<engine::Button>("Canvas/Notepad/Buttons/Save")->interactable);
    // What follows the path is typed as it stands, spaces included. The ampersand and the accent
    // check that the text reaches the store and the card unchanged.
    ASSERT_TRUE(Do("type Canvas/Notepad/Text Hoy respiré hondo & seguí adelante")["ok"].get<bool>());
    EXPECT_FALSE(Find<engine::Button>("Canvas/Notepad/Buttons/Save")->interactable) << "a new note needs its place";
    ASSERT_TRUE(Do("type Canvas/Notepad/Location Biblioteca")["ok"].get<bool>());
    Tap("Canvas/Notepad/Buttons/Save");
    EXPECT_FALSE(Shown("Canvas/Notepad"));
    auto stored = halden::NotesData::Parse(Stored(DataSaver::NotesKey));
    // Fatal, because the parsed notes are dereferenced on the next lines.
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->notes.size(), 1u);
    EXPECT_EQ(stored->notes[0].note, "Hoy respiré hondo & seguí adelante");
    EXPECT_EQ(stored->notes[0].location, "Biblioteca");
    app->Step(3);
    // Cards are numbered from 1 while the stored notes count from 0, so notes[0] is the card Note
    // 1.
    EXPECT_EQ(TextOf("Canvas/List/Viewport/Content/Note 1/Preview"), "Hoy respiré hondo & seguí adelante");

    Tap("Canvas/List/Viewport/Content/Note 1");
    ASSERT_TRUE(Shown("Canvas/Notepad"));
    // For a saved note the place is shown as the field's placeholder, not as typed text.
    EXPECT_EQ(TextOf("Canvas/Notepad/Location/Placeholder"), "Biblioteca");
    Tap("Canvas/Back");
    EXPECT_FALSE(Shown("Canvas/Notepad")) << "the arrow closes the notepad first";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), halden::scenes::Diary);
    Tap("Canvas/List/Viewport/Content/Note 1");
    ASSERT_TRUE(Do("key escape")["ok"].get<bool>());
    EXPECT_FALSE(Shown("Canvas/Notepad")) << "so does the back key";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), halden::scenes::Diary);
    // The same arrow that closed the notepad now leaves the scene, because nothing is open above
    // the list.
    Tap("Canvas/Back");
    EXPECT_TRUE(InScene(halden::scenes::Menu));
}

TEST_F(DiaryJourney, AStoredDiaryShowsItsCardsAndTheNotebookItsPagesOnTheNextRun) {
    // Stored before the app starts, so the scene finds the notes as it opens. The dates are whole
    // sentences, kept and shown as text.
    ASSERT_TRUE(platform::SettingsStore::Instance()
                    .SetString(DataSaver::NotesKey,
                               R"({"notes":[{"title":"Lunes","location":"Casa","note":"Uno","dateCreated":"Creado el 02/11/2026 a las 08:00:00 AM","dateModified":""},)"
                               R"({"title":"Martes","location":"Aula","note":"Dos","dateCreated":"Creado el 03/11/2026 a las 08:00:00 AM","dateModified":""}]})")
                    .Ok());
    StartApp(halden::scenes::Diary);
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/List/Viewport/Content/Note 2"); }));
    EXPECT_FALSE(Shown("Canvas/Help"));
    // The card's label adds a line break that is not part of the stored creation date.
    EXPECT_EQ(TextOf("Canvas/List/Viewport/Content/Note 1/Date"), "Creado el 02/11/2026 a las 08:00:00 AM\n");
    Tap("Canvas/OpenNotebook");
    ASSERT_TRUE(Shown("Canvas/Notebook"));
    EXPECT_EQ(TextOf("Canvas/Notebook/Column/Book/PageFront/Index"), "1/2");
    EXPECT_EQ(TextOf("Canvas/Notebook/Column/Book/PageFront/Title"), "Lunes");
    // The target is a point near the left edge of the screen instead of a named object.
    ASSERT_TRUE(Do("drag Canvas/Notebook/Column/Book/PageFront to 30 960 0.3")["ok"].get<bool>());
    app->Step(3);
    EXPECT_EQ(TextOf("Canvas/Notebook/Column/Book/PageFront/Title"), "Martes") << "dragged to the left: the next page";
    Tap("Canvas/Notebook/Column/Close");
    EXPECT_FALSE(Shown("Canvas/Notebook"));
}

// A fake desktop opener: a script that appends the address it gets to a file.
struct RecordingOpener {
    explicit RecordingOpener(const std::filesystem::path& folder) : script(folder / "opener"), record(folder / "opened") {
        std::ofstream out(script);
        // The address is passed to printf as an argument and not as the format, because it
        // contains sequences such as %20 that printf would otherwise interpret. Appending keeps
        // earlier addresses, so the order of opening can be checked.
        out << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
        // Closed before it is ever run, so the shell finds the complete script.
        out.close();
        chmod(script.c_str(), 0700);
        platform::Config::Instance().Set("urlOpener.command", script.string());
    }
    // The setting belongs to the process-wide configuration. Left in place, it would send later
    // tests to a script in this test's temporary folder.
    ~RecordingOpener() { platform::Config::Instance().Unset("urlOpener.command"); }
    // Before the first address is recorded the file does not exist, and the result is an empty
    // string, so polling can start at once.
    std::string Opened() const {
        std::ifstream in(record);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path script, record;
};

TEST_F(DiaryJourney, ContactsAreFilledInTheFormAndOpenAChatAndTheHelplinesTheDialler) {
    RecordingOpener opener(temp.Path());
    StartApp(halden::scenes::Contacts);
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/Page/Contacts/Contact1"); }));
    // With no numbers stored the first button is still there, and tapping it explains why nothing
    // opens.
    Tap("Canvas/Page/Contacts/Contact1");
    EXPECT_EQ(TextOf("Canvas/Page/Error"), "No hay números inscritos");

    Tap("Canvas/Page/Edit");
    ASSERT_TRUE(Shown("Canvas/Form"));
    // Nine digits, one too few: Enter below must report it and keep the form open.
    ASSERT_TRUE(Do("type Canvas/Form/Number1 300123456")["ok"].get<bool>());
    // The list keeps three places, with empty strings for the numbers not filled in.
    EXPECT_EQ(Stored(DataSaver::Numbers), R"({"textMessage":"","numbers":["300123456","",""]})") << "stored while typing";
    ASSERT_TRUE(Do("key enter")["ok"].get<bool>());
    EXPECT_EQ(TextOf("Canvas/Form/Error"), "Al número le faltan cifras");
    // Typing adds to what the field holds, so 300123456 becomes the ten digits 3001234567 seen in
    // the address below.
    ASSERT_TRUE(Do("type Canvas/Form/Number1 7")["ok"].get<bool>());
    ASSERT_TRUE(Do("type Canvas/Form/Message nos vemos & hablamos")["ok"].get<bool>());
    Tap("Canvas/Form/Done");
    EXPECT_FALSE(Shown("Canvas/Form"));
    EXPECT_TRUE(Shown("Canvas/Page/Contacts/Contact1"));
    EXPECT_FALSE(Shown("Canvas/Page/Contacts/Contact2")) << "only filled numbers have a button";

    Tap("Canvas/Page/Contacts/Contact1");
    // Each address starts an opener process of its own: the next tap waits for the first one's
    // record, so the two cannot race to write the file.
    ASSERT_TRUE(StepUntil([&] { return opener.Opened().find("whatsapp") != std::string::npos; }));
    Tap("Canvas/Page/Helplines/Emergency");
    ASSERT_TRUE(StepUntil([&] { return opener.Opened().find("tel://123") != std::string::npos; }));
    // The chat address puts 57 before the ten digits and encodes the message. The ampersand has to
    // become %26, or it would end the text and begin another parameter.
    EXPECT_EQ(opener.Opened(), "https://api.whatsapp.com/send?phone=573001234567&text=nos%20vemos%20%26%20hablamos\ntel://123\n");

    Tap("Canvas/Back");
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == halden::scenes::Menu; }));
}

TEST_F(DiaryJourney, AHelplineThatCannotBeDialledShowsTheNumberToDialByHand) {
    platform::Config::Instance().Set("urlOpener.command", "false");  // an opener that always fails
    // A failed ASSERT returns from the test early; the destructor removes the setting on that path
    // too.
    struct Restore {
        ~Restore() { platform::Config::Instance().Unset("urlOpener.command"); }
    } restore;
    StartApp(halden::scenes::Contacts);
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/Page/Helplines/Emergency"); }));
    Tap("Canvas/Page/Helplines/Emergency");
    // The opener runs as a process of its own, so its failure is known only some steps after the
    // tap and the message is polled for.
    EXPECT_TRUE(StepUntil([] { return TextOf("Canvas/Page/Error") == "No se pudo abrir el marcador. Marca el 123 desde tu teléfono."; }));
}

} // namespace
} // namespace journey
