#pragma once
// On an effect template: the particle systems that can take other start colours. The designed
// colours are recorded at creation and put back whenever the effect goes back to its pool, so
// a plain play after a coloured one shows the designed colours again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MinMaxGradient.h"
#include "game/pools/PFXColourInfo.h"

namespace game {

class PFXRecolour : public engine::Component {
public:
    // ---- designer fields ----
    std::vector<PFXColourInfo> colors;
    // Each system's own start colours (lower and upper end), recorded at creation.
    std::vector<PFXColourInfo> defaultColors;

    // Sets entry `index`'s colours; an index past the end is ignored, a colour with alpha 0
    // keeps the entry's colour.
    void SetColours(engine::Color minCol, engine::Color maxCol, int index);
    // Each entry's system starts its particles with colours between its minCol and maxCol.
    void Recolour();

    void Awake() override;
    void OnDisable() override;

private:
    // The designed start-colour mode of each entry, put back with the colours.
    std::vector<engine::MinMaxGradient::Mode> m_designedModes;
};

} // namespace game
