/*
 * Keeps two parallel records per particle system: the colours to apply and the designed ones read
 * from the system in Awake. SetColours edits the first, Recolour writes it to the systems, and
 * OnDisable writes the second back.
 */
#include "game/pools/PFXRecolour.h"

namespace game {

void PFXRecolour::Awake() {
    defaultColors.clear();
    m_designedModes.clear();
    defaultColors.reserve(colors.size());
    m_designedModes.reserve(colors.size());
    for (const PFXColourInfo& c : colors) {
        PFXColourInfo d;
        d.sys = c.sys;
        engine::MinMaxGradient::Mode mode = engine::MinMaxGradient::Mode::Color;
        if (engine::ParticleSystem* ps = c.sys.get()) {
            d.minCol = ps->main.startColor.colorMin;
            d.maxCol = ps->main.startColor.colorMax;
            mode = ps->main.startColor.mode;
        }
        // An entry is added even when its system is missing, so index i means the same system in
        // defaultColors and m_designedModes.
        defaultColors.push_back(d);
        m_designedModes.push_back(mode);
    }
}

void PFXRecolour::SetColours(engine::Color minCol, engine::Color maxCol, int index) {
    if (index < 0 || index >= static_cast<int>(colors.size())) return;
    PFXColourInfo& c = colors[static_cast<size_t>(index)];
    // Each end is tested alone: a minCol with alpha 0 and an opaque maxCol change just the upper
    // end. Nothing shows on the system until Recolour runs.
    if (minCol.a != 0) c.minCol = minCol;
    if (maxCol.a != 0) c.maxCol = maxCol;
}

void PFXRecolour::Recolour() {
    for (const PFXColourInfo& c : colors) {
        engine::ParticleSystem* ps = c.sys.get();
        if (!ps) continue;
        // Only the two ends and the mode change: the gradient keeps its storage, so recolouring
        // and restoring do not allocate.
        ps->main.startColor.mode = engine::MinMaxGradient::Mode::TwoColors;
        ps->main.startColor.colorMin = c.minCol;
        ps->main.startColor.colorMax = c.maxCol;
    }
}

// The mode is restored too, because Recolour forces TwoColors and a system designed with another
// mode would otherwise keep it.
void PFXRecolour::OnDisable() {
    for (size_t i = 0; i < defaultColors.size(); ++i) {
        engine::ParticleSystem* ps = defaultColors[i].sys.get();
        if (!ps) continue;
        ps->main.startColor.mode = m_designedModes[i];
        ps->main.startColor.colorMin = defaultColors[i].minCol;
        ps->main.startColor.colorMax = defaultColors[i].maxCol;
    }
}

} // namespace game
