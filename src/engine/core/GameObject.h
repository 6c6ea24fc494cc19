/*
 * Ties components and a transform together as one scene node and answers typed lookups on it, its
 * subtree or its ancestors. Parenthood is read from the transform: parent() and the searches walk
 * transforms and step back to their objects. AddComponent builds the component and hands ownership
 * to AttachComponent, which registers it with the scene. Scene is a friend and writes the active
 * and destroy flags directly.
 */
#pragma once
// A node of the scene: name, tag, layer, active flags, a transform and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return *m_scene; }
    GameObject* parent() const;

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyPending() const { return destroyPending; }

    // On an active object outside a load, Awake has already run when this returns, so whatever it
    // needs must come in through the constructor arguments.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyPending(c.get()))
                return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // Children of an inactive object count as inactive too, so the whole branch is skipped.
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* k : m_transform.children())
            if (T* t = k->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        GetComponents<T>(out);
        for (Transform* k : m_transform.children())
            k->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Transform;
    friend class Scene;
    friend class Component;
    void AttachComponent(std::unique_ptr<Component> c);
    void OnParentChanged();
    void UpdateActiveInHierarchy();
    // Defined out of line because Component is only declared here and its fields can't be read.
    static bool IsComponentDestroyPending(const Component* c);

    Scene* m_scene;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> components;
    bool m_activeSelf = true;
    // Starts false so that the first update of an active object counts as a change and runs its
    // hooks.
    bool m_activeInHierarchy = false;
    bool destroyPending = false;
    bool awakeDone = false; // activated at least once
    bool inRoots = false;   // in the scene's roots list
    // Slot in the scene's object list, renumbered when that list is compacted.
    size_t sceneIndex = 0;
};

} // namespace engine
