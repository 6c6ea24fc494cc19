#pragma once
// The round clock as a label: each frame the game controller's round time in seconds, with at
// least two integer digits and exactly two decimals (5.5 shows as 05.50).
//
// The UI toolkit has no text element yet, so the label keeps its text itself; the screen
// object's text element reads text() once it exists.
#include <string>

#include "engine/core/Component.h"

namespace game {

class GetGameTime : public engine::Component {
public:
    const std::string& text() const { return m_text; }

    // Writes `seconds` in the label's "00.00" form into `out`; no allocation once `out` has
    // room for the usual lengths.
    static void Format(float seconds, std::string& out);

    void Start() override;
    void Update() override;

private:
    std::string m_text;
};

} // namespace game
