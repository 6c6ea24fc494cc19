#pragma once
// Base of everything that lives in a scene and can be referred to weakly.
#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every Ref to it; outlives the object.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId; }
    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

protected:
    // The scene calls this when the object is really gone (end of frame).
    void MarkDead() { life->alive = false; }
    friend class Scene;

private:
    std::shared_ptr<LifeToken> life;
    uint64_t instanceId;
};

} // namespace engine
