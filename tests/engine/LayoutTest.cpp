/*
 * Checks where layout groups, grids and size fitters put their children, how big they make them,
 * and when they do so again. Scenes are built while the harness loads, a step lets the layout run,
 * and FromTopLeft turns the outcome into distances from the parent's top-left corner, so that
 * expected numbers can be worked out by hand. The later tests change something between frames. A
 * child moved by hand has to stay where it is until the layout itself changes, and a changed
 * layout has to come out as a forced rebuild would leave it.
 */
#include "UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;

namespace {

// A child's rectangle inside its parent, measured from the parent's top-left corner:
// x = left edge, y = top edge (downwards), then width and height.
Rect FromTopLeft(const Object* child) {
    // Local y grows upwards and the result grows downwards, hence the subtraction from the
    // parent's top edge. With the parent's yMax at 500, a child at y = 420 whose own yMax is 50
    // has its top at 470 and gives 500 - 470 = 30. The child must have a parent rectangle.
    const RectTransform* rt = child->GetRectTransform();
    Rect parent = rt->ParentRect()->rect();
    Vector3 lp = rt->localPosition();
    Rect r = rt->rect();
    return {lp.x + r.xMin() - parent.xMin(), parent.yMax() - (lp.y + r.yMax()), r.width, r.height};
}

// The tolerance of 0.01 lets thirds be written with three decimals, as in 306.667. A failed check
// does not stop the others, so a wrong rectangle reports every side that is off.
void ExpectRectNear(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what << " y";
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what << " width";
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what << " height";
}

// The size is stored in two places so that one child serves both kinds of group: the
// LayoutElement's preferred size is read when the group controls the size, sizeDelta counts when
// it does not.
Object* AddSizedChild(Object* parent, const std::string& name, Vector2 preferred) {
    Object* o = Object::CreateUI(name, parent);
    auto* e = o->AddComponent<LayoutElement>();
    e->preferredWidth = preferred.x;
    e->preferredHeight = preferred.y;
    // Without size control the group keeps this size.
    o->GetRectTransform()->sizeDelta = preferred;
    return o;
}

// expected has one rectangle per child, in sibling order and measured as FromTopLeft does.
struct GroupCase {
    const char* what;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    ChildAlignment alignment;
    Rect expected[3];
};

} // namespace

// The padding leaves 370 × 930. The children and two gaps take 100 + 50 + 150 + 10 = 310 of the
// height, so 620 is spare. Centring puts half of it above the first child, 30 + 310 = 340; lower
// alignment puts all of it there, 30 + 620 = 650. Expansion gives each child a third, 206.667, so
// the first becomes 306.667 high and the second starts at 30 + 306.667 + 5 = 341.667.
TEST(VerticalLayoutGroup, PlacesChildrenWithPaddingSpacingAlignmentAndSizeControl) {
    // A 400 × 1000 column, padding left 10, right 20, top 30, bottom 40, spacing 5; children
    // preferring 100 × 100, 200 × 50 and 50 × 150.
    const GroupCase cases[] = {
        {"preferred sizes, top left", true, true, false, false, ChildAlignment::UpperLeft,
         {{10, 30, 100, 100}, {10, 135, 200, 50}, {10, 190, 50, 150}}},
        {"preferred sizes, centred", true, true, false, false, ChildAlignment::MiddleCenter,
         {{145, 340, 100, 100}, {95, 445, 200, 50}, {170, 500, 50, 150}}},
        {"expanded to fill", true, true, true, true, ChildAlignment::UpperLeft,
         {{10, 30, 370, 306.667f}, {10, 341.667f, 370, 256.667f}, {10, 603.333f, 370, 356.667f}}},
        {"own sizes kept, top right", false, false, false, false, ChildAlignment::UpperRight,
         {{280, 30, 100, 100}, {180, 135, 200, 50}, {330, 190, 50, 150}}},
        {"own sizes kept, lower left", false, false, false, false, ChildAlignment::LowerLeft,
         {{10, 650, 100, 100}, {10, 755, 200, 50}, {10, 810, 50, 150}}},
    };
    for (const GroupCase& c : cases) {
        Harness h;
        Object* column = nullptr;
        h.Load([&](Scene&) {
            column = uitest::MakeRect("Column", uitest::MakeCanvas(), 0, 0, 400, 1000);
            auto* g = column->AddComponent<VerticalLayoutGroup>();
            g->padding = {.left = 10, .right = 20, .top = 30, .bottom = 40};
            g->spacing = 5;
            g->childControlWidth = c.controlWidth;
            g->childControlHeight = c.controlHeight;
            g->childForceExpandWidth = c.expandWidth;
            g->childForceExpandHeight = c.expandHeight;
            // Across the column the alignment works on each child alone: the first, 100 wide, is
            // centred at 10 + (370 - 100) / 2 = 145 and right-aligned at 400 - 20 - 100 = 280.
            g->childAlignment = c.alignment;
            AddSizedChild(column, "A", {100, 100});
            AddSizedChild(column, "B", {200, 50});
            AddSizedChild(column, "C", {50, 150});
        });
        h.Step();
        for (int i = 0; i < 3; ++i) ExpectRectNear(FromTopLeft(column->GetChild(i)), c.expected[i], std::string(c.what) + " child " + std::to_string(i));
    }
}

