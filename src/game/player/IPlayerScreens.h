#pragma once
// What the player fish asks of the HUD and menu folders' screens, which include the player
// folder (the menus through localisation and the HUD): the fish icons and frenzy display (HUD),
// the health bar's evolution effect (HealthBar), the end-of-round screen (EOR_UI), the screen
// switch at the end of a round (PanelManager) and the popup window's confirm action
// (PopupWindowUI). Each registers under its interface in its creation step; without one in the
// scene the call does nothing.
#include <functional>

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

class IRoundEndScreens {
public:
    virtual ~IRoundEndScreens() = default;
    static IRoundEndScreens* instance() { return engine::SceneInstance<IRoundEndScreens>(); }
    // The game screen goes and the end-of-round screen comes.
    virtual void ShowEndOfRoundScreens() = 0;
};

class IPopupConfirm {
public:
    virtual ~IPopupConfirm() = default;
    static IPopupConfirm* instance() { return engine::SceneInstance<IPopupConfirm>(); }
    // The confirm action of the popup on show (the first tutorial death queues one).
    virtual void SetConfirmCallback(std::function<void()> action) = 0;
};

} // namespace game
