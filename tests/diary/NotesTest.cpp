// The diary's cards and stored document, against the real settings store: the date lines, the
// preview, the stored form, the notepad's rules, the list's order and storage, unreadable texts
// kept aside, the help panel and the notebook's pages.

#include "core/DataSaver.h"
#include "diary/Diary.h"
#include "diary/LimiteCaracteres.h"
#include "diary/Note.h"
#include "diary/NotebookViewHandler.h"
#include "diary/Notepad.h"
#include "diary/NotesData.h"
#include "diary/NotesHandler.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/system/Clock.h"
#include "platform/system/ManualClock.h"
#include "tests/core/LocalDataFixture.h"

#include <gtest/gtest.h>

namespace halden {
namespace {

using namespace engine;
using platform::DateTime;

// The adjacent literals join into one JSON document. The second note has no title, which is
// allowed, and the empty dateModified marks notes that were never changed.
constexpr const char* kThreeNotes =
    R"({"notes":[{"title":"Uno","location":"Casa","note":"Primera nota","dateCreated":"Creado el 01/11/2026 a las 09:00:00 AM","dateModified":""},)"
    R"({"title":"","location":"Biblioteca","note":"Segunda nota","dateCreated":"Creado el 02/11/2026 a las 10:00:00 AM","dateModified":""},)"
    R"({"title":"Tres","location":"Parque","note":"Tercera nota","dateCreated":"Creado el 03/11/2026 a las 11:00:00 AM","dateModified":""}]})";

// This fixture has the same name as the component under test. Inside it a plain Diary means the
// fixture, so the component has to be written as halden::Diary.
class Diary : public testing::LocalDataFixture {
protected:
    // The clock is fixed at 28/10/2021 15:06:46 so that the date lines can be compared as whole
    // texts. SetInstance takes ownership and returns the clock used before. The raw pointer stays
    // behind for moving the time during a test.
    Diary() { previousClock = platform::Clock::SetInstance(std::unique_ptr<platform::Clock>(clock = new platform::ManualClock(DateTime(2021, 10, 28, 15, 6, 46)))); }
    // The earlier clock goes back in, or later tests would run on the fixed time.
    ~Diary() override { platform::Clock::SetInstance(std::move(previousClock)); }

    InputField* MakeField(Object* parent, const char* name) {
        Object* o = Object::CreateUI(name, parent);
        auto* f = o->AddComponent<InputField>();
        Object* t = Object::CreateUI("Text", o);
        f->textComponent = Ref<Text>(t->AddComponent<Text>());
        Object* p = Object::CreateUI("Placeholder", o);
        auto* placeholder = p->AddComponent<Text>();
        // The placeholder contains the field's name, so a test can tell that the original text has
        // come back after a card's place was shown there.
        placeholder->text = std::string("Lugar (") + name + ")";
        f->placeholder = Ref<Graphic>(placeholder);
        return f;
    }

