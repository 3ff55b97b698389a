#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TreeVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutInputs.h"

#include <set>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
int forcing = 0;
std::set<uint64_t> marked;  // instance ids of roots to write in full on the next pass

// The layout roots of the loaded scenes in tree order, kept while the tree is unchanged.
std::vector<Ref<RectTransform>> roots;
uint64_t rootsVersion = 0;
// Per root (instance id): its inputs after its last pass.
std::unordered_map<uint64_t, uint64_t> passedInputs;

template <class T, class Fn>
void ForEachLive(const Object* o, Fn&& fn) {
    for (auto& c : o->Components())
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsActiveAndEnabled()) fn(t);
}

template <class T>
bool HasLive(const Object* o) {
    for (auto& c : o->Components())
        if (ComponentCast<T>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

bool HasLayoutGroup(const Object* o) { return o && o->ActiveInHierarchy() && HasLive<ILayoutGroup>(o); }
bool HasController(const Object* o) { return o && o->ActiveInHierarchy() && HasLive<ILayoutController>(o); }

void CalculateInput(Object* o, int axis) {
    if (!o->ActiveInHierarchy() || !o->GetRectTransform()) return;
    if (!HasLive<ILayoutElement>(o) && !HasLayoutGroup(o)) return;
    o->ForEachChild([axis](Object* child) { CalculateInput(child, axis); });
    ForEachLive<ILayoutElement>(o, [axis](ILayoutElement* e) {
        if (axis == 0) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    });
}

void Control(Object* o, int axis) {
    if (!o->ActiveInHierarchy() || !o->GetRectTransform()) return;
    if (!HasLive<ILayoutController>(o)) return;
    auto apply = [axis](ILayoutController* c) {
        if (axis == 0) c->SetLayoutHorizontal();
        else c->SetLayoutVertical();
    };
    ForEachLive<ILayoutController>(o, [&](ILayoutController* c) {
        if (ComponentCast<ILayoutSelfController>(c)) apply(c);
    });
    ForEachLive<ILayoutController>(o, [&](ILayoutController* c) {
        if (!ComponentCast<ILayoutSelfController>(c)) apply(c);
    });
    o->ForEachChild([axis](Object* child) { Control(child, axis); });
}

// Everything of the active subtree under `o` that a pass over it may read: every rectangle's
// settings and every element's and controller's own settings.
void AddInputs(const Object* o, LayoutInputs& in) {
    if (!o->ActiveInHierarchy()) return;
    if (const RectTransform* rt = o->GetRectTransform()) {
        in.Add(rt->anchorMin);
        in.Add(rt->anchorMax);
        in.Add(rt->pivot);
        in.Add(rt->anchoredPosition);
        in.Add(rt->sizeDelta);
        const Vector3 scale = rt->localScale();
        in.Add(Vector2(scale.x, scale.y));
    }
    for (auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* e = ComponentCast<const ILayoutElement>(c.get())) e->AddLayoutInputs(in);
        else if (auto* l = ComponentCast<const ILayoutController>(c.get())) l->AddLayoutInputs(in);
    }
    in.Add(uint64_t(0x5c));  // closes the object, so that the tree's shape counts too
    o->ForEachChild([&in](const Object* child) { AddInputs(child, in); });
}

uint64_t InputsOf(const RectTransform& root) {
    LayoutInputs in;
    in.Add(TreeVersion::Current());
    // The root's own size comes from its parents; texts measure at the canvas scale.
    in.Add(root.rect().Size());
    const Canvas* canvas = Canvas::Of(root.GetObject());
    in.Add(canvas ? canvas->scaleFactor() : 1.0f);
    AddInputs(root.GetObject(), in);
    return in.Value();
}

void CollectRoots() {
    Engine* engine = Engine::Current();
    roots.clear();
    std::vector<Object*> objects;
    for (Scene* s : {engine->ActiveScene(), engine->PersistentScene()}) {
        if (!s) continue;
        for (Object* r : s->RootObjects()) r->CollectPreOrder(objects, false);
    }
    // Roots in tree order, so that an outer layout has sized a nested one before it runs.
    std::set<uint64_t> seen;
    for (Object* o : objects) {
        if (!o->GetRectTransform() || !HasController(o)) continue;
        RectTransform* root = LayoutRebuilder::LayoutRootOf(o->GetRectTransform());
        if (root && seen.insert(root->GetInstanceId()).second) roots.emplace_back(root);
    }
    std::erase_if(passedInputs, [&](const auto& entry) { return !seen.contains(entry.first); });
    rootsVersion = TreeVersion::Current();
}

struct ForceScope {
    explicit ForceScope(bool on) : on_(on) { forcing += on_; }
    ~ForceScope() { forcing -= on_; }
    bool on_;
};
} // namespace

bool LayoutRebuilder::IsForcing() { return forcing > 0; }

RectTransform* LayoutRebuilder::LayoutRootOf(RectTransform* rect) {
    if (!rect || !rect->GetObject()) return nullptr;
    Object* root = rect->GetObject();
    while (HasLayoutGroup(root->Parent())) root = root->Parent();
    if (root == rect->GetObject() && !HasController(root)) return nullptr;
    return root->GetRectTransform();
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
    Object* o = root->GetObject();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInput(o, axis);
        Control(o, axis);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    RectTransform* root = LayoutRootOf(rect);
    if (!root) return;
    ForceScope force(true);
    Rebuild(root);
    // Written from the inputs of this moment: the next pass compares with nothing.
    passedInputs.erase(root->GetInstanceId());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (RectTransform* root = LayoutRootOf(rect)) marked.insert(root->GetInstanceId());
}

void LayoutRebuilder::RebuildAll() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (rootsVersion != TreeVersion::Current()) CollectRoots();
    std::set<uint64_t> toForce;
    toForce.swap(marked);
    for (const Ref<RectTransform>& ref : roots) {
        RectTransform* root = ref.Get();
        if (!root) continue;
        const uint64_t id = root->GetInstanceId();
        const bool force = toForce.contains(id);
        // A pass that changed nothing it reads would change nothing again: while the inputs stay
        // as such a pass left them, the layout is left as it is. A pass that did change them (a
        // fitted size that moves a wrapped text) runs again next frame, until one changes nothing.
        const uint64_t before = InputsOf(*root);
        auto passed = passedInputs.find(id);
        if (!force && passed != passedInputs.end() && passed->second == before) continue;
        {
            ForceScope scope(force);
            Rebuild(root);
        }
        if (InputsOf(*root) == before) passedInputs[id] = before;
        else passedInputs.erase(id);
    }
}

} // namespace engine
