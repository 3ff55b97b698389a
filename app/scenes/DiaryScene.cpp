/*
 * Builds the diary screen as a tree of UI objects, then joins the parts with references and click
 * listeners. The canvas carries the NotesHandler, which is given the notepad, the list's content,
 * the card template and the empty-list prompt; the save and remove buttons call straight into it,
 * and the notebook view holds a reference to it. The notepad, the notebook and the help start
 * hidden and are switched on and off as whole objects. Creation order matters, since later
 * siblings are drawn over earlier ones and the handler must exist before the notebook can point to
 * it.
 */
#include "app/scenes/DiaryScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "diary/Diary.h"
#include "diary/Note.h"
#include "diary/NotebookViewHandler.h"
#include "diary/Notepad.h"
#include "diary/NotesHandler.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

constexpr Vector2 kCardSize{theme::contentWidth, 300};
// Space kept free above and below the list for the title and the new-note button. The title starts
// at 60 and is 128 high, so it ends at 188 and the list begins 42 below it.
constexpr float kListTop = 230, kListBottom = 250;

// The card every note is copied from: its date lines above a preview of its text.
Object* NoteTemplate(Object* canvas) {
    // The two labels hang from the card's upper left corner. The date takes 28 to 108 from the top
    // and the preview 122 to 282, which leaves 14 between them and 18 under the preview in a card
    // 300 high; a change to one height means moving the other.
    Image* card = ui::Card(canvas, "NoteTemplate", theme::surface, kCardSize);
    Object* o = card->GetObject();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = card;
    // The hover and press tints are mixed from the card's own colour, 6 and 15 percent of the way
    // to the primary colour, so they follow the theme when either colour changes.
    button->colors.highlightedColor = Color::Lerp(theme::surface, theme::primary, 0.06f);
    button->colors.pressedColor = Color::Lerp(theme::surface, theme::primary, 0.15f);
    Text* date = ui::Label(o, "Date", "", {.size = theme::fontSmall - 6, .color = theme::textMuted, .alignment = TextAnchor::UpperLeft});
    ui::Place(date->GetObject(), {0, 1}, {0, 1}, {theme::margin, -28}, {kCardSize.x - 2 * theme::margin, 80});
    Text* preview = ui::Label(o, "Preview", "", {.size = theme::fontBody - 4, .color = theme::text, .alignment = TextAnchor::UpperLeft});
    ui::Place(preview->GetObject(), {0, 1}, {0, 1}, {theme::margin, -122}, {kCardSize.x - 2 * theme::margin, 160});
    auto* note = o->AddComponent<Note>();
    note->txtDate = Ref<Text>(date);
    note->txtNote = Ref<Text>(preview);
    note->maxCharsInNotePreview = 70;
    // The template is switched off so that it does not show on the canvas as a note of its own;
    // NotesHandler receives it as its prefab.
    o->SetActive(false);
    return o;
}

// The scrolling list; returns its content, the column the cards are added to.
RectTransform* NotesList(Object* canvas, Object** prompt) {
    Object* content = ui::ScrollColumn(canvas, "List", kListBottom, kListTop, {.top = 12});
    // ScrollColumn hands back the innermost object, so the list itself is two parents up. The
    // prompt is hung there, outside the moving content, so it neither scrolls nor takes a place
    // among the cards.
    Object* list = content->Parent()->Parent();

    *prompt = ui::AsColumn(ui::Panel(list, "NoNotes"), {.top = 260});
    ui::Picture(*prompt, "Icon", Assets::Emoji("📝"), {220, 220});
    ui::Label(*prompt, "Text", Content::Text("diary.noNotes"), {.size = theme::fontBody, .color = theme::textMuted, .box = {860, 200}});
    return content->GetRectTransform();
}

