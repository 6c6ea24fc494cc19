#pragma once
// One recorded animation: a length, a loop flag, float tracks on the object tree and events
// that call named operations. Built once by content code and shared, never changed after.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Curve.h"

namespace engine {

class AnimationClip {
public:
    struct PropertyTrack {
        // Child names from the animated object down to the target, separated by '/';
        // empty for the animated object itself.
        std::string path;
        // A name known to AnimationProperties ("localPosition.x", "active", ...).
        std::string property;
        Curve curve;
    };

    // Calls `functionName` on every component of the animated object when playback reaches
    // `time`. The text goes to handlers that take one; the numbers are readable by the
    // receiver through Animator::CurrentEvent().
    struct AnimationEvent {
        float time = 0;
        std::string functionName;
        std::string stringParameter;
        float floatParameter = 0;
        int intParameter = 0;
    };

    class Builder {
    public:
        explicit Builder(std::string name);
        // Seconds. Without it the clip ends at its last key or event.
        Builder& Length(float seconds);
        Builder& Loop(bool on = true);
        Builder& Track(std::string path, std::string property, Curve curve);
        Builder& Event(float time, std::string functionName, std::string stringParameter = {});
        Builder& Event(AnimationEvent event);
        // Bad values (negative or non-finite length or times, events past the end) are
        // logged and clamped.
        std::shared_ptr<const AnimationClip> Build();

    private:
        std::string name;
        float length = -1; // unset
        bool loop = false;
        std::vector<PropertyTrack> tracks;
        std::vector<AnimationEvent> events;
    };

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    bool loop() const { return m_loop; }
    const std::vector<PropertyTrack>& tracks() const { return m_tracks; }
    // Sorted by time; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return m_events; }

    // Clip-local time for a time since the state began: wrapped when looping, otherwise
    // held within [0, length].
    float LocalTime(double timeInState) const;

private:
    // Only the builder can make one (make_shared needs a public constructor).
    struct Key {
        explicit Key() = default;
    };

public:
    explicit AnimationClip(Key) {}

private:
    std::string m_name;
    float m_length = 0;
    bool m_loop = false;
    std::vector<PropertyTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
};

} // namespace engine