    // The diary screen in small: the list with its scroll view and card template, the notepad,
    // the help panel and the notebook.
    void BuildScene() {
        // The diary is read from the store as the scene starts, so a test writes its stored text
        // first. Calling this again stands for a later visit: the store keeps its content and the
        // three component pointers are set to the new objects.
        harness.Load([this](Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            Object* list = Object::CreateUI("List", canvas);
            list->GetRectTransform()->sizeDelta = {900, 1000};
            list->AddComponent<ScrollRect>()->horizontal = false;
            Object* content = Object::CreateUI("Content", list);
            // The content starts with no height and the fitter sets it from the cards the layout
            // group stacks, so the list grows with the number of notes.
            content->GetRectTransform()->sizeDelta = {900, 0};
            content->AddComponent<VerticalLayoutGroup>();
            content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            Object* prompt = Object::CreateUI("NoNotes", canvas);
            Object* card = Object::CreateUI("Template", canvas);
            card->GetRectTransform()->sizeDelta = {900, 300};
            card->AddComponent<Image>();
            card->AddComponent<Button>();
            auto* note = card->AddComponent<Note>();
            note->txtDate = Ref<Text>(Object::CreateUI("Date", card)->AddComponent<Text>());
            note->txtNote = Ref<Text>(Object::CreateUI("Preview", card)->AddComponent<Text>());
            // The template is hidden and stays outside the list's content, so it is never shown as
            // a note itself.
            card->SetActive(false);

            Object* pad = Object::CreateUI("Notepad", canvas);
            notepad = pad->AddComponent<Notepad>();
            notepad->inputTitle = Ref<InputField>(MakeField(pad, "Title"));
            notepad->inputLocation = Ref<InputField>(MakeField(pad, "Location"));
            notepad->inputNote = Ref<InputField>(MakeField(pad, "Text"));
            notepad->btnSave = Ref<Button>(Object::CreateUI("Save", pad)->AddComponent<Button>());
            notepad->btnRemove = Ref<Button>(Object::CreateUI("Remove", pad)->AddComponent<Button>());
            notepad->txtDate = Ref<Text>(Object::CreateUI("Date", pad)->AddComponent<Text>());
            // The notepad starts closed. A test opens it empty by activating it, for a new note,
            // or through Edit with a card.
            pad->SetActive(false);

            // The handler sits on the canvas because it must go on working while the notepad is
            // hidden.
            handler = canvas->AddComponent<NotesHandler>();
            handler->notepad = Ref<Notepad>(notepad);
            handler->content = Ref<RectTransform>(content->GetRectTransform());
            handler->notePrefab = Ref<Object>(card);
            handler->promptThereIsNoNotes = Ref<Object>(prompt);

            Object* help = Object::CreateUI("Help", canvas);
            canvas->AddComponent<halden::Diary>()->panelHelp = Ref<Object>(help);

            Object* book = Object::CreateUI("Notebook", canvas);
            notebook = book->AddComponent<NotebookViewHandler>();
            notebook->handlerNotes = Ref<NotesHandler>(handler);
            // The notebook has two pages, and each needs its own image and index text.
            for (NotebookPage* page : {&notebook->pageBack, &notebook->pageFront}) {
                Object* o = Object::CreateUI("Page", book);
                page->page = Ref<Image>(o->AddComponent<Image>());
                page->index = Ref<Text>(Object::CreateUI("Index", o)->AddComponent<Text>());
            }
        });
        harness.Step(2);
    }

    std::vector<std::string> StoredTexts() {
        std::vector<std::string> out;
        // A text that can't be parsed gives an empty list here. value_or returns a new object, and
        // binding the loop to its notes member keeps that object alive until the loop ends.
        for (const NoteData& n : NotesData::Parse(Store().GetString(DataSaver::NotesKey, "")).value_or(NotesData{}).notes) out.push_back(n.note);
        return out;
    }

    void Write(const char* field, const std::string& text) {
        // The name is compared as a std::string, since comparing the raw pointers would not
        // compare the letters. A name other than "note" or "place" selects the title.
        InputField* f = field == std::string("note") ? notepad->inputNote.Get()
                        : field == std::string("place") ? notepad->inputLocation.Get()
                                                        : notepad->inputTitle.Get();
        f->SetText(text);
    }