// Builds the hidden editor and hands its three buttons back through the pointer arguments, because
// their listeners need the NotesHandler, which is created only after this returns. The caller must
// pass valid addresses, as each is written to without a test. Save and remove are also given to
// the Notepad itself, while close is only returned.
Notepad* NotepadPanel(Object* canvas, Button** save, Button** remove, Button** close) {
    Object* panel = ui::AsColumn(ui::Panel(canvas, "Notepad", ui::Visibility::Hidden), {.top = 220});
    panel->AddComponent<Image>()->color = theme::background;
    ui::Label(panel, "Heading", Content::Text("diary.notepad.heading"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 90}});
    Text* date = ui::Label(panel, "Date", "", {.size = theme::fontSmall - 6, .color = theme::textMuted, .alignment = TextAnchor::MiddleLeft,
                                               .box = {theme::contentWidth, 90}});
    InputField* title = ui::Field(panel, "Title", {.placeholder = Content::Text("diary.notepad.title"), .characterLimit = 80,
                                                  .size = {theme::contentWidth, 130}});
    InputField* location = ui::Field(panel, "Location", {.placeholder = Content::Text("diary.notepad.location"), .characterLimit = 80,
                                                        .size = {theme::contentWidth, 130}});
    InputField* text = ui::Field(panel, "Text", {.placeholder = Content::Text("diary.notepad.note"), .characterLimit = 5000,
                                                 .alignment = TextAnchor::UpperLeft, .size = {theme::contentWidth, 760}});
    // Return starts a new line here instead of ending the entry, and the wrapping set below keeps
    // a long line inside the field's width.
    text->lineType = InputField::LineType::MultiLineNewline;
    if (Text* t = text->textComponent.Get()) t->horizontalOverflow = HorizontalWrapMode::Wrap;
    ui::Gap(panel, 40);
    Object* buttons = ui::Row(panel, "Buttons", {theme::contentWidth, theme::buttonHeight});
    *save = ui::Button(buttons, "Save", Content::Text("diary.notepad.save"), ui::ButtonStyle::Primary, {468, theme::buttonHeight});
    *remove = ui::Button(buttons, "Remove", Content::Text("diary.notepad.remove"), ui::ButtonStyle::Danger, {468, theme::buttonHeight});
    *close = ui::Button(panel, "Close", Content::Text("diary.notepad.close"), ui::ButtonStyle::Quiet, {theme::contentWidth, theme::buttonHeight});

    auto* notepad = panel->AddComponent<Notepad>();
    notepad->btnSave = Ref<Button>(*save);
    notepad->btnRemove = Ref<Button>(*remove);
    notepad->inputNote = Ref<InputField>(text);
    notepad->inputLocation = Ref<InputField>(location);
    notepad->inputTitle = Ref<InputField>(title);
    notepad->txtDate = Ref<Text>(date);
    return notepad;
}

// One page of the notebook: its number, title, place, date and text.
NotebookPage Page(Object* parent, const std::string& name, Vector2 size) {
    Image* page = ui::Card(parent, name, Color::White(), size);
    // Turned about its left edge, the notebook's spine.
    ui::Place(page->GetObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, size);
    // The parts have to fit the page by hand. With a page 1120 high, the 50 at the top, the labels
    // of 60, 80, 56 and 50 and four gaps of 16 come to 360; the body gets 1120 - 380 = 740 and
    // ends at 1100, with 20 to spare.
    Object* column = ui::AsColumn(page->GetObject(), {.top = 50, .spacing = 16});
    NotebookPage p;
    p.page = Ref<Image>(page);
    const float w = size.x - 120;
    p.index = Ref<Text>(ui::Label(column, "Index", "", {.size = theme::fontSmall, .color = theme::textMuted, .alignment = TextAnchor::MiddleRight, .box = {w, 60}}));
    p.title = Ref<Text>(ui::Label(column, "Title", "", {.size = theme::fontHeading - 8, .color = theme::primaryDark, .bold = true,
                                                       .alignment = TextAnchor::MiddleLeft, .minSize = theme::fontSmall, .box = {w, 80}}));
    p.place = Ref<Text>(ui::Label(column, "Place", "", {.size = theme::fontSmall, .color = theme::accent, .bold = true, .alignment = TextAnchor::MiddleLeft, .box = {w, 56}}));
    p.date = Ref<Text>(ui::Label(column, "Date", "", {.size = theme::fontSmall - 8, .color = theme::textMuted, .alignment = TextAnchor::MiddleLeft, .box = {w, 50}}));
    Text* body = ui::Label(column, "Body", "", {.size = theme::fontBody - 4, .color = theme::text, .alignment = TextAnchor::UpperLeft, .box = {w, size.y - 380}});
    // The notepad takes up to 5000 characters, which can be more than a page has room for, so the
    // rest is cut off instead of running over the page's lower edge.
    body->verticalOverflow = VerticalWrapMode::Truncate;
    p.body = Ref<Text>(body);
    return p;
}