// Of the 980 units inside the padding, the preferred widths take 600 and the gaps 40. The
// remaining 340 are shared equally, 113.333 each, so A is 213.333 wide and B starts at 10 +
// 213.333 + 20 = 243.333.
TEST(HorizontalLayoutGroup, SharesTheSpaceLeftByFlexibleShares) {
    Harness h;
    Object* row = nullptr;
    h.Load([&](Scene&) {
        row = uitest::MakeRect("Row", uitest::MakeCanvas(), 0, 0, 1000, 300);
        auto* g = row->AddComponent<HorizontalLayoutGroup>();
        g->padding = {10, 10, 10, 10};
        g->spacing = 20;
        g->childForceExpandWidth = true;
        // Heights are not expanded, so each child keeps its own and is centred in the 280 units
        // inside the padding: A's top is at 10 + (280 - 50) / 2 = 125.
        g->childForceExpandHeight = false;
        g->childAlignment = ChildAlignment::MiddleLeft;
        AddSizedChild(row, "A", {100, 50});
        AddSizedChild(row, "B", {200, 60});
        AddSizedChild(row, "C", {300, 70});
    });
    h.Step();
    ExpectRectNear(FromTopLeft(row->GetChild(0)), {10, 125, 213.333f, 50}, "A");
    ExpectRectNear(FromTopLeft(row->GetChild(1)), {243.333f, 120, 313.333f, 60}, "B");
    ExpectRectNear(FromTopLeft(row->GetChild(2)), {576.667f, 115, 413.333f, 70}, "C");
}

TEST(HorizontalLayoutGroup, HiddenAndIgnoringChildrenTakeNoPlace) {
    Harness h;
    Object* row = nullptr;
    h.Load([&](Scene&) {
        row = uitest::MakeRect("Row", uitest::MakeCanvas(), 0, 0, 1000, 100);
        auto* g = row->AddComponent<HorizontalLayoutGroup>();
        g->childForceExpandWidth = false;
        g->spacing = 10;
        AddSizedChild(row, "A", {100, 100});
        AddSizedChild(row, "Hidden", {100, 100})->SetActive(false);
        AddSizedChild(row, "Free", {100, 100})->GetComponent<LayoutElement>()->ignoreLayout = true;
        AddSizedChild(row, "B", {100, 100});
    });
    // Set before the first layout runs, so a group that placed this child would overwrite the 777.
    row->FindChild("Free")->GetRectTransform()->anchoredPosition = {777, 0};
    h.Step();
    // Only A and one gap come before B, 100 + 10 = 110. A place kept for the hidden or the free
    // child would push it further right.
    EXPECT_NEAR(FromTopLeft(row->FindChild("B")).x, 110, 0.01f);
    EXPECT_EQ(row->FindChild("Free")->GetRectTransform()->anchoredPosition.x, 777);
}

// Seven cells in three columns make rows of 3, 3 and 1, so the seventh opens the third row. From
// the upper left that is y = 2 × (50 + 20) = 140. From the lower right both directions turn round:
// the first cell is at (220, 140) and the seventh at (220, 0).
TEST(GridLayoutGroup, FillsCellsRowByRowFromTheStartCorner) {
    struct Case {
        GridLayoutGroup::Corner corner;
        Rect first, last;
    };
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, {0, 0, 100, 50}, {0, 140, 100, 50}},
        {GridLayoutGroup::Corner::LowerRight, {220, 140, 100, 50}, {220, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        Harness h;
        Object* grid = nullptr;
        h.Load([&](Scene&) {
            // Exactly the size of the cells and gaps, 3 × 100 + 2 × 10 by 3 × 50 + 2 × 20, so no
            // space is left over that could shift them.
            grid = uitest::MakeRect("Grid", uitest::MakeCanvas(), 0, 0, 320, 190);
            auto* g = grid->AddComponent<GridLayoutGroup>();
            g->cellSize = {100, 50};
            g->spacing = {10, 20};
            g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            g->constraintCount = 3;
            g->startCorner = c.corner;
            for (int i = 0; i < 7; ++i) Object::CreateUI("Cell" + std::to_string(i), grid);
        });
        h.Step();
        ExpectRectNear(FromTopLeft(grid->GetChild(0)), c.first, "first cell");
        ExpectRectNear(FromTopLeft(grid->GetChild(6)), c.last, "seventh cell");
        ExpectRectNear(FromTopLeft(grid->GetChild(4)), {110, 70, 100, 50}, "fifth cell is in the middle either way");
    }
}

