/*
 * Steps through the languages and refreshes the localised elements below the LocManager's object.
 * A change goes to LocManager::SetLanguage, which calls back into RefreshAllLocalizedText on the
 * scene's notifier, and is saved afterwards. Without a LocManager these operations do nothing.
 */
#include "game/localisation/LocNotifier.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/localisation/LocalisedImageSwitch.h"
#include "game/localisation/LocalisedURLOpener.h"
#include "game/localisation/UILocTextLabel.h"

namespace game {
namespace {

constexpr int kLanguages = LocManager::kLanguageCount;

LocManager::Languages Step(LocManager::Languages l, int by) {
    // Adding kLanguages before the second remainder handles steps below zero: from 0 by -1, -1 %
    // 13 is -1, plus 13 gives 12. Going up, 12 + 1 wraps to 0.
    const int v = ((static_cast<int>(l) + by) % kLanguages + kLanguages) % kLanguages;
    return static_cast<LocManager::Languages>(v);
}
} // namespace

LocNotifier::LocNotifier() {
    // The names are the strings these actions are invoked by, so renaming a method must leave them
    // unchanged.
    RegisterInvokable("ChangeToNextLanguage", [this] { ChangeToNextLanguage(); });
    RegisterInvokable("ChangeToPreviousLanguage", [this] { ChangeToPreviousLanguage(); });
    RegisterInvokable("RefreshAllLocalizedText", [this] { RefreshAllLocalizedText(); });
}

void LocNotifier::Awake() {
    ClaimInstance();
}

void LocNotifier::OnDestroy() {
    ReleaseInstance();
}

void LocNotifier::ChangeToNextLanguage() {
    if (LocManager* loc = LocManager::Instance()) ChangeLanguage(Step(loc->CurrentLanguage, 1));
}

void LocNotifier::ChangeToPreviousLanguage() {
    if (LocManager* loc = LocManager::Instance()) ChangeLanguage(Step(loc->CurrentLanguage, -1));
}

void LocNotifier::ChangeLanguage(LocManager::Languages a_language) {
    LocManager* loc = LocManager::Instance();
    if (!loc) return;
    // This already triggers the refresh, so a second one here would only repeat the work.
    loc->SetLanguage(a_language);
    loc->SaveLanguageSelection();
}

void LocNotifier::RefreshAllLocalizedText() {
    LocManager* loc = LocManager::Instance();
    if (!loc) return;
    const engine::GameObject& root = loc->gameObject();
    std::vector<UILocTextLabel*> labels;
    root.GetComponentsInChildren(labels, true);
    for (UILocTextLabel* l : labels)
        if (l->enabled()) l->RefreshText(); // a label that lost its key stays as it was
    std::vector<LocalisedURLOpener*> openers;
    root.GetComponentsInChildren(openers, true);
    for (LocalisedURLOpener* o : openers)
        o->Refresh();
    std::vector<LocalisedImageSwitch*> images;
    root.GetComponentsInChildren(images, true);
    for (LocalisedImageSwitch* s : images)
        s->UpdateImage();
}

} // namespace game
