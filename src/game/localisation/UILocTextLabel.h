#pragma once
// A text label that translates itself: its key is englishText (or, when that is empty, the
// label's own text at start), looked up in the table on start and on every language change.
// A key the table lacks logs a warning and switches the label off.
#include <string>
#include <vector>

#include "game/hud/UILabelBase.h"
#include "game/localisation/LocManager.h"

namespace game {

class UILocTextLabel : public UILabelBase {
public:
    // ---- designer fields ----
    LocManager::Categories Category = LocManager::Categories::Menu;
    std::string englishText;
    std::vector<LocManager::Languages> sizingLanguages; // parallel to sizePercentages
    std::vector<float> sizePercentages;

    // ---- recorded at creation ----
    int originalTextSize = 0;
    UIFontPtr originalFont;

    void RefreshText();
    void SetNewText(const std::string& text);

    void Awake() override;
    void Start() override;
};

// Code that shows a phrase in a text element goes through this: the element's label (when it
// has one) takes the phrase as its key, so neither the label starting nor a change of language
// puts the label's own key back. Without a label the phrase is translated once.
void ShowPhrase(engine::Text* text, const std::string& english);

} // namespace game
