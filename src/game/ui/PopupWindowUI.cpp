/*
 * Connects the popup layouts to the scene's window and shows or hides them through the
 * PanelManager. Awake publishes the window, CollectPopups gathers the layouts and binds their
 * buttons once, and ShowContainer switches between the layouts by id. Show and Hide act on the
 * whole panel, so choosing a layout does not by itself open the window.
 */
#include "game/ui/PopupWindowUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelManager.h"

namespace game {

void PopupWindowUI::Awake() {
    // IPopupConfirm is claimed only by the window that won the instance, so a second window does
    // not claim it.
    if (ClaimInstance()) engine::ClaimSceneInstance<IPopupConfirm>(this, *this);
    if (!Window()) SetWindow(this);
    HookPanel();
}

void PopupWindowUI::OnDestroy() {
    ReleaseInstance();
    if (engine::SceneContext* c = engine::CurrentContext()) c->Release<IPopupConfirm>(this);
    // Cleared only if this window is the published one; otherwise another window's registration
    // would be lost.
    if (Window() == this) SetWindow(nullptr);
}

void PopupWindowUI::CollectPopups() {
    if (m_collected) return;
    // Set before binding: a second pass would subscribe the handlers again, and one press would
    // then confirm or cancel twice.
    m_collected = true;
    std::vector<PopupWindowContainer*> found;
    gameObject().GetComponentsInChildren<PopupWindowContainer>(found, true);
    popups.clear();
    popups.reserve(found.size());
    // The handlers hold this reference and check it on each press, so a press after the window is
    // gone does nothing.
    engine::Ref<PopupWindowUI> self(this);
    for (PopupWindowContainer* c : found) {
        c->RememberDesign();
        popups.emplace_back(c);
        if (engine::Button* confirm = c->confirmButton.get())
            confirm->onClick.Subscribe(
                [self] {
                    if (PopupWindowUI* w = self.get()) w->PopupConfirmed();
                },
                this);
        if (engine::GameObject* cancelObj = c->cancelButton.get())
            if (auto* cancel = cancelObj->GetComponent<engine::Button>())
                cancel->onClick.Subscribe(
                    [self] {
                        if (PopupWindowUI* w = self.get()) w->PopupCancelled();
                    },
                    this);
    }
}

void PopupWindowUI::Show() {
    if (PanelManager* panels = PanelManager::Instance()) panels->EnableScreen(PopupPanelId);
}

void PopupWindowUI::Hide() {
    if (PanelManager* panels = PanelManager::Instance()) panels->DisableScreen(PopupPanelId);
}

bool PopupWindowUI::IsShowing() {
    PanelManager* panels = PanelManager::Instance();
    return panels && panels->IsScreenEnabled(PopupPanelId);
}

PopupWindowContainer* PopupWindowUI::ShowContainer(PopupIDs _popupId) {
    // Needed here because a request may arrive before anything else has collected the layouts.
    CollectPopups();
    PopupWindowContainer* shown = nullptr;
    for (const auto& ref : popups) {
        PopupWindowContainer* c = ref.get();
        if (!c) continue;
        const bool match = c->popupId == _popupId;
        c->gameObject().SetActive(match);
        if (match) shown = c;
    }
    return shown;
}

} // namespace game