    // The help panel is created in every scene built here, so a lookup by path that finds nothing
    // is taken to mean that it is hidden.
    bool HelpShown() { return Object::FindByName("Canvas/Help") != nullptr; }

    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::Clock> previousClock;
    Notepad* notepad = nullptr;
    NotesHandler* handler = nullptr;
    NotebookViewHandler* notebook = nullptr;
};

// A note gets its creation line once, on the first save. A later save with changes writes the
// second line and leaves the first alone. Hours use the 12-hour form, so 15:06:46 becomes 03:06:46
// PM.
TEST_F(Diary, ANewNoteGetsItsCreationLineAndAChangedOneItsChangeLine) {
    BuildScene();
    notepad->GetObject()->SetActive(true);
    Write("place", "Casa");
    Write("note", "Hoy fue un buen día");
    handler->SubmitNote();
    ASSERT_EQ(handler->Notes().size(), 1u);
    Note* card = handler->Notes()[0];
    EXPECT_EQ(card->CreatedDate(), "Creado el 28/10/2021 a las 03:06:46 PM");
    EXPECT_EQ(card->ModifiedDate(), "");
    // The card's text holds both lines with a break between them. As the change line is still
    // empty, the text ends in that break.
    EXPECT_EQ(card->txtDate.Get()->text, "Creado el 28/10/2021 a las 03:06:46 PM\n");

    // Moving the clock to the next day makes the two lines differ. The same card object is updated
    // in place, so the pointer taken above is still good after the save.
    clock->Set(DateTime(2021, 10, 29, 9, 5, 0));
    notepad->Edit(card);
    Write("note", "Hoy fue un día muy bueno");
    handler->SubmitNote();
    EXPECT_EQ(card->CreatedDate(), "Creado el 28/10/2021 a las 03:06:46 PM");
    EXPECT_EQ(card->ModifiedDate(), "Última vez modificado el 29/10/2021 a las 09:05:00 AM");
    EXPECT_EQ(Store().GetString(DataSaver::NotesKey, ""),
              R"({"notes":[{"title":"","location":"Casa","note":"Hoy fue un día muy bueno","dateCreated":"Creado el 28/10/2021 a las 03:06:46 PM",)"
              R"("dateModified":"Última vez modificado el 29/10/2021 a las 09:05:00 AM"}]})");
    EXPECT_FALSE(notepad->GetObject()->ActiveSelf()) << "saving hides the notepad";
}

// The limit counts characters, not bytes. A text of 70 or more is cut to 70, loses a trailing
// blank and gets three dots, so one of exactly 70 gets them too. With 69 letters, a blank and 30
// more letters, the cut ends on the blank and 69 letters remain before the dots. The ñ case would
// split a two-byte character if bytes were counted.
TEST(NotePreview, CutsAtSeventyCharactersWithoutATrailingBlank) {
    const std::string sixtyNine(69, 'a');
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"", ""},
        {sixtyNine, sixtyNine},                                  // shorter than the limit: whole
        {sixtyNine + "b", sixtyNine + "b..."},                   // exactly 70 characters: cut too
        {sixtyNine + " " + std::string(30, 'c'), sixtyNine + "..."},  // 100 characters, the 70th a blank
        {std::string(69, 'x') + "ñ" + "más", std::string(69, 'x') + "ñ..."},  // accents count as one character
    };
    for (const auto& c : cases) EXPECT_EQ(Note::Preview(c.text, 70), c.expected) << c.text;
}

// The members are written in a fixed order without spaces. An absent member reads as empty and
// "{}" is a valid diary without notes, but a single member of the wrong type makes the whole
// document unreadable instead of dropping one note.
TEST(NotesData, IsStoredAsOneCompactDocumentAndReadsMissingMembersAsEmpty) {
    NotesData data{{{"T", "L", "N \"citado\"", "Creado el x", ""}}};
    EXPECT_EQ(DataWrapper::ToJsonSimple(data),
              R"({"notes":[{"title":"T","location":"L","note":"N \"citado\"","dateCreated":"Creado el x","dateModified":""}]})");
    auto read = NotesData::Parse(R"({"notes":[{"note":"solo el texto"}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->notes.size(), 1u);
    EXPECT_EQ(read->notes[0], (NoteData{"", "", "solo el texto", "", ""}));
    EXPECT_TRUE(NotesData::Parse("{}"));
    for (const char* unreadable : {"no es json", "[1,2]", R"({"notes":"texto"})", R"({"notes":[3]})", R"({"notes":[{"note":5}]})"})
        EXPECT_FALSE(NotesData::Parse(unreadable)) << unreadable;
}

