/*
 * Collects the pieces of a clip in a chainable builder and turns them into a shared, read-only
 * clip. The builder's setters store values unchecked; Build checks, clamps and sorts, working on
 * copies, so later calls on the builder leave a finished clip alone. During playback LocalTime
 * turns the growing time in a state into the time at which curves are read.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AnimationClip::Builder::Builder(std::string name) : name(std::move(name)) {}

AnimationClip::Builder& AnimationClip::Builder::Length(float seconds) {
    length = seconds;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Loop(bool on) {
    loop = on;
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Track(std::string path, std::string property,
                                                      Curve curve) {
    tracks.push_back({std::move(path), std::move(property), std::move(curve)});
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::Event(float time, std::string functionName,
                                                      std::string stringParameter) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(stringParameter);
    return Event(std::move(e));
}

AnimationClip::Builder& AnimationClip::Builder::Event(AnimationEvent event) {
    events.push_back(std::move(event));
    return *this;
}

std::shared_ptr<const AnimationClip> AnimationClip::Builder::Build() {
    auto clip = std::make_shared<AnimationClip>(Key{});
    clip->m_name = name;
    clip->m_loop = loop;

    // The fallback length is the later of the last key and the last finite event time, never below
    // 0. Keys up to 1.2 and an event at 1.5 give 1.5.
    float natural = 0;
    for (const PropertyTrack& t : tracks)
        natural = std::max(natural, t.curve.LastTime());
    for (const AnimationEvent& e : events)
        if (std::isfinite(e.time)) natural = std::max(natural, e.time);

    float len = natural;
    if (length >= 0 && std::isfinite(length)) {
        len = length;
    } else if (length != -1) {
        // Exactly -1 means no length was set and stays silent; other negative values, NaN and
        // infinity are logged.
        Log::Warning("AnimationClip '" + name + "': bad length " + std::to_string(length) +
                     ", using " + std::to_string(natural));
    }
    clip->m_length = len;
    clip->m_tracks = tracks;
    clip->m_events = events;
    for (AnimationEvent& e : clip->m_events) {
        if (!std::isfinite(e.time) || e.time < 0 || e.time > len) {
            float fixed = std::isfinite(e.time) ? std::clamp(e.time, 0.0f, len) : 0.0f;
            Log::Warning("AnimationClip '" + name + "': event '" + e.functionName + "' at time " +
                         std::to_string(e.time) + " lies outside the clip; moved to " +
                         std::to_string(fixed));
            e.time = fixed;
        }
        if (e.functionName.empty())
            Log::Warning("AnimationClip '" + name + "': an event has no function name");
    }
    // Sorting comes after clamping, which can change the order. Playback delivers events in list
    // order.
    std::stable_sort(
        clip->m_events.begin(), clip->m_events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

// The time stays a double until it is wrapped, so long loops keep their precision. With length 2,
// time 5 gives 1 when looping and 2 otherwise; a looping time of exactly 4 gives 0.
float AnimationClip::LocalTime(double timeInState) const {
    if (m_length <= 0) return 0;
    if (timeInState <= 0) return 0;
    if (!m_loop) return static_cast<float>(std::min<double>(timeInState, m_length));
    return static_cast<float>(std::fmod(timeInState, static_cast<double>(m_length)));
}

} // namespace engine
