#pragma once
// What the player fish asks of the HUD folder's screens, which include the player folder: the
// fish icons and frenzy display (HUD), the health bar's evolution effect (HealthBar) and the
// end-of-round screen (EOR_UI). Each registers under its interface in its creation step; without
// one in the scene the call does nothing.
#include "engine/core/SceneContext.h"

namespace game {

class CharacterArt;

class IFishIcons {
public:
    virtual ~IFishIcons() = default;
    static IFishIcons* instance() { return engine::SceneInstance<IFishIcons>(); }
    // The HUD's fish icons for a level change (old level, new level).
    virtual void UpdateFishIcon(int from, int to) = 0;
    // The icons of a character's art.
    virtual void UpdateFishIcons(CharacterArt& art) = 0;
    virtual void ToggleFrenzy(bool on) = 0;
};

class IEvolveEffect {
public:
    virtual ~IEvolveEffect() = default;
    static IEvolveEffect* instance() { return engine::SceneInstance<IEvolveEffect>(); }
    virtual void PlayEvolvePFX() = 0;
};

class IEndOfRoundScreen {
public:
    virtual ~IEndOfRoundScreen() = default;
    static IEndOfRoundScreen* instance() { return engine::SceneInstance<IEndOfRoundScreen>(); }
    // EOR_UI::Init(firstTutorialRound).
    virtual void Init(bool ftueLaunch) = 0;
};

} // namespace game