// The save button follows the fields as they change and needs both a text and a place that are
// more than blanks. The remove button stays off because no stored card is open.
TEST_F(Diary, ANewNoteNeedsItsTextAndPlaceButNoTitle) {
    BuildScene();
    notepad->GetObject()->SetActive(true);
    harness.Step();
    Write("note", "Sin lugar");
    EXPECT_FALSE(notepad->btnSave.Get()->interactable);
    EXPECT_FALSE(notepad->btnRemove.Get()->interactable);
    // SubmitNote checks the same needs itself, so calling it past the disabled button saves
    // nothing.
    handler->SubmitNote();
    EXPECT_TRUE(handler->Notes().empty()) << "a note without a place is not saved";
    Write("place", "   ");
    EXPECT_FALSE(notepad->btnSave.Get()->interactable) << "blanks are no place";
    Write("place", "Cafetería");
    EXPECT_TRUE(notepad->btnSave.Get()->interactable) << "the title is optional";
    Write("note", "   ");
    EXPECT_FALSE(notepad->btnSave.Get()->interactable) << "blanks are no text";
}

// The place of an existing note can't be changed. Edit leaves the field's own text empty, makes it
// read-only and shows the place as the placeholder.
TEST_F(Diary, OpeningACardShowsItsPlaceAsTheFieldsPlaceholderUntilTheNotepadCloses) {
    Store().SetString(DataSaver::NotesKey, kThreeNotes);
    BuildScene();
    Note* second = handler->Notes()[1];
    notepad->Edit(second);
    InputField* place = notepad->inputLocation.Get();
    // The field keeps its placeholder as a Graphic. The cast holds because MakeField put a Text
    // there.
    auto* placeholder = static_cast<Text*>(place->placeholder.Get());
    EXPECT_EQ(placeholder->text, "Biblioteca");
    EXPECT_TRUE(place->readOnly);
    EXPECT_EQ(place->text(), "");
    EXPECT_EQ(notepad->InputNote(), "Segunda nota");
    EXPECT_FALSE(notepad->btnSave.Get()->interactable) << "nothing changed yet";
    EXPECT_TRUE(notepad->btnRemove.Get()->interactable);

    // Hiding the notepad ends the edit: the placeholder gets its own text back, the field can be
    // written again and the note text is cleared. Otherwise the next new note would start with a
    // locked place.
    notepad->GetObject()->SetActive(false);
    EXPECT_EQ(placeholder->text, "Lugar (Location)");
    EXPECT_FALSE(place->readOnly);
    EXPECT_EQ(notepad->InputNote(), "");
    EXPECT_FALSE(notepad->IsNoteInEdition());
}

TEST_F(Diary, CardsKeepTheStoredOrderNewNotesLastAndTheNotebookCountsThePages) {
    Store().SetString(DataSaver::NotesKey, kThreeNotes);
    BuildScene();
    ASSERT_EQ(handler->Notes().size(), 3u);
    EXPECT_EQ(handler->Notes()[2]->NoteText(), "Tercera nota");
    // The page label counts from 1 while indexPage counts from 0, so the first of three notes
    // reads "1/3".
    EXPECT_EQ(notebook->pageFront.index.Get()->text, "1/3");
    EXPECT_FALSE(HelpShown());
    EXPECT_FALSE(Object::FindByName("Canvas/NoNotes"));

    notepad->GetObject()->SetActive(true);
    Write("place", "Aula");
    Write("note", "Cuarta nota");
    handler->SubmitNote();
    // A new note goes to the end, both in the list and in the stored document.
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"Primera nota", "Segunda nota", "Tercera nota", "Cuarta nota"}));
}

