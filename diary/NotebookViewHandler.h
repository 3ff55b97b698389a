#pragma once
// NotebookViewHandler: the saved notes as the pages of a notebook, turned by dragging. The front
// page turns about its vertical axis (its pivot is the spine); the back page lies under it.
//
//   press on the right half   asks for the next page: the front page shows this page, the back
//                             page the next one; dragging left turns the front page up to 90°
//                             (edge-on); released there, the next page is the current one
//   press on the left half    asks for the previous page: the front page shows it, edge-on at
//                             first (90°); dragging right lays it flat (0°); released there, it
//                             is the current page
//   released before the end   the page turns back where it started in 0.6 s (ease InQuad)
//   at the first / last page  the press is ignored until the next press (inLimits)
//
// Only presses inside `pageArea` turn pages, so the notebook's own buttons stay buttons.
// Degrees per pixel of drag: `offset`. The page fades to passingPageColor while it turns.

#include "diary/NoteData.h"
#include "diary/NotesHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace halden {

struct NotebookPage {
    engine::Ref<engine::Image> page;
    engine::Ref<engine::Text> index, title, body, place, date;
};

class NotebookViewHandler : public engine::Component {
public:
    NotebookViewHandler() = default;
    NotebookViewHandler(const NotebookViewHandler&) = default;
    const char* TypeName() const override { return "NotebookViewHandler"; }

    engine::Ref<engine::Object> animatorPages;  // carried for the scene, not used here
    float offset = 0.4f;
    NotebookPage pageBack;
    NotebookPage pageFront;
    std::vector<NoteData> dataNotes;
    engine::Ref<NotesHandler> handlerNotes;
    engine::Ref<engine::RectTransform> pageArea;
    engine::Color passingPageColor = engine::Color::FromRgb(0xC9D3EA);
    int indexPage = 0;
    engine::Vector2 posInit{};
    engine::Vector2 currentBuffer{};
    float angle = 0;
    bool inLimits = false;

    // Listener of the list's onNoteCreated: one more page.
    void AddNotes(const NoteData& data);
    // Takes the list's notes as they are now (written, changed or deleted in this visit) and
    // shows the current page.
    void Refresh();
    // "n/total" for the page with index `pageIndex` (0-based), as the index texts show it.
    std::string IndexText(int pageNumber) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    enum class Turn { None, Previous, Next };
    void Press(engine::Vector2 at);
    void Drag(engine::Vector2 at);
    void Release();
    void ShowPage(NotebookPage& page, int noteIndex);
    void ShowResting();
    void SetFront(float rotation, float blend);
    float FrontRotation() const;

    Turn turn_ = Turn::None;
    engine::Color restingColor_ = engine::Color::White();
};

} // namespace halden