Object* NotebookPanel(Object* canvas, NotesHandler* handler, Button** close) {
    Object* panel = ui::Panel(canvas, "Notebook", ui::Visibility::Hidden);
    panel->AddComponent<Image>()->color = Color::Lerp(theme::background, theme::primary, 0.18f);
    Object* column = ui::Column(panel, "Column", {.top = 220});
    ui::Label(column, "Heading", Content::Text("diary.notebook.heading"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 90}});
    ui::Label(column, "Hint", Content::Text("diary.notebook.hint"), {.size = theme::fontSmall, .color = theme::text, .box = {theme::contentWidth, 150}});
    const Vector2 pageSize{theme::contentWidth - 40, 1120};
    Object* book = Object::CreateUI("Book", column);
    // The pages hang from the left edge of this object, so it needs the size of a page; the view
    // also gets it as its page area.
    book->GetRectTransform()->sizeDelta = pageSize;
    // Both pages have the same place and size. The back one is created first, so the front one
    // covers it while they lie flat.
    NotebookPage back = Page(book, "PageBack", pageSize);
    NotebookPage front = Page(book, "PageFront", pageSize);
    ui::Gap(column, 40);
    *close = ui::Button(column, "Close", Content::Text("diary.notebook.close"), ui::ButtonStyle::Secondary);

    auto* view = panel->AddComponent<NotebookViewHandler>();
    view->pageBack = back;
    view->pageFront = front;
    view->handlerNotes = Ref<NotesHandler>(handler);
    view->pageArea = Ref<RectTransform>(book->GetRectTransform());
    view->offset = 0.4f;
    view->passingPageColor = Color::FromRgb(0xC9D3EA);
    return panel;
}

} // namespace

void BuildDiaryScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    Text* title = ui::Label(canvas, "Title", Content::Text("diary.title"), {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true});
    ui::PlaceTop(title->GetObject(), 60, {640, 128});

    Object* prompt = nullptr;
    RectTransform* content = NotesList(canvas, &prompt);
    Object* cardTemplate = NoteTemplate(canvas);
    Button* newNote = ui::Button(canvas, "NewNote", Content::Text("diary.newNote"));
    ui::PlaceBottom(newNote->GetObject(), 70, theme::buttonSize);

    // The notebook's button lies under the panels; the back arrow (built last) above them.
    Button* openNotebook = ui::IconButton(canvas, "OpenNotebook", Assets::Emoji("📖"), theme::surface);
    ui::Place(openNotebook->GetObject(), {1, 1}, {1, 1}, {-theme::margin, -theme::margin}, theme::iconButtonSize);

    Button *save = nullptr, *remove = nullptr, *closeNotepad = nullptr;
    Notepad* notepad = NotepadPanel(canvas, &save, &remove, &closeNotepad);

    // The list sits on the canvas, so it is there from the first frame to build the cards.
    auto* handler = canvas->AddComponent<NotesHandler>();
    handler->notepad = Ref<Notepad>(notepad);
    handler->content = Ref<RectTransform>(content);
    handler->notePrefab = Ref<Object>(cardTemplate);
    handler->promptThereIsNoNotes = Ref<Object>(prompt);

    Button* closeNotebook = nullptr;
    Object* notebook = NotebookPanel(canvas, handler, &closeNotebook);

    // ---- help, while nothing is saved ----
    Object* help = ui::AsColumn(ui::Panel(canvas, "Help", ui::Visibility::Hidden), {.top = 300});
    // Without this Image the panel would be see-through and the list would show behind the help
    // text.
    help->AddComponent<Image>()->color = theme::background;
    ui::Picture(help, "Picture", Assets::Emoji("📔"), {320, 320});
    ui::Gap(help, 80);
    ui::Label(help, "Title", Content::Text("diary.help.title"), {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 130}});
    ui::Gap(help, 40);
    ui::Label(help, "Text", Content::Text("diary.help.text"), {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {900, 560}});
    ui::Gap(help, 80);
    Button* closeHelp = ui::Button(help, "Close", Content::Text("diary.help.close"));

    // ---- top bar ----
    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);

    auto* diary = canvas->AddComponent<Diary>();
    diary->panelHelp = Ref<Object>(help);

    // ---- wiring ----
    // The back key and the arrow close the notepad, the notebook or the help first.
    for (Object* panel : {notepad->GetObject(), notebook, help}) panel->AddComponent<BackClosable>();
    // With none of the three panels open, the same arrow leaves for the menu.
    ui::LeadsBackTo(back, scenes::Menu);
    // The listeners get their target as the argument and capture nothing, so none of them refers
    // to this function's locals, which are gone by the time a button is pressed.
    newNote->onClick.AddListener(notepad->GetObject(), [](Object& o) { o.SetActive(true); });
    save->onClick.AddListener(handler, &NotesHandler::SubmitNote);
    remove->onClick.AddListener(handler, &NotesHandler::RemoveNote);
    closeNotepad->onClick.AddListener(notepad->GetObject(), [](Object& o) { o.SetActive(false); });

    openNotebook->onClick.AddListener(notebook, [](Object& o) { o.SetActive(true); });
    closeNotebook->onClick.AddListener(notebook, [](Object& o) { o.SetActive(false); });
    closeHelp->onClick.AddListener(help, [](Object& o) { o.SetActive(false); });
}

} // namespace halden