// RemoveNote acts on the card open in the notepad and does nothing without one.
TEST_F(Diary, SavingAnUnchangedNoteStoresTheListAgainAndDeletingNeedsAnOpenCard) {
    Store().SetString(DataSaver::NotesKey, kThreeNotes);
    BuildScene();
    handler->RemoveNote();  // no card open: nothing happens
    EXPECT_EQ(handler->Notes().size(), 3u);
    notepad->Edit(handler->Notes()[0]);
    handler->SubmitNote();
    // The parsed notes are compared, so this checks content and order, not the exact text. Saving
    // without a change must not add a change line either.
    EXPECT_EQ(NotesData::Parse(Store().GetString(DataSaver::NotesKey, ""))->notes, NotesData::Parse(kThreeNotes)->notes);
    EXPECT_EQ(handler->Notes()[0]->ModifiedDate(), "");
}

// After the last note is deleted the store holds a document with an empty list, not an empty text.
// That still counts as saved notes, so the help, which is for a diary with nothing saved, doesn't
// come back on the next visit. The prompt for an empty list does.
TEST_F(Diary, DeletingTheOnlyNoteStoresAnEmptyListAndTheHelpStaysHiddenNextTime) {
    BuildScene();
    EXPECT_TRUE(HelpShown()) << "nothing saved yet";
    EXPECT_TRUE(Object::FindByName("Canvas/NoNotes"));
    notepad->GetObject()->SetActive(true);
    Write("place", "Casa");
    Write("note", "La única");
    handler->SubmitNote();
    notepad->Edit(handler->Notes()[0]);
    handler->RemoveNote();
    harness.Step(2);
    EXPECT_TRUE(handler->Notes().empty());
    EXPECT_EQ(Store().GetString(DataSaver::NotesKey, ""), R"({"notes":[]})");
    EXPECT_TRUE(Object::FindByName("Canvas/NoNotes"));
    EXPECT_FALSE(notepad->GetObject()->ActiveSelf());

    BuildScene();  // the next visit
    EXPECT_FALSE(HelpShown());
}

// Unlike the document with an empty list, an empty text counts as nothing saved, so the help is
// shown.
TEST_F(Diary, AnEmptyStoredTextCountsAsNoNotes) {
    Store().SetString(DataSaver::NotesKey, "");
    BuildScene();
    EXPECT_TRUE(handler->Notes().empty());
    EXPECT_TRUE(HelpShown());
}

// The damaged text is copied to a second key when the scene starts, before a new note can replace
// the main entry. The diary then begins empty and stays usable.
TEST_F(Diary, AnUnreadableStoredDiaryIsKeptAsideAndNeverOverwritten) {
    const std::string damaged = R"({"notes":[{"title":"Mi nota","note":)";  // cut off in the middle
    Store().SetString(DataSaver::NotesKey, damaged);
    BuildScene();
    EXPECT_TRUE(handler->Notes().empty());
    EXPECT_TRUE(harness.Log().Contains("El diario guardado no se puede leer"));
    EXPECT_EQ(Store().GetString(DataSaver::NotesKeyUnreadable, ""), damaged);

    notepad->GetObject()->SetActive(true);
    Write("place", "Casa");
    Write("note", "Empiezo de nuevo");
    // This save writes a new document under the main key. The copy under the other key must stay
    // as it was.
    handler->SubmitNote();
    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"Empiezo de nuevo"});
    EXPECT_EQ(Store().GetString(DataSaver::NotesKeyUnreadable, ""), damaged);

    // A second damaged text does not take the place of the first.
    Store().SetString(DataSaver::NotesKey, "otra cosa");
    // The main key is unreadable once more but the first copy's place is taken, so this text goes
    // to the same key with "_2" added. Both damaged texts are kept.
    BuildScene();
    EXPECT_EQ(Store().GetString(DataSaver::NotesKeyUnreadable, ""), damaged);
    EXPECT_EQ(Store().GetString(DataSaver::NotesKeyUnreadable + "_2", ""), "otra cosa");
}

