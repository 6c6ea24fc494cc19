#pragma once
// What the menus and the navigation bar ask of the character and egg screens.
// The characters folder implements it (CharacterSelect / HatchingUI) and registers under it.
#include "engine/core/SceneContext.h"

namespace game {

class ICharacterScreens {
public:
    virtual ~ICharacterScreens() = default;
    static ICharacterScreens* instance() { return engine::SceneInstance<ICharacterScreens>(); }

    // CharacterSelect::Open.
    virtual void OpenCharacterSelect() = 0;
    // HatchingUI::IsEggReadyToHatch (the navigation bar's badge).
    virtual bool IsEggReadyToHatch() = 0;
};

} // namespace game
