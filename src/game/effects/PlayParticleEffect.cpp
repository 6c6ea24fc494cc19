/*
 * Registers four operations by text and applies each to the listed particle systems, chosen by
 * object name or all together. Empty references in the list are skipped.
 */
#include "game/effects/PlayParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

PlayParticleEffect::PlayParticleEffect() {
    RegisterInvokable("PlayEffect", [this](std::string_view name) { PlayEffect(name); });
    RegisterInvokable("StopEffect", [this](std::string_view name) { StopEffect(name); });
    RegisterInvokable("PlayAll", [this] { PlayAll(); });
    RegisterInvokable("StopAll", [this] { StopAll(); });
}

// The name must match exactly, including case. The search runs through the whole list, so targets
// that share a name all play, and an unknown name does nothing and logs nothing.
void PlayParticleEffect::PlayEffect(std::string_view name) {
    for (const auto& t : targets)
        if (engine::ParticleSystem* ps = t.get(); ps && ps->gameObject().name == name) ps->Play();
}

void PlayParticleEffect::StopEffect(std::string_view name) {
    for (const auto& t : targets)
        if (engine::ParticleSystem* ps = t.get(); ps && ps->gameObject().name == name) ps->Stop();
}

void PlayParticleEffect::PlayAll() {
    for (const auto& t : targets)
        if (engine::ParticleSystem* ps = t.get()) ps->Play();
}

void PlayParticleEffect::StopAll() {
    for (const auto& t : targets)
        if (engine::ParticleSystem* ps = t.get()) ps->Stop();
}

} // namespace game
