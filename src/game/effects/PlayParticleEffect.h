#pragma once
// Plays and stops a set of particle effects by the name of their object, for animation
// events and buttons ("PlayEffect"/"StopEffect" with a name, "PlayAll"/"StopAll").
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PlayParticleEffect : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> targets;

    PlayParticleEffect();

    void PlayEffect(std::string_view name);
    void StopEffect(std::string_view name);
    void PlayAll();
    void StopAll();
};

} // namespace game
