/*
 * Keeps a chosen index into the options, mirrors it in the caption and builds the pop-up list on
 * demand. Show creates the blocker and the list under the canvas, and BuildItem wires each row's
 * button to Choose, which sets the value and then calls Hide. Both objects are tracked through Ref
 * members, and the list reference alone decides whether the dropdown counts as open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace engine {

void Dropdown::Set(int index, bool notify) {
    // With three options an index of 7 becomes 2 and -1 becomes 0.
    int next = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    // Choosing the current value again raises no event, but the caption is still refreshed because
    // the option's text or picture may have changed.
    if (next == value_) {
        RefreshShownValue();
        return;
    }
    value_ = next;
    RefreshShownValue();
    // Runs last, so listeners already find the new value and caption in place.
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // The value returns to 0 without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The options are public and can shrink without value_ following; an index outside them shows
    // an empty caption.
    const OptionData* chosen = value_ >= 0 && value_ < int(options.size()) ? &options[size_t(value_)] : nullptr;
    if (Text* t = captionText.Get()) t->text = chosen ? chosen->text : "";
    if (Image* i = captionImage.Get()) {
        i->sprite = chosen ? chosen->image : nullptr;
        // An Image without a sprite still draws its plain colour, so it is switched off when there
        // is no picture.
        i->SetEnabled(chosen && chosen->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    // The list and blocker are children of the canvas, not of the dropdown, so they would stay on
    // screen if they were not removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Choose(int index) {
    // Listeners of onValueChanged run while the list still counts as open; it closes afterwards,
    // also when the value did not change.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    if (Object* l = list_.Get()) Object::Destroy(l);
    if (Object* b = blocker_.Get()) Object::Destroy(b);
    // Resetting the references makes IsExpanded false at once, whenever the objects themselves go
    // away. Calling Hide on a closed dropdown does nothing.
    list_.Reset();
    blocker_.Reset();
}

Object* Dropdown::BuildItem(Object* content, int index) {
    // The index must be valid; Show passes only indices from its loop over the options.
    const OptionData& option = options[size_t(index)];
    const std::string name = "Item " + std::to_string(index) + ": " + option.text;
    Object* item = nullptr;
    if (RectTransform* tmpl = itemTemplate.Get()) {
        item = Object::Instantiate(tmpl->GetObject(), content);
        item->name = name;
        // The template is kept hidden, so its copy has to be activated.
        item->SetActive(true);
        if (Text* label = item->GetComponentInChildren<Text>()) label->text = option.text;
        for (Image* img : item->GetComponentsInChildren<Image>())
            if (img->GetObject()->name == "Item Image") {
                img->sprite = option.image;
                img->SetEnabled(option.image != nullptr);
            }
    } else {
        item = Object::CreateUI(name, content);
        // Gives the row its height in the content's vertical layout, and through that the
        // scrollable length.
        item->AddComponent<LayoutElement>()->preferredHeight = listStyle.itemHeight;
        auto* background = item->AddComponent<Image>();
        background->color = index == value_ ? listStyle.chosenItemColor : listStyle.itemColor;
        auto* button = item->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(background);
        float textLeft = listStyle.textPadding;
        if (option.image) {
            Object* picture = Object::CreateUI("Item Image", item);
            RectTransform* rt = picture->GetRectTransform();
            rt->anchorMin = {0, 0.5f};
            rt->anchorMax = {0, 0.5f};
            rt->pivot = {0, 0.5f};
            rt->anchoredPosition = {listStyle.textPadding, 0};
            rt->sizeDelta = {listStyle.itemHeight * 0.7f, listStyle.itemHeight * 0.7f};
            auto* img = picture->AddComponent<Image>();
            img->sprite = option.image;
            img->preserveAspect = true;
            // Leaves the hit to the row's background, the graphic that the button tints.
            img->raycastTarget = false;
            // With the default style the text starts at 32 + 84 + 16 = 132 instead of 32.
            textLeft += listStyle.itemHeight * 0.7f + listStyle.textPadding / 2;
        }
        Object* labelObject = Object::CreateUI("Item Label", item);
        RectTransform* rt = labelObject->GetRectTransform();
        rt->StretchToParent();
        rt->SetOffsetMin({textLeft, 0});
        rt->SetOffsetMax({-listStyle.textPadding, 0});
        auto* label = labelObject->AddComponent<Text>();
        label->text = option.text;
        label->fontSize = listStyle.fontSize;
        label->color = listStyle.textColor;
        label->alignment = TextAnchor::MiddleLeft;
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        label->raycastTarget = false;
    }
    // The listener holds a Ref and its own copy of the index, so a tap that arrives after the
    // dropdown is gone does nothing. The Button is looked up on the item itself, so a template
    // needs it on its root object.
    if (Button* b = item->GetComponent<Button>())
        b->onClick.AddListener([self = Ref<Dropdown>(this), index] {
            if (Dropdown* d = self.Get()) d->Choose(index);
        });
    return item;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    Canvas* canvas = Canvas::Of(GetObject());
    if (!canvas) return;
    Object* canvasObject = canvas->GetObject();
    RectTransform* canvasRect = canvasObject->GetRectTransform();

    // A clear layer over the canvas: a tap that misses the list lands on it and closes the list.
    Object* blocker = Object::CreateUI("Blocker", canvasObject);
    blocker->GetRectTransform()->StretchToParent();
    // Invisible, but the hit test works on graphics, so the layer needs one to catch taps. It is
    // created before the list and therefore lies beneath it.
    blocker->AddComponent<Image>()->color = Color::Clear();
    auto* close = blocker->AddComponent<Button>();
    close->transition = Selectable::Transition::None;
    close->onClick.AddListener([self = Ref<Dropdown>(this)] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    blocker_ = Ref<Object>(blocker);

    // Where the dropdown is, in the canvas's units.
    Vector3 corners[4];
    GetRectTransform()->GetWorldCorners(corners);
    // World corners are pixels; the canvas's inverse transform turns them into its own units.
    // Corner 0 is the lower left, 1 the upper left and 3 the lower right.
    Vector3 lowerLeft = canvasRect->InverseTransformPoint(corners[0]);
    Vector3 upperLeft = canvasRect->InverseTransformPoint(corners[1]);
    Vector3 lowerRight = canvasRect->InverseTransformPoint(corners[3]);
    // Eight options with at most five visible rows of 120 give a height of 600; the others are
    // reached by scrolling. At least one row is shown even if the limit is 0 or less.
    const int visible = std::min(int(options.size()), std::max(1, listStyle.maxVisibleItems));
    const float height = float(visible) * listStyle.itemHeight;

    Object* list = Object::CreateUI("Dropdown List", canvasObject);
    RectTransform* lr = list->GetRectTransform();
    // Anchored to the canvas's bottom-left corner, which is also its pivot, so canvas-local
    // coordinates serve directly as anchored positions.
    lr->anchorMin = lr->anchorMax = {0, 0};
    // For a height of 600, a lower edge at 700 leaves room and the list hangs from it by its top.
    // At 500 it would end at -100, so it stands on the dropdown's upper edge instead.
    const bool below = lowerLeft.y - height >= 0;
    lr->pivot = below ? Vector2{0, 1} : Vector2{0, 0};
    lr->anchoredPosition = below ? Vector2{lowerLeft.x, lowerLeft.y} : Vector2{upperLeft.x, upperLeft.y};
    lr->sizeDelta = {lowerRight.x - lowerLeft.x, height};
    list->AddComponent<Image>()->color = listStyle.listColor;
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    list_ = Ref<Object>(list);

    Object* viewport = Object::CreateUI("Viewport", list);
    viewport->GetRectTransform()->StretchToParent();
    viewport->AddComponent<RectMask2D>();
    Object* content = Object::CreateUI("Content", viewport);
    RectTransform* cr = content->GetRectTransform();
    // Spans the viewport's width and is pinned to its top edge, so the content grows downwards
    // when the fitter sets its height.
    cr->anchorMin = {0, 1};
    cr->anchorMax = {1, 1};
    cr->pivot = {0.5f, 1};
    cr->sizeDelta = {0, 0};
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    // Rows keep their preferred height instead of being stretched when there is spare space.
    column->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = Ref<RectTransform>(viewport->GetRectTransform());
    scroll->content = Ref<RectTransform>(cr);

    for (int i = 0; i < int(options.size()); ++i) BuildItem(content, i);
}

} // namespace engine