// A drag to the left from the right side turns forward, and one to the right from the left side
// turns back. The page follows the finger and the index changes only if the turn is completed,
// otherwise the page springs back.
TEST_F(Diary, TheNotebookTurnsToTheNextPageOnlyWhenTheDragReachesTheEnd) {
    Store().SetString(DataSaver::NotesKey, kThreeNotes);
    BuildScene();
    EXPECT_EQ(notebook->indexPage, 0);
    InputSimulator finger;
    // Press, move and release each get a frame of their own, so the notebook sees the drag in
    // between and not just its start and end.
    auto drag = [&](Vector2 from, Vector2 to) {
        finger.PointerDown(from);
        harness.Step();
        finger.PointerMove(to);
        harness.Step();
        finger.PointerUp(to);
        harness.Step(2);
    };
    // Starting points are fractions of the screen width, so they stay on the intended side at
    // other sizes. The drag lengths are fixed in pixels.
    const float w = float(Screen::width()), h = float(Screen::height());
    drag({w * 0.8f, h / 2}, {w * 0.8f - 100, h / 2});  // 40 degrees: springs back
    // The spring-back takes time, so the test lets a second pass before it checks the page and
    // starts the next drag.
    harness.RunFor(1);
    EXPECT_EQ(notebook->indexPage, 0);
    drag({w * 0.9f, h / 2}, {w * 0.9f - 300, h / 2});  // past 90 degrees: turned
    EXPECT_EQ(notebook->indexPage, 1);
    EXPECT_EQ(notebook->pageFront.index.Get()->text, "2/3");
    drag({w * 0.1f, h / 2}, {w * 0.1f + 200, h / 2});  // back to the first page
    EXPECT_EQ(notebook->indexPage, 0);
    drag({w * 0.1f, h / 2}, {w * 0.1f + 200, h / 2});  // there is none before it
    // Dragging back on the first page sets inLimits and leaves the index at 0, so it can't go
    // below the first note.
    EXPECT_TRUE(notebook->inLimits);
    EXPECT_EQ(notebook->indexPage, 0);
    finger.PointerDown({w * 0.9f, h / 2});  // a tap is no turn
    harness.Step();
    finger.PointerUp({w * 0.9f, h / 2});
    harness.RunFor(1);
    EXPECT_EQ(notebook->indexPage, 0);
}

// The field is cut to the limit of 5 characters, so "motivación" becomes "motiv". The Next button
// is off while the field is empty and comes on once there is text. No stored data is involved, so
// the test needs just an engine and not the fixture.
TEST(LimiteCaracteres, LimitsTheFieldAndAllowsNextOnlyWithText) {
    engine::testing::Harness harness;
    LimiteCaracteres* limit = nullptr;
    harness.Load([&](Scene&) {
        Object* o = Object::CreateUI("Form");
        auto* field = o->AddComponent<InputField>();
        Object* text = Object::CreateUI("Text", o);
        field->textComponent = Ref<Text>(text->AddComponent<Text>());
        limit = o->AddComponent<LimiteCaracteres>();
        limit->inputfieldLlenar = Ref<InputField>(field);
        limit->textInput = field->textComponent;
        limit->btnNext = Ref<Button>(Object::CreateUI("Next", o)->AddComponent<Button>());
        // The limit is set while the scene loads, before the component has run its first frame.
        limit->motivationLimit = 5;
    });
    harness.Step(2);
    InputField* field = limit->inputfieldLlenar.Get();
    EXPECT_FALSE(limit->btnNext.Get()->interactable);
    field->SetText("motivación");
    // The text and the button are checked after two frames, which gives the component time to
    // react to the change.
    harness.Step(2);
    EXPECT_EQ(field->text(), "motiv");
    EXPECT_TRUE(limit->btnNext.Get()->interactable);
}

} // namespace
} // namespace halden
