/*
 * Keeps an object's effective active state in step with its own flag and its parent's, and brings
 * new components to life. SetActive and OnParentChanged both end in UpdateActiveInHierarchy, which
 * calls the scene's hooks only when the combined state flips. Those hooks call it again on the
 * children, so a change travels down the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), m_scene(&scene), m_transform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    Transform* p = m_transform.parent();
    return p ? &p->gameObject() : nullptr;
}

bool GameObject::IsComponentDestroyPending(const Component* c) {
    return c->destroyPending;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    UpdateActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    if (!m_transform.parent())
        m_scene->AddRoot(this);
    else
        m_scene->RemoveRoot(this);
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    // During a load no hook runs from here; Scene::EndLoad settles the state afterwards.
    if (m_scene->IsLoading() || destroyPending) return;
    GameObject* p = parent();
    bool want = m_activeSelf && (!p || p->m_activeInHierarchy);
    if (want == m_activeInHierarchy) return;
    if (want)
        m_scene->ActivateHooks(*this);
    else
        m_scene->DeactivateHooks(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    components.push_back(std::move(c));
    m_transform.TreeChanged();
    m_scene->RegisterComponent(raw);
    if (m_activeInHierarchy && !m_scene->IsLoading()) {
        raw->awoken = true;
        raw->Awake();
        // Awake may disable the component or switch the object off, so both are read again before
        // OnEnable.
        if (raw->m_enabled && m_activeInHierarchy && !raw->destroyPending) {
            m_scene->Enliven(raw);
            raw->OnEnable();
        }
    }
}

} // namespace engine
