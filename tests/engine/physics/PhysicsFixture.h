/*
 * Drives a real scene in fixed steps and keeps the contact calls its objects get, so a test can
 * compare what happened with what it expected. A test places colliders, gives some of them a body,
 * attaches recorders and then steps. The recorders append to one list owned by the fixture, so
 * calls to different objects stay in the order they arrived. A recorder must be attached before
 * the step whose calls matter, and the list keeps growing from step to step.
 */
#pragma once
// A scene with helpers to place colliders and record the contact calls they get.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Names are copied as text when the call arrives, so an entry can still be read after its objects
// are destroyed.
struct Call {
    std::string who;   // receiving object
    std::string what;  // e.g. "CollisionEnter"
    std::string other; // other object's name, "<gone>" when destroyed
    // Keeps its {} value for triggers and for collisions with no contacts.
    Vec2 normal;       // first contact normal (collisions with contacts only)
    int contacts = 0;
};

// Records every contact call its object receives into a shared list.
class Recorder : public Component {
public:
    // The list is borrowed, not owned, so several recorders can share it.
    explicit Recorder(std::vector<Call>* out) : out(out) {}
    std::vector<Call>* out;
    std::function<void(const Call&)> onCall;

    void OnCollisionEnter2D(const Collision2D& c) override { Push("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Push("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Push("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D& c) override { Push("TriggerEnter", c); }
    void OnTriggerStay2D(Collider2D& c) override { Push("TriggerStay", c); }
    void OnTriggerExit2D(Collider2D& c) override { Push("TriggerExit", c); }

private:
    // An exit can arrive after the other object is destroyed. The pointer is then null, and
    // "<gone>" stands in for the name.
    void Push(const char* what, const Collision2D& c) {
        Call call{gameObject().name,
                  what,
                  c.gameObject ? c.gameObject->name : "<gone>",
                  {},
                  c.contactCount};
        // The count is checked first because contacts[0] exists only when there is at least one
        // contact.
        if (c.contactCount > 0) call.normal = c.contacts[0].normal;
        Record(call);
    }
    void Push(const char* what, Collider2D& c) {
        Record({gameObject().name, what, c.gameObject().name, {}, 0});
    }
    void Record(const Call& call) {
        // The call is stored before the hook runs, so a hook that reads the list finds the current
        // call last in it.
        out->push_back(call);
        if (onCall) onCall(call);
    }
};

// The engine names no layer but "Default"; these tests name a few of their own.
inline void NameTestLayers() {
    Layers::SetName(1, "Surface");
    Layers::SetName(2, "Small");
    Layers::SetName(3, "Loot");
    Layers::SetName(7, "Wall");
}

class PhysicsFixture : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the names are set again before each SetUp
    // looks them up.
    PhysicsFixture() { NameTestLayers(); }

    Scene scene;
    std::vector<Call> calls;

    // Exactly one fixed step per call.
    void Fixed(int n = 1) {
        for (int i = 0; i < n; ++i)
            scene.Step(0.02f);
    }

    // The position is local when a parent is given and a world position otherwise.
    GameObject* Object(const std::string& name, Vec2 pos, int layer = 0,
                       GameObject* parent = nullptr) {
        GameObject* go = scene.CreateGameObject(name, parent);
        go->layer = layer;
        if (parent)
            go->transform().SetLocalPosition({pos.x, pos.y, 0});
        else
            go->transform().SetPosition({pos.x, pos.y, 0});
        return go;
    }

    BoxCollider2D* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, int layer = 0) {
        auto* c = Object(name, pos, layer)->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        return c;
    }

    CircleCollider2D* Circle(const std::string& name, Vec2 pos, float radius, int layer = 0) {
        auto* c = Object(name, pos, layer)->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        return c;
    }

    Rigidbody2D* Body(Component* on, RigidbodyType2D type, bool fullKinematic = false) {
        auto* b = on->gameObject().AddComponent<Rigidbody2D>();
        b->bodyType = type;
        b->useFullKinematicContacts = fullKinematic;
        return b;
    }

    Recorder* Record(Component* on) { return on->gameObject().AddComponent<Recorder>(&calls); }

    // Gives lines such as "ball.CollisionEnter(wall)" in arrival order. Normals and contact counts
    // are left out, so tests read those from the list.
    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            out.push_back(c.who + "." + c.what + "(" + c.other + ")");
        return out;
    }
};

} // namespace physics_test