TEST(ContentSizeFitter, AListsContentGrowsWithItsRows) {
    Harness h;
    Object* content = nullptr;
    h.Load([&](Scene&) {
        // The height of 10 is a starting value that the fitter has to replace.
        content = uitest::MakeRect("Content", uitest::MakeCanvas(), 0, 0, 600, 10);
        RectTransform* rt = content->GetRectTransform();
        // The pivot at the top left keeps the top edge in place, so that the list grows downwards.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        auto* g = content->AddComponent<VerticalLayoutGroup>();
        g->spacing = 10;
        g->padding = {.top = 20, .bottom = 20};
        g->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 5; ++i) AddSizedChild(content, "Row" + std::to_string(i), {600, 100});
    });
    h.Step();
    EXPECT_NEAR(content->GetRectTransform()->rect().height, 40 + 5 * 100 + 4 * 10, 0.01f);
    // The destroyed row goes at the end of a frame, so a step is needed before the height can
    // drop. It falls from 580 to 470, one row of 100 and one gap of 10.
    Object::Destroy(content->GetChild(4));
    h.Step();
    EXPECT_NEAR(content->GetRectTransform()->rect().height, 40 + 4 * 100 + 3 * 10, 0.01f);
}

// Three columns need 3 × 100 + 2 × 10 = 320, and seven cells need three rows, 3 × 50 + 2 × 20 =
// 190. Padding of 5 on each side adds 10 both ways.
TEST(GridLayoutGroup, ReportsThePreferredSizeOfItsCells) {
    Harness h;
    Object* grid = nullptr;
    h.Load([&](Scene&) {
        // Far too small for the cells, so the final size can only come from what the grid reports
        // to the fitter.
        grid = uitest::MakeRect("Grid", uitest::MakeCanvas(), 0, 0, 10, 10);
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->cellSize = {100, 50};
        g->spacing = {10, 20};
        g->padding = {5, 5, 5, 5};
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g->constraintCount = 3;
        auto* f = grid->AddComponent<ContentSizeFitter>();
        f->horizontalFit = f->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 7; ++i) Object::CreateUI("Cell", grid);
    });
    h.Step();
    EXPECT_EQ(grid->GetRectTransform()->rect().Size(), (Vector2{10 + 320, 10 + 190}));
}

TEST(LayoutRebuilder, AForcedRebuildPlacesANewRowWithoutWaitingForAFrame) {
    Harness h;
    Object* content = nullptr;
    h.Load([&](Scene&) {
        content = uitest::MakeRect("Content", uitest::MakeCanvas(), 0, 0, 600, 1000);
        content->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
        AddSizedChild(content, "Row0", {600, 100});
    });
    h.Step();
    Object* row = AddSizedChild(content, "Row1", {600, 100});
    // No step follows, so the new row has to be placed inside this call. With no spacing set, it
    // starts right below the first one, at 100.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content->GetRectTransform());
    ExpectRectNear(FromTopLeft(row), {0, 100, 600, 100}, "the new row");
}

