#include "game/localisation/UILocTextLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/localisation/TextFont.h"

namespace game {

void UILocTextLabel::Awake() {
    if (!FindLabelText()) return;
    originalTextSize = LabelText->fontSize;
    originalFont = TextFont::Get(*LabelText);
    // Take the key now too: the manager's start-up refresh can reach a label before the
    // label's own start step.
    if (englishText.empty()) englishText = LabelText->text;
}

void UILocTextLabel::Start() {
    if (englishText.empty() && LabelText) englishText = LabelText->text;
    RefreshText();
}

void UILocTextLabel::SetNewText(const std::string& text) {
    englishText = text;
    RefreshText();
}

void UILocTextLabel::RefreshText() {
    engine::Text* label = LabelText.get();
    LocManager* loc = LocManager::Instance();
    if (!label || !loc) return;

    std::string found;
    bool extraFont = false;
    float factor = 1;
    if (!loc->Get(Category, englishText, found, extraFont, factor)) {
        engine::Log::Warning("Invalid loc text on '" + gameObject().name + "' (Category '" +
                             std::string(LocManager::CategoryName(Category)) +
                             ") - Missing string is: " + englishText);
        SetEnabled(false);
        return;
    }
    // Start from the designed size and font so repeated refreshes do not compound.
    label->fontSize = originalTextSize;
    TextFont::Set(*label, originalFont);
    if (found.empty())
        label->text = LocManager::kMissingText;
    else
        loc->SetText(*label, Category, englishText, originalFont);
    for (size_t i = 0; i < sizingLanguages.size() && i < sizePercentages.size(); ++i)
        if (sizingLanguages[i] == loc->CurrentLanguage)
            label->fontSize =
                static_cast<int>(static_cast<float>(label->fontSize) * sizePercentages[i]);
}

void ShowPhrase(engine::Text* text, const std::string& english) {
    if (!text) return;
    LocManager* loc = LocManager::Instance();
    text->text = loc ? loc->Get(LocManager::Categories::Menu, english) : english;
    if (auto* label = text->gameObject().GetComponent<UILocTextLabel>()) {
        label->SetEnabled(true); // back into the refreshes if its old key was missing
        label->SetNewText(english);
    }
}

} // namespace game
