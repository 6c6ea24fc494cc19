#pragma once
// Names that an animation track can drive, each with the function that writes one float into
// an object. Built in: "localPosition.x|y|z", "localScale.x|y|z", "localScale" (all three
// axes), "localEulerAngles.x|y|z" and "active" (on at 0.5 and above). Other modules (UI
// opacity, image and material colours) add theirs, named "<Component>.<field>" by habit,
// e.g. "CanvasGroup.alpha"; a setter finds its component on the object it is given and does
// nothing when there is none. The table is process-wide and survives scene changes, so a
// module may register from a namespace-scope initialiser (in a file the program links for
// other reasons, or the static library may leave it out).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class AnimationProperties {
public:
    using Setter = std::function<void(GameObject&, float)>;

    // Adds or replaces a property. Returns true so it can initialise a namespace-scope constant.
    static bool Register(std::string name, Setter setter);
    // The setter for a name, or nullptr. The pointer stays valid for the whole process (a
    // later Register of the same name replaces the function behind it).
    static const Setter* Find(std::string_view name);
};

} // namespace engine
