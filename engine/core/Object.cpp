/*
 * Builds, links, searches, copies and dismantles the object tree. A parent's child list or a
 * scene's root list owns each linked object, so moving one means taking its unique_ptr out of one
 * list and putting it into another. Just roots store their scene; descendants find it by walking
 * up. Changes of place end in UpdateActiveInHierarchy, which works out the effective active state
 * and runs the callbacks, so links and pose must be set before it. Callbacks can change the tree,
 * which is why loops that run them hold Refs or handles. Structural changes also bump TreeVersion.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/TreeVersion.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// The address of one instance is stored as a component's cloner_, which lets CloneTree copy it
// through the base class. T must be the component's exact type: the cast is unchecked, and a base
// type would slice the copy.
template <class T>
std::unique_ptr<Component> CloneAs(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
}

// For operations that cannot work without an engine. The searches ask Engine::Current()
// themselves, because for them no engine simply means no result.
Engine& CurrentEngine() {
    Engine* e = Engine::Current();
    assert(e && "no engine: create an Engine (or a test Harness) first");
    return *e;
}
} // namespace

// ---- construction ----

Object::Object(std::string n, TransformKind kind) : name(std::move(n)) {
    // The transform is attached before anything else and so stays at the front of components_,
    // where GetTransform expects it. Its cloner_ is set by hand because AttachComponent does not
    // set one.
    std::unique_ptr<Component> t;
    if (kind == TransformKind::Rect) {
        t = std::make_unique<RectTransform>();
        t->cloner_ = &CloneAs<RectTransform>;
    } else {
        t = std::make_unique<Transform>();
        t->cloner_ = &CloneAs<Transform>;
    }
    AttachComponent(std::move(t));
}

// The unused int just selects this overload. It copies the object's own settings but no
// components, children, parent or scene; CloneTree and Instantiate add those.
Object::Object(const Object& original, int)
    : Identified(original), name(original.name), tag(original.tag), layer(original.layer), activeSelf_(original.activeSelf_) {}

Object::~Object() {
    // Children first, then components (the transform last), so that nothing sees a half-gone parent.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
    TreeVersion::Bump();
}

Object* Object::Create(std::string name, Object* parent, TransformKind kind) {
    std::unique_ptr<Object> obj(new Object(std::move(name), kind));
    // Taken before the unique_ptr moves into the owning list. The returned pointer does not own
    // the object.
    Object* raw = obj.get();
    if (parent) {
        raw->AttachTo(parent, std::move(obj));
    } else {
        Scene* scene = CurrentEngine().TargetScene();
        assert(scene && "no scene to create objects in");
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(obj));
        TreeVersion::Bump();
        // Must follow the linking, because ParentActive reads the scene of a root.
        raw->UpdateActiveInHierarchy();
    }
    return raw;
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and the list entry are in place before Awake, so the component can already
    // reach its object and its siblings.
    raw->object_ = this;
    components_.push_back(std::move(c));
    TreeVersion::Bump();
    // On an inactive object the callbacks wait until UpdateActiveInHierarchy wakes the subtree.
    if (activeInHierarchy_) {
        raw->RunAwake();
        raw->RunEnable();
    }
}

// Relies on the transform being the first component. Nothing may be inserted before it or remove
// it while the object is in use.
Transform* Object::GetTransform() const { return static_cast<Transform*>(components_.front().get()); }
RectTransform* Object::GetRectTransform() const { return ComponentCast<RectTransform>(components_.front().get()); }

// ---- activation ----

bool Object::ParentActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    // A root in no scene, or in one that is not live, counts as having an inactive parent, so its
    // callbacks wait.
    return scene_ && scene_->live_;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent just the object's own flag changes; the effective state stays off
    // and no callback runs until the parent is shown.
    UpdateActiveInHierarchy();
}

void Object::UpdateActiveInHierarchy() {
    const bool now = activeSelf_ && !dying_ && ParentActive();
    // Callbacks run on a real change only, so callers may call this after any move without
    // checking first.
    if (now == activeInHierarchy_) return;
    if (now) {
        // Shown: the subtree wakes the way a loaded scene does, in execution order across all of
        // it, so that managers are ready before the components that use them.
        Engine::AwakenTree({this});
        return;
    }
    // Cleared before the callbacks, so they see the object as inactive, and finding it true again
    // later means that a callback has shown the object.
    activeInHierarchy_ = false;
    TreeVersion::Bump();
    // A callback may delete this object. The handle is a local copy, so it can be resolved
    // afterwards without touching a member.
    const Handle self = GetHandle();
    // Callbacks may add or remove components and children, or show this object again: walk by
    // index over what exists now and stop as soon as the state changed under us.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (activeInHierarchy_) break;
        // Tasks owned by the component are stopped before its disable callback.
        TaskScheduler::Get().StopOwnedBy(c, true);
        c->RunDisable();
        if (Registry::Resolve(self) != this) return;
    }
    if (activeInHierarchy_) return;
    // Children are held as Refs because disabling one may delete or move another. The parent_
    // check below skips those that have left.
    std::vector<Ref<Object>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (Object* ch = k.Get(); ch && ch->parent_ == this) ch->UpdateActiveInHierarchy();
}

// ---- hierarchy ----

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Scene* Object::GetScene() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    // Descendants have a null scene_, so just the topmost object can answer. The result is null
    // for a tree that is in no scene.
    return o->scene_;
}

// The walk starts at the object itself, so an object counts as its own child. SetParent relies on
// this to refuse an object as its own parent.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Hands ownership to the caller: dropping the result destroys the object. scene_ is left as it
// was, so the caller must set it for the new place. Null means that the object was in no list.
std::unique_ptr<Object> Object::DetachFromParent() {
    std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    assert(it != list->end());
    std::unique_ptr<Object> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    TreeVersion::Bump();
    return self;
}

void Object::AttachTo(Object* parent, std::unique_ptr<Object> self, int index) {
    assert(self.get() == this);
    parent_ = parent;
    scene_ = nullptr;
    auto& list = parent->children_;
    // A negative or too large index appends. It counts raw list entries, including children being
    // destroyed, unlike the index in SetSiblingIndex.
    if (index < 0 || index > int(list.size())) list.push_back(std::move(self));
    else list.insert(list.begin() + index, std::move(self));
    TreeVersion::Bump();
    UpdateActiveInHierarchy();
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // A null parent means no change only for a root already in a scene.
    if (parent == parent_ && (parent || scene_)) return;
    // Such a loop would make the objects own each other and cut them off from their scene, and
    // walks up parent_ would never end.
    if (parent && parent->IsChildOf(this)) {
        LogError("Cannot make " + name + " a child of its own descendant " + parent->name);
        return;
    }
    Transform* t = GetTransform();
    // World values depend on the old parents, so they are read before detaching. The same holds
    // for the scene, which a child finds through its parents.
    Vector3 worldPos = t->position();
    Quaternion worldRot = t->rotation();
    Vector3 worldScale = t->lossyScale();
    Scene* scene = GetScene();
    std::unique_ptr<Object> self = DetachFromParent();
    if (!self) return;
    if (parent) {
        parent_ = parent;
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        scene_ = scene ? scene : CurrentEngine().TargetScene();
        scene_->roots_.push_back(std::move(self));
    }
    TreeVersion::Bump();
    // Otherwise the local values stay as they are and the object takes its place relative to the
    // new parent.
    if (worldPositionStays) {
        t->SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->GetTransform()->lossyScale() : Vector3::One();
        // Local scale is world scale over parent scale: 2 under a parent of 4 becomes 0.5. On an
        // axis where the parent scale is almost zero, the world value is used undivided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        t->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                          safeDiv(worldScale.z, parentScale.z)});
        t->SetPosition(worldPos);
    }
    // Last, so that callbacks see the new parent and the final pose.
    UpdateActiveInHierarchy();
}

// Children waiting for destruction stay in the list but are not counted. GetChild and Children
// skip them too, so indices from 0 to ChildCount() - 1 match.
int Object::ChildCount() const {
    int n = 0;
    for (auto& c : children_) n += !c->pendingDestroy_;
    return n;
}

Object* Object::GetChild(int index) const {
    for (auto& c : children_) {
        if (c->pendingDestroy_) continue;
        // The index goes down on live children only. A negative one never reaches zero, so it
        // gives null, as does one past the end.
        if (index-- == 0) return c.get();
    }
    return nullptr;
}

// Returns a separate list, so the caller may add or move children while walking it. The pointers
// do not own the children.
std::vector<Object*> Object::Children() const {
    std::vector<Object*> out;
    for (auto& c : children_)
        if (!c->pendingDestroy_) out.push_back(c.get());
    return out;
}

int Object::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<Object>>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    int i = 0;
    for (auto& c : *list) {
        if (c.get() == this) return i;
        // Only live siblings ahead of this one count: in A, B (being destroyed), C, the index of C
        // is 1.
        i += !c->pendingDestroy_;
    }
    return 0;
}

void Object::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<Object>>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<Object> self = std::move(*it);
    // The object leaves the list first, so `index` is its final place: moving A to 2 in A, B, C
    // leaves B, C and gives B, C, A.
    list->erase(it);
    // `index` counts siblings that are not being destroyed.
    auto pos = list->begin();
    int seen = 0;
    // Stops before the live sibling that should follow, passing entries being destroyed: index 1
    // in A, B (being destroyed), C lands just before C. Too large an index reaches the end; a
    // negative one acts as 0.
    while (pos != list->end() && (seen < index || (*pos)->pendingDestroy_)) {
        seen += !(*pos)->pendingDestroy_;
        ++pos;
    }
    list->insert(pos, std::move(self));
    TreeVersion::Bump();
}

void Object::SetAsLastSibling() {
    std::vector<std::unique_ptr<Object>>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<Object> self = std::move(*it);
    list->erase(it);
    list->push_back(std::move(self));
    TreeVersion::Bump();
}

// Looks at direct children only and includes inactive ones. Among equal names the first in sibling
// order wins.
Object* Object::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (!c->pendingDestroy_ && c->name == childName) return c.get();
    return nullptr;
}

Object* Object::Find(std::string_view path) const {
    const Object* o = this;
    size_t start = 0;
    while (o && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Empty parts are skipped, so "a//b" and "a/b/" both lead to b. A missing part makes o
        // null and ends the loop.
        if (!part.empty()) o = o->FindChild(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // A path without any name never leaves this object and counts as not found.
    return o == this ? nullptr : const_cast<Object*>(o);
}

namespace {
// Visits the active scene before the persistent one, and stops everything as soon as fn returns
// true.
void ForEachLoadedRoot(const std::function<bool(Object*)>& fn) {
    Engine* e = Engine::Current();
    if (!e) return;
    for (Scene* s : {e->ActiveScene(), e->PersistentScene()}) {
        if (!s) continue;
        for (Object* r : s->RootObjects())
            if (fn(r)) return;
    }
}
} // namespace

Object* Object::FindByName(std::string_view nameOrPath) {
    Object* found = nullptr;
    // With a slash, the first part must name a root and the rest is followed below it: "/Menu"
    // matches a root only, while "Menu" matches at any depth.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view p = nameOrPath;
        if (!p.empty() && p.front() == '/') p.remove_prefix(1);
        size_t slash = p.find('/');
        std::string_view rootName = p.substr(0, slash);
        ForEachLoadedRoot([&](Object* r) {
            if (r->name != rootName || !r->activeInHierarchy_) return false;
            Object* o = slash == std::string_view::npos ? r : r->Find(p.substr(slash + 1));
            // The target must be active. If the path fails under one root, the search goes on to
            // later roots with the same name.
            if (o && o->activeInHierarchy_) found = o;
            return found != nullptr;
        });
        return found;
    }
    FindObjectOfTypeImpl(
        [&](Object* o) {
            if (o->name == nameOrPath) found = o;
            return found != nullptr;
        },
        false);
    return found;
}

std::vector<Object*> Object::FindAllByTag(std::string_view t) {
    std::vector<Object*> out;
    FindObjectOfTypeImpl(
        [&](Object* o) {
            if (o->tag == t) out.push_back(o);
            // Returning false keeps the search going through all loaded roots; the matches are
            // gathered on the side.
            return false;
        },
        false);
    return out;
}

void Object::CollectPreOrder(std::vector<Object*>& out, bool includeInactive) const {
    if (pendingDestroy_) return;
    // An inactive object ends the walk for its whole subtree, since nothing below it can be
    // active.
    if (!includeInactive && !activeInHierarchy_) return;
    out.push_back(const_cast<Object*>(this));
    for (auto& c : children_) c->CollectPreOrder(out, includeInactive);
}

// Unlike CollectPreOrder, this takes inactive objects and those being destroyed too.
void Object::CollectSubtree(std::vector<Object*>& out) {
    out.push_back(this);
    for (auto& c : children_) c->CollectSubtree(out);
}

std::shared_ptr<const std::vector<Component*>> LiveComponentsOfLoadedScenes() {
    Engine* e = Engine::Current();
    // Null when there is no engine, so callers must test it before use.
    return e ? e->LiveComponents() : nullptr;
}

Object* FindObjectOfTypeImpl(const std::function<bool(Object*)>& match, bool includeInactive) {
    Object* hit = nullptr;
    ForEachLoadedRoot([&](Object* root) {
        // The tree under a root is listed before any match runs, parents ahead of their children.
        std::vector<Object*> all;
        root->CollectPreOrder(all, includeInactive);
        for (Object* o : all)
            if (match(o)) {
                hit = o;
                return true;
            }
        return false;
    });
    return hit;
}

// Reaches this object's components only, not its children. The list is taken beforehand, so a
// handler may add or destroy components: new ones miss this message and destroyed ones are
// skipped.
void Object::SendMessage(std::string_view message, std::optional<int> argument) {
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get(); c && !c->destroyed_) c->CallMessage(message, argument);
}

// ---- lifetime ----

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    // Only schedules. Until the engine acts on it the object stays in its parent's list, which is
    // why the lookups test pendingDestroy_.
    CurrentEngine().ScheduleDestroy(object, delay);
}

void Object::Destroy(Component* component, float delay) {
    if (!component) return;
    CurrentEngine().ScheduleDestroy(component, delay);
}

std::unique_ptr<Object> Object::CloneTree(const Object& src, CloneContext& ctx) {
    std::unique_ptr<Object> copy(new Object(src, 0));
    // Records original and copy, for objects and components alike, so that Instantiate can apply
    // the whole map once the tree is complete.
    ctx.Map(src.GetHandle(), copy->GetHandle());
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        assert(c->cloner_ && "this component type cannot be copied (it is not copy-constructible)");
        if (!c->cloner_) continue;
        std::unique_ptr<Component> cc = c->cloner_(*c);
        // Passed on so that the copy can itself be cloned.
        cc->cloner_ = c->cloner_;
        ctx.Map(c->GetHandle(), cc->GetHandle());
        // Linked directly instead of through AttachComponent, so no callback runs on a half-built
        // tree.
        cc->object_ = copy.get();
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : src.children_) {
        if (ch->pendingDestroy_) continue;
        std::unique_ptr<Object> cc = CloneTree(*ch, ctx);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

Object* Object::Instantiate(const Object* original, Object* parent, bool worldPositionStays) {
    assert(original);
    if (!original) return nullptr;
    std::unique_ptr<Object> copy;
    {
        CloneContext ctx;
        copy = CloneTree(*original, ctx);
        // Runs after the entire tree has been copied, so handles to objects cloned late are in the
        // map as well.
        ctx.Apply();
    }
    // Only the top object is renamed. Cloning "Ball(Clone)" gives "Ball(Clone)(Clone)".
    copy->name = original->name + "(Clone)";
    Object* raw = copy.get();
    Vector3 worldPos = original->GetTransform()->position();
    Quaternion worldRot = original->GetTransform()->rotation();
    if (parent) {
        raw->parent_ = parent;
        // Added directly because AttachTo would run the callbacks at once, before the pose below
        // is set.
        parent->children_.push_back(std::move(copy));
    } else {
        raw->scene_ = CurrentEngine().TargetScene();
        raw->scene_->roots_.push_back(std::move(copy));
    }
    TreeVersion::Bump();
    // Keeps the original's world rotation and position. Scale is not adjusted for the new parent,
    // unlike in SetParent.
    if (worldPositionStays) {
        raw->GetTransform()->SetRotation(worldRot);
        raw->GetTransform()->SetPosition(worldPos);
    }
    raw->UpdateActiveInHierarchy();
    return raw;
}

Object* Object::Instantiate(const Object* original, Vector3 position, Quaternion rotation, Object* parent) {
    Object* o = Instantiate(original, parent, false);
    if (!o) return nullptr;
    // Rotation and position are world values, so the clone is made with its local values first and
    // then placed.
    o->GetTransform()->SetRotation(rotation);
    o->GetTransform()->SetPosition(position);
    return o;
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    if (object->parent_) {
        LogWarning("DontDestroyOnLoad only works for root objects: " + object->name);
        return;
    }
    Engine& e = CurrentEngine();
    Scene* keep = e.PersistentScene();
    // Already persistent: returning here keeps its place in the root list.
    if (object->scene_ == keep) return;
    // Detaching finds the old root list through scene_, so this must come before scene_ is
    // changed.
    std::unique_ptr<Object> self = object->DetachFromParent();
    object->scene_ = keep;
    keep->roots_.push_back(std::move(self));
    TreeVersion::Bump();
    // The effective state may change if the two scenes are not both live.
    object->UpdateActiveInHierarchy();
}

// ---- dump ----

std::string Object::DumpTree() const {
    std::string out;
    DumpInto(out, 0);
    return out;
}

// One line per object, two spaces deeper per level. [off] means the object's own flag is off,
// [hidden] that it is on but the object is still inactive. Children being destroyed are listed
// too, so the dump can show more than ChildCount reports.
void Object::DumpInto(std::string& out, int depth) const {
    out.append(size_t(depth) * 2, ' ');
    out += name;
    if (!activeSelf_) out += " [off]";
    else if (!activeInHierarchy_) out += " [hidden]";
    if (pendingDestroy_) out += " [destroying]";
    out += " (";
    bool first = true;
    for (auto& c : components_) {
        if (!first) out += ", ";
        first = false;
        out += c->TypeName();
        if (!c->enabled_) out += " off";
    }
    out += ")\n";
    for (auto& c : children_) c->DumpInto(out, depth + 1);
}

} // namespace engine