// Layout groups write positions when something they depend on changes, not in each frame;
// otherwise an animation that moves a child would be undone as it ran.
TEST(LayoutGroup, AMovedChildStaysUntilTheLayoutChangesAndIsPlacedAgainWhenItComesBack) {
    Harness h;
    Object* row = nullptr;
    Object* other = nullptr;
    h.Load([&](Scene&) {
        Object* canvas = uitest::MakeCanvas();
        row = uitest::MakeRect("Row", canvas, 0, 0, 1000, 100);
        row->AddComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
        AddSizedChild(row, "A", {100, 100});
        AddSizedChild(row, "B", {100, 100});
        other = uitest::MakeRect("Elsewhere", canvas, 0, 500, 100, 100);
    });
    h.Step();
    Object* b = row->FindChild("B");
    b->GetRectTransform()->anchoredPosition.y += 30;  // as a bounce tween would
    h.Step(3);
    // Moving up by 30 shows as -30 because FromTopLeft counts downwards.
    EXPECT_NEAR(FromTopLeft(b).y, -30, 0.01f) << "a moved child is not pulled back every frame";

    b->SetParent(other);
    // A frame passes while B is away, so the row is laid out without it and its return is a change
    // of its own.
    h.Step();
    b->SetParent(row);
    h.Step();
    ExpectRectNear(FromTopLeft(b), {100, 0, 100, 100}, "back home, placed again");

    b->GetRectTransform()->anchoredPosition.y += 30;
    // The change is in A, yet B must be written again too: it moves to 150 and loses its offset of
    // 30.
    row->FindChild("A")->GetComponent<LayoutElement>()->preferredWidth = 150;
    h.Step();
    ExpectRectNear(FromTopLeft(b), {150, 0, 100, 100}, "a change of the layout places it again");
}

TEST(GridLayoutGroup, AMovedCellStaysWhileTheGridIsUnchanged) {
    Harness h;
    Object* grid = nullptr;
    h.Load([&](Scene&) {
        // 300 units hold three cells of 100, so the fourth opens the second row at x = 0 and the
        // shift of 7 can be read directly.
        grid = uitest::MakeRect("Grid", uitest::MakeCanvas(), 0, 0, 300, 300);
        grid->AddComponent<GridLayoutGroup>()->cellSize = {100, 100};
        for (int i = 0; i < 4; ++i) Object::CreateUI("Cell", grid);
    });
    h.Step();
    grid->GetChild(3)->GetRectTransform()->anchoredPosition.x += 7;
    h.Step(2);
    EXPECT_NEAR(FromTopLeft(grid->GetChild(3)).x, 7, 0.01f);
    Object::CreateUI("Cell", grid);
    h.Step();
    EXPECT_NEAR(FromTopLeft(grid->GetChild(3)).x, 0, 0.01f) << "a new cell lays the grid out again";
}

TEST(ContentSizeFitter, ALabelFollowsItsTextAndAColumnStacksLabelsByTheirHeights) {
    Harness h;
    Text* label = nullptr;
    Object* column = nullptr;
    h.Load([&](Scene&) {
        Object* canvas = uitest::MakeCanvas();
        Object* o = uitest::MakeRect("Label", canvas, 0, 1500, 10, 10);
        label = o->AddComponent<Text>();
        label->text = "¿Qué tal?";
        // Without wrapping, the label asks for the whole width of its text, however narrow its
        // rectangle of 10 units is at the start.
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        auto* fit = o->AddComponent<ContentSizeFitter>();
        fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

        column = uitest::MakeRect("Chat", canvas, 0, 0, 600, 1000);
        auto* g = column->AddComponent<VerticalLayoutGroup>();
        g->childForceExpandHeight = false;
        // One line fits the column's 600 units and the other does not, so the labels differ in
        // height and a stack that assumed equal rows would fail.
        for (const char* line : {"Hola", "Una línea larga que no cabe en una sola línea del chat y se parte en varias"}) {
            Object* bubble = Object::CreateUI("Bubble", column);
            bubble->AddComponent<Text>()->text = line;
        }
    });
    h.Step();
    EXPECT_GT(label->preferredWidth(), 0);
    EXPECT_NEAR(label->GetRectTransform()->rect().width, label->preferredWidth(), 0.01f);
    EXPECT_NEAR(label->GetRectTransform()->rect().height, label->preferredHeight(), 0.01f);
    Text* first = column->GetChild(0)->GetComponent<Text>();
    Text* second = column->GetChild(1)->GetComponent<Text>();
    EXPECT_GT(second->preferredHeight(), 1.5f * first->preferredHeight()) << "the long line wraps in the column's width";
    // The group has no spacing or padding, so the second label starts where the first ends. The
    // height of a wrapped text depends on its width, so these numbers agree only if the width is
    // settled before the heights are used.
    EXPECT_NEAR(FromTopLeft(column->GetChild(1)).y, first->preferredHeight(), 0.01f);
    EXPECT_NEAR(FromTopLeft(column->GetChild(1)).height, second->preferredHeight(), 0.01f);
}

