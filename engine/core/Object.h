#pragma once
// Object: a node of the scene tree (a screen object). It has a name, tag and layer, its own
// active flag and the derived active-in-hierarchy, ordered children and its components; the
// first component is always its Transform (a RectTransform for user-interface objects).
//
// Ownership: a scene owns its root objects, an object owns its children and components.
// Destroy() is deferred to the end of the frame (or later with a delay); until then the object
// still exists, but name and type look-ups skip it.
//
// Activation is synchronous: SetActive(true) runs Awake (first time) and OnEnable of the newly
// active components before it returns, in the order a loaded scene uses (execution order, then
// parents before children); so do Instantiate and SetParent for the subtree they show.
// SetActive(false) runs their OnDisable and stops their tasks before it returns.

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;
class RectTransform;

enum class TransformKind { Plain, Rect };

class Object final : public Identified {
public:
    // A new object under `parent`, or a root of the scene being built / the active scene.
    static Object* Create(std::string name, Object* parent = nullptr, TransformKind kind = TransformKind::Plain);
    static Object* CreateUI(std::string name, Object* parent = nullptr) { return Create(std::move(name), parent, TransformKind::Rect); }

    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    bool CompareTag(std::string_view t) const { return tag == t; }

    // ---- activation ----
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- hierarchy ----
    Object* Parent() const { return parent_; }
    Object* Root();
    Scene* GetScene() const;
    // Moves this object under `parent` (nullptr: a root of its scene), as its last child.
    // With `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Object* parent, bool worldPositionStays = true);
    bool IsChildOf(const Object* ancestor) const;  // true for the object itself too

    // Children not pending destruction, in order.
    int ChildCount() const;
    Object* GetChild(int index) const;
    std::vector<Object*> Children() const;
    // Calls fn(child) for the same children without building a list: for walks whose callbacks do
    // not add, remove or reorder children.
    template <class Fn>
    void ForEachChild(Fn&& fn) const {
        for (auto& c : children_)
            if (!c->pendingDestroy_) fn(c.get());
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A direct child by name.
    Object* FindChild(std::string_view childName) const;
    // A descendant by path of names ("Panel/Buttons/Ok"), active or not.
    Object* Find(std::string_view path) const;
    // An active object of the loaded scenes with this name (or path) (pre-order, first match).
    static Object* FindByName(std::string_view nameOrPath);
    static std::vector<Object*> FindAllByTag(std::string_view tag);

    bool IsPendingDestroy() const { return pendingDestroy_; }
    // This object and its descendants in pre-order, skipping those pending destruction and, unless
    // `includeInactive`, those not active in the hierarchy.
    void CollectPreOrder(std::vector<Object*>& out, bool includeInactive) const;

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth-first pre-order, starting with this object.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;

    // Calls the named operation on every component of this object that has one; no receiver
    // is needed.
    void SendMessage(std::string_view message, std::optional<int> argument = std::nullopt);

    // ---- lifetime ----
    // Destroys the object at the end of the frame, or `delay` seconds of scaled time later.
    // Destroying twice is harmless.
    static void Destroy(Object* object, float delay = 0);
    static void Destroy(Component* component, float delay = 0);
    // A deep copy of `original` with its components; references inside the copy that pointed into
    // the original now point into the copy. The copy is a child of `parent` (or a root) and, when
    // active, has had its Awake and OnEnable when this returns.
    static Object* Instantiate(const Object* original, Object* parent = nullptr, bool worldPositionStays = false);
    static Object* Instantiate(const Object* original, Vector3 position, Quaternion rotation, Object* parent = nullptr);
    // Keeps a root object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // A readable outline of the subtree for assertions and failure messages.
    std::string DumpTree() const;

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    Object(std::string name, TransformKind kind);
    Object(const Object& original, int);  // the copy used by Instantiate

    void AttachComponent(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy();
    bool ParentActive() const;
    // The whole subtree, pending destruction or not.
    void CollectSubtree(std::vector<Object*>& out);
    std::unique_ptr<Object> DetachFromParent();
    void AttachTo(Object* parent, std::unique_ptr<Object> self, int index = -1);
    void DumpInto(std::string& out, int depth) const;
    static std::unique_ptr<Object> CloneTree(const Object& src, CloneContext& ctx);

    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool dying_ = false;  // being destroyed: counts as hidden whatever its flags say
};

// ---- templates ----

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    if constexpr (std::is_copy_constructible_v<T>) {
        static_cast<Component*>(raw)->cloner_ = [](const Component& o) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(o));
        };
    }
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* Object::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsPendingDestroy()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    std::vector<Object*> objects;
    CollectPreOrder(objects, includeInactive);
    for (Object* o : objects)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Object*> objects;
    CollectPreOrder(objects, includeInactive);
    std::vector<T*> out;
    for (Object* o : objects)
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

// The components on the active objects of the loaded scenes (Engine::LiveComponents), or nothing
// without an engine.
std::shared_ptr<const std::vector<Component*>> LiveComponentsOfLoadedScenes();

// The first component of type T on an active object of the loaded scenes (pre-order over the
// active scene, then the objects kept across loads); includeInactive also searches hidden ones.
Object* FindObjectOfTypeImpl(const std::function<bool(Object*)>& match, bool includeInactive);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    if (!includeInactive) {
        const auto live = LiveComponentsOfLoadedScenes();
        if (live)
            for (Component* c : *live)
                if (auto* t = ComponentCast<T>(c)) return t;
        return nullptr;
    }
    T* found = nullptr;
    FindObjectOfTypeImpl(
        [&](Object* o) {
            for (auto& c : o->Components()) {
                if (auto* t = ComponentCast<T>(c.get()); t && !c->IsPendingDestroy()) {
                    found = t;
                    return true;
                }
            }
            return false;
        },
        includeInactive);
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> all;
    if (!includeInactive) {
        const auto live = LiveComponentsOfLoadedScenes();
        if (live)
            for (Component* c : *live)
                if (auto* t = ComponentCast<T>(c)) all.push_back(t);
        return all;
    }
    FindObjectOfTypeImpl(
        [&](Object* o) {
            for (auto& c : o->Components())
                if (auto* t = ComponentCast<T>(c.get()); t && !c->IsPendingDestroy()) all.push_back(t);
            return false;
        },
        includeInactive);
    return all;
}

} // namespace engine
