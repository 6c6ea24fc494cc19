#pragma once
// The process-wide pool of copies keyed by template identity.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace game {

class RecycleStack;

class ObjectPool {
public:
    // An active copy, from the template's stack or new; recorded as handed out.
    static engine::GameObject* GetObj(const engine::TemplatePtr& tpl);
    static engine::GameObject* GetObj(const engine::TemplatePtr& tpl, engine::Vec3 pos);
    // Returns a handed-out object; anything not handed out is ignored.
    static void Recycle(const engine::TemplatePtr& tpl, engine::GameObject* obj);
    static void Recycle(engine::GameObject* obj);

    // Makes copies until at least `count` of the template are idle (those already idle count).
    // Each goes out and back once, so it has woken and its hand-out record is ready for reuse.
    static void Prewarm(const engine::TemplatePtr& tpl, int count);

    static bool IsHandedOut(const engine::GameObject* obj);
    static int StackCount(const engine::TemplatePtr& tpl); // idle copies of a template
};

} // namespace game