TEST(LayoutRebuilder, EveryChangeOfWhatALayoutReadsLaysItOutAgain) {
    // A settled column (a fixed row, a wrapped label, a grid of two cells) is changed between
    // frames; after the next frame every rectangle must be where a forced rebuild puts it, and
    // somewhere else than before the change.
    struct Parts {
        Object* column;
        VerticalLayoutGroup* group;
        LayoutElement* row;
        Text* label;
        GridLayoutGroup* grid;
        ContentSizeFitter* fit;
    };
    struct Case {
        const char* what;
        std::function<void(Parts&)> change;
    };
    // Each entry changes a field or makes a call on the parts and does not ask for a new layout;
    // the layout has to notice by itself. Something new that a layout reads needs an entry here.
    const Case cases[] = {
        {"a preferred height", [](Parts& p) { p.row->preferredHeight = 140; }},
        {"an element switched off", [](Parts& p) { p.row->SetEnabled(false); }},
        {"an element ignoring layout", [](Parts& p) { p.row->ignoreLayout = true; }},
        {"a text", [](Parts& p) { p.label->text += " y otra frase más que alarga la etiqueta hasta otra línea"; }},
        {"a font size", [](Parts& p) { p.label->fontSize = 60; }},
        {"a line spacing", [](Parts& p) { p.label->lineSpacing = 2; }},
        {"a padding", [](Parts& p) { p.group->padding.top = 25; }},
        {"a spacing", [](Parts& p) { p.group->spacing = 12; }},
        {"an alignment", [](Parts& p) { p.group->childAlignment = ChildAlignment::UpperRight; }},
        {"an expansion", [](Parts& p) { p.group->childForceExpandWidth = true; }},
        {"a cell size", [](Parts& p) { p.grid->cellSize = {120, 60}; }},
        {"a fitter's mode", [](Parts& p) { p.fit->verticalFit = ContentSizeFitter::FitMode::MinSize; }},
        {"the column's width", [](Parts& p) { p.column->GetRectTransform()->sizeDelta.x = 300; }},
        {"a child hidden", [](Parts& p) { p.row->GetObject()->SetActive(false); }},
        {"children reordered", [](Parts& p) { p.label->GetObject()->SetAsFirstSibling(); }},
        {"a child added", [](Parts& p) { AddSizedChild(p.column, "New", {50, 70})->SetAsFirstSibling(); }},
    };
    for (const Case& c : cases) {
        Harness h;
        Parts p{};
        h.Load([&](Scene&) {
            p.column = uitest::MakeRect("Column", uitest::MakeCanvas(), 0, 0, 500, 1000);
            p.group = p.column->AddComponent<VerticalLayoutGroup>();
            // Expansion is off at the start. Children that already filled the width would leave
            // the alignment case nothing to move and the expansion case nothing to switch on.
            p.group->childForceExpandHeight = false;
            p.group->childForceExpandWidth = false;
            p.fit = p.column->AddComponent<ContentSizeFitter>();
            p.fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            p.row = AddSizedChild(p.column, "Row", {200, 100})->GetComponent<LayoutElement>();
            Object* label = Object::CreateUI("Label", p.column);
            p.label = label->AddComponent<Text>();
            p.label->text = "Una frase que ocupa casi toda la columna";
            Object* cells = Object::CreateUI("Cells", p.column);
            p.grid = cells->AddComponent<GridLayoutGroup>();
            p.grid->cellSize = {100, 100};
            for (int i = 0; i < 2; ++i) Object::CreateUI("Cell", cells);
        });
        h.Step(3);
        // The column's own rectangle is included because a change such as the fitter's mode shows
        // in its height. The children are reached through p and not by sibling index, so
        // reordering them does not reorder the list. The child added by the last case is not in
        // it: it goes in first and shows by pushing the others down.
        auto places = [&] {
            std::vector<Rect> out{p.column->GetRectTransform()->rect()};
            for (Object* o : {p.row->GetObject(), p.label->GetObject(), p.grid->GetObject()}) out.push_back(FromTopLeft(o));
            for (Object* cell : p.grid->GetObject()->Children()) out.push_back(FromTopLeft(cell));
            return out;
        };
        const std::vector<Rect> before = places();
        c.change(p);
        h.Step();
        // Must be read before the forced rebuild, which would put right a layout that had missed
        // the change and hide the failure.
        const std::vector<Rect> after = places();
        LayoutRebuilder::ForceRebuildLayoutImmediate(p.column->GetRectTransform());
        const std::vector<Rect> forced = places();
        ASSERT_EQ(after.size(), forced.size());
        for (size_t i = 0; i < after.size(); ++i) ExpectRectNear(after[i], forced[i], std::string(c.what) + ", rectangle " + std::to_string(i));
        // A change that moved nothing would match the forced rebuild even if the layout had
        // ignored it, so each case must also prove that it has an effect.
        EXPECT_NE(before, forced) << c.what << ": the change moves something";
    }
}
