#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutElement.h"

#include <set>
#include <vector>

namespace engine {

namespace {
int forcing = 0;
std::set<uint64_t> marked;  // instance ids of roots to write in full on the next pass

template <class T>
std::vector<T*> Live(const Object* o) {
    std::vector<T*> out;
    for (auto& c : o->Components())
        if (auto* t = ComponentCast<T>(c.get()); t && c->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

bool HasLayoutGroup(const Object* o) { return o && o->ActiveInHierarchy() && !Live<ILayoutGroup>(o).empty(); }
bool HasController(const Object* o) { return o && o->ActiveInHierarchy() && !Live<ILayoutController>(o).empty(); }

void CalculateInput(Object* o, int axis) {
    if (!o->ActiveInHierarchy() || !o->GetRectTransform()) return;
    std::vector<ILayoutElement*> elements = Live<ILayoutElement>(o);
    if (elements.empty() && !HasLayoutGroup(o)) return;
    for (Object* child : o->Children()) CalculateInput(child, axis);
    for (ILayoutElement* e : elements) {
        if (axis == 0) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}

void Control(Object* o, int axis) {
    if (!o->ActiveInHierarchy() || !o->GetRectTransform()) return;
    std::vector<ILayoutController*> controllers = Live<ILayoutController>(o);
    if (controllers.empty()) return;
    auto apply = [axis](ILayoutController* c) {
        if (axis == 0) c->SetLayoutHorizontal();
        else c->SetLayoutVertical();
    };
    for (ILayoutController* c : controllers)
        if (ComponentCast<ILayoutSelfController>(c)) apply(c);
    for (ILayoutController* c : controllers)
        if (!ComponentCast<ILayoutSelfController>(c)) apply(c);
    for (Object* child : o->Children()) Control(child, axis);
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
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (RectTransform* root = LayoutRootOf(rect)) marked.insert(root->GetInstanceId());
}

void LayoutRebuilder::RebuildAll() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    std::vector<Object*> objects;
    for (Scene* s : {engine->ActiveScene(), engine->PersistentScene()}) {
        if (!s) continue;
        for (Object* r : s->RootObjects()) r->CollectPreOrder(objects, false);
    }
    // Roots in tree order, so that an outer layout has sized a nested one before it runs.
    std::vector<RectTransform*> roots;
    std::set<uint64_t> seen;
    for (Object* o : objects) {
        if (!o->GetRectTransform() || !HasController(o)) continue;
        RectTransform* root = LayoutRootOf(o->GetRectTransform());
        if (root && seen.insert(root->GetInstanceId()).second) roots.push_back(root);
    }
    std::set<uint64_t> toForce;
    toForce.swap(marked);
    for (RectTransform* root : roots) {
        ForceScope force(toForce.contains(root->GetInstanceId()));
        Rebuild(root);
    }
}

} // namespace engine
