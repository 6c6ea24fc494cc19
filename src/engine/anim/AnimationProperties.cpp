/*
 * Keeps a process-wide table from property names to functions that write one float into an object.
 * The first access builds the table with the transform properties and "active"; Register then adds
 * or replaces entries and Find hands out pointers into it. Animators hold those pointers between
 * frames, so entries are replaced in place and never erased here.
 */
#include "engine/anim/AnimationProperties.h"

#include <map>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

using Table = std::map<std::string, AnimationProperties::Setter, std::less<>>;

template <int Axis> void SetAxis(Vec3& v, float value) {
    if constexpr (Axis == 0) v.x = value;
    if constexpr (Axis == 1) v.y = value;
    if constexpr (Axis == 2) v.z = value;
}

// The setter reads the whole vector, changes one component and writes it back, because Transform
// is set a vector at a time. Driving ".y" to 5 on (1, 2, 3) writes (1, 5, 3), so separate tracks
// can drive separate axes.
template <int Axis>
void AddTransformAxes(Table& t, const char* prefix, Vec3 (Transform::*get)() const,
                      void (Transform::*set)(Vec3)) {
    static constexpr const char* suffix[] = {".x", ".y", ".z"};
    t[std::string(prefix) + suffix[Axis]] = [get, set](GameObject& g, float value) {
        Transform& tr = g.transform();
        Vec3 v = (tr.*get)();
        SetAxis<Axis>(v, value);
        (tr.*set)(v);
    };
}

void AddAll(Table& t, const char* prefix, Vec3 (Transform::*get)() const,
            void (Transform::*set)(Vec3)) {
    AddTransformAxes<0>(t, prefix, get, set);
    AddTransformAxes<1>(t, prefix, get, set);
    AddTransformAxes<2>(t, prefix, get, set);
}

// Built lazily so registrations from other files' static initialisers find it ready.
Table& TheTable() {
    static Table table = [] {
        Table t;
        AddAll(t, "localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
        AddAll(t, "localScale", &Transform::localScale, &Transform::SetLocalScale);
        AddAll(t, "localEulerAngles", &Transform::localEulerAngles,
               &Transform::SetLocalEulerAngles);
        // This entry lives beside the per-axis ones. A clip that drives both writes them in track
        // order, so the later track wins.
        t["localScale"] = [](GameObject& g, float v) { g.transform().SetLocalScale({v, v, v}); };
        t["active"] = [](GameObject& g, float v) { g.SetActive(v >= 0.5f); };
        return t;
    }();
    return table;
}

} // namespace

bool AnimationProperties::Register(std::string name, Setter setter) {
    FF_ASSERT(!name.empty(), "an animation property needs a name");
    FF_ASSERT(static_cast<bool>(setter), "an animation property needs a setter");
    Table& t = TheTable();
    auto it = t.find(name);
    if (it != t.end())
        it->second = std::move(setter); // keep the node: bound tracks hold its address
    else
        t.emplace(std::move(name), std::move(setter));
    return true;
}

// The table's transparent comparison lets a string_view be looked up without building a string. An
// unknown name gives nullptr, which the animator logs before skipping that track.
const AnimationProperties::Setter* AnimationProperties::Find(std::string_view name) {
    Table& t = TheTable();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

} // namespace engine
