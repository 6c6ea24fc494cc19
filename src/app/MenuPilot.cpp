#include "app/MenuPilot.h"

#include <vector>

#include "content/ScreensBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/economy/SaveKeys.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Scene.h"
#include "game/ads/ADManager.h"
#include "game/ads/IAPManager.h"
#include "game/ads/IAPPurchaseButton.h"
#include "game/ads/ShopScreen.h"
#include "game/characters/HatchingUI.h"
#include "game/characters/IFishTank.h"
#include "game/economy/Inventory.h"
#include "game/core/GameController.h"
#include "game/hud/EOR_UI.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UI_FTUEMapButton.h"
#include "game/tutorial/UI_FTUEScreen.h"
#include "game/ui/PopupWindowUI.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupWindowUI.h"

namespace app {

MenuPilot::MenuPilot(bool tap) : m_tap(tap) {
    if (tap) {
        m_collection = std::make_unique<CollectionPilot>();
        m_tank = std::make_unique<TankPilot>();
    }
}

MenuPilot::~MenuPilot() {
    if (game::Panel* p = m_eorPanel.get()) p->OnPanelEnabled.Unsubscribe(m_eorSub);
}

void MenuPilot::Watch() {
    if (m_eorPanel.alive()) return;
    game::PanelManager* panels = game::PanelManager::Instance();
    game::Panel* eor = panels ? panels->GetPanel(game::PanelID::EOR) : nullptr;
    if (!eor) return;
    m_eorPanel = eor;
    m_eorSub = eor->OnPanelEnabled.Subscribe([this] {
        ++m_eorShown;
        ++m_roundsSinceShop;
    });
}

namespace {

engine::Button* Named(std::string_view name) {
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* go = scene ? scene->Find(name) : nullptr;
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

// The button's middle lies on the screen (the strip has scrolled to its screen).
bool OnScreen(engine::Button* button) {
    if (!button) return false;
    const engine::Vec2 c =
        button->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds().center();
    return c.x > 0 && c.y > 0 && c.x < static_cast<float>(engine::Screen::width()) &&
           c.y < static_cast<float>(engine::Screen::height());
}

game::ShopScreen* Shop() {
    game::PanelManager* panels = game::PanelManager::Instance();
    game::Panel* shop = panels ? panels->GetPanel(game::PanelID::Shop) : nullptr;
    return shop ? shop->gameObject().GetComponent<game::ShopScreen>() : nullptr;
}

bool VideoPending() {
    const game::ADManager* bridge = game::ADManager::instance();
    return bridge && bridge->IsWaitingForVideo();
}

// The one-time offers first (each once), then eggs and coin packs in turn.
constexpr std::string_view kOneTime[] = {"kelpo2_megatin", "kelpo2_megachest", "kelpo2_removeads"};
constexpr std::string_view kRepeatable[] = {"kelpo2_coinpack1", "kelpo2_eggcommon",
                                            "kelpo2_coinpack2", "kelpo2_eggrare",
                                            "kelpo2_coinpack3", "kelpo2_eggepic"};

} // namespace

engine::Button* MenuPilot::PopupButton() const {
    game::PopupWindowUI* window = game::PopupWindowUI::instance();
    if (!window || !window->IsShowing()) return nullptr;
    for (const auto& ref : window->popups) {
        game::PopupWindowContainer* c = ref.get();
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        // Messages are acknowledged and the starter package taken; other questions (the quit
        // question among them) are left alone.
        if (c->popupId != game::PopupIDs::SingleOption &&
            c->popupId != game::PopupIDs::FirstPurchasePackage)
            continue;
        engine::Button* b = c->confirmButton.get();
        if (Pressable(b)) return b;
    }
    return nullptr;
}

engine::Button* MenuPilot::OfferButton() {
    std::vector<game::IAPPurchaseButton*> buttons;
    if (engine::Scene* scene = engine::Scene::Current()) scene->FindObjectsOfType(buttons);
    auto find = [&](std::string_view id) -> engine::Button* {
        for (game::IAPPurchaseButton* b : buttons)
            if (b->IAP_ID == id)
                if (auto* button = b->gameObject().GetComponent<engine::Button>();
                    Pressable(button))
                    return button;
        return nullptr;
    };
    for (std::string_view id : kOneTime) {
        const std::string_view flag = id == kOneTime[0]   ? game::SaveKeys::MegaTinPurchased
                                      : id == kOneTime[1] ? game::SaveKeys::MegaChestPurchased
                                                          : game::SaveKeys::NoAds;
        if (game::IAPManager::OwnsOneTimeFlag(flag)) continue;
        if (engine::Button* b = find(id)) return m_buying = id, b;
    }
    const size_t n = std::size(kRepeatable);
    for (size_t i = 0; i < n; ++i) {
        const std::string_view id = kRepeatable[(static_cast<size_t>(m_offerTurn) + i) % n];
        if (engine::Button* b = find(id)) return m_buying = id, b;
    }
    return nullptr;
}

engine::Button* MenuPilot::ErrandTarget() {
    if (VideoPending()) return nullptr;
    // An egg shows the character it hatched: any button there goes on.
    if (game::PanelManager* panels = game::PanelManager::Instance())
        if (game::Panel* unlock = panels->GetPanel(game::PanelID::UnlockFish);
            unlock && unlock->gameObject().activeInHierarchy()) {
            std::vector<engine::Button*> buttons;
            unlock->gameObject().GetComponentsInChildren(buttons);
            for (engine::Button* b : buttons)
                if (Pressable(b)) return b;
            return nullptr;
        }
    game::ShopScreen* shop = Shop();
    if (!shop) return m_errand = Errand::None, nullptr;
    switch (m_errand) {
    case Errand::ToShop:
        if (OnScreen(content::ScreensBuilder::ButtonFor("OpenVideoShop"))) {
            m_errand = Errand::OpenPage;
            return ErrandTarget();
        }
        return Named("ShopButton");
    case Errand::OpenPage:
        if (shop->IsVideoShopOpen()) {
            m_errand = Errand::Buy;
            return ErrandTarget();
        }
        return content::ScreensBuilder::ButtonFor("OpenVideoShop");
    case Errand::Buy:
        if (engine::Button* b = OfferButton()) return m_buyButton = b, b;
        m_errand = Errand::ClosePage; // nothing left to buy
        return nullptr;
    case Errand::Waiting:
        m_errand = Errand::ClosePage;
        return nullptr;
    case Errand::ClosePage:
        if (shop->IsVideoShopOpen()) return content::ScreensBuilder::ButtonFor("CloseVideoShop");
        m_errand = Errand::ToMenu;
        return nullptr;
    case Errand::ToMenu:
        if (OnScreen(content::ScreensBuilder::ButtonFor("StartGame"))) {
            m_errand = Errand::None;
            return nullptr;
        }
        return Named("MainMenuButton");
    case Errand::None:
        break;
    }
    return nullptr;
}

bool MenuPilot::ShopDue() const {
    // Not before the bridge's own start-up video has gone out: as the newest request it would
    // take the place of ours.
    return m_tap && m_roundsSinceShop >= kShopEvery && Shop() != nullptr &&
           engine::Time::realtimeSinceStartup() > kFirstShopAfter;
}

bool MenuPilot::OnErrand() const {
    const game::GameStates state = game::GameController::currentState();
    if (state == game::GameStates::Menu) return m_errand != Errand::None;
    // Leaving the end-of-round screen for the shop rather than replaying.
    return state == game::GameStates::EOR && ShopDue();
}

void MenuPilot::Tapped(engine::Button* button) {
    if (m_errand == Errand::Buy && button == m_buyButton.get()) {
        m_errand = Errand::Waiting;
        ++m_shopVideos;
        ++m_offerTurn;
        m_buyButton.reset();
    }
}

bool MenuPilot::Pressable(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable())
        return false;
    // A panel still fading in is not ready to be read.
    if (auto* panel = button->gameObject().GetComponentInParent<game::Panel>())
        if (panel->transitioning || !panel->IsVisible()) return false;
    return true;
}

bool MenuPilot::Uncovered(engine::Button& button, engine::Vec2 point) {
    static std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAll(point, hits);
    if (hits.empty()) return false;
    engine::GameObject* top = hits.front().gameObject.get();
    return engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(top) ==
           &button.gameObject();
}

// The tutorial leads while one of its screens is up: its popup's answer, or the control it
// highlights. Nothing while the screen only waits (it moves on by itself).
engine::Button* MenuPilot::TutorialTarget(bool& tutorialUp) {
    tutorialUp = false;
    game::FTUEManager* t = game::FTUEManager::instance();
    game::UI_FTUEScreen* screen = t ? t->currentScreen.get() : nullptr;
    if (!screen) return nullptr;
    tutorialUp = true;
    if (screen->popupOpen) {
        if (game::PopupWindowUI* w = game::PopupWindowUI::instance())
            for (const auto& c : w->popups)
                if (c && c->gameObject().activeInHierarchy())
                    if (engine::Button* b = c->confirmButton.get(); Pressable(b)) return b;
        return nullptr;
    }
    // Another popup over the tutorial (the chest's double-or-take offer, a message) is
    // answered first, the plain way.
    if (game::PopupWindowUI* w = game::PopupWindowUI::instance(); w && w->IsShowing())
        for (const auto& c : w->popups) {
            if (!c || !c->gameObject().activeInHierarchy()) continue;
            engine::GameObject* cancel = c->cancelButton.get();
            engine::Button* b = c->popupId == game::PopupIDs::DoubleChestCoins && cancel
                                    ? cancel->GetComponent<engine::Button>()
                                    : c->confirmButton.get();
            if (Pressable(b)) return b;
        }
    if (screen->btnToFocusOn == game::FTUEButtons::None) return nullptr;
    game::UI_FTUEMapButton* target = t->MapButton(screen->btnToFocusOn);
    engine::Button* b = target ? target->button() : nullptr;
    // Only a control on the screen: one on a screen of the strip not in view (a chapter
    // replayed at start-up) cannot be tapped by a person either.
    return Pressable(b) && target->IsUsable() ? b : nullptr;
}

bool MenuPilot::CollectionPending() {
    game::HatchingUI* hatch = game::HatchingUI::instance();
    if (hatch && hatch->IsEggReadyToHatch()) return true;
    if (CollectionPilot::FeedPending()) return true;
    using C = game::Inventory::CurrencyTypes;
    game::IFishTank* tank = game::IFishTank::instance();
    return tank && tank->HasEmptyPodium() &&
           game::Inventory::Currencies.Get(C::EggEXP) >=
               game::Inventory::Currencies.Get(C::EggEXP_Max);
}

engine::Button* MenuPilot::Target() {
    using content::ScreensBuilder;
    // The privacy question comes first; it sits over everything.
    if (engine::Button* b = ScreensBuilder::ButtonFor("Yes"); Pressable(b)) return b;
    bool tutorialUp = false;
    if (engine::Button* b = TutorialTarget(tutorialUp)) return b;
    if (tutorialUp) return nullptr;
    if (engine::Button* b = PopupButton()) return b;
    const bool shopDue = ShopDue();
    game::PanelManager* eorPanels = game::PanelManager::Instance();
    if (game::GameController::currentState() == game::GameStates::EOR &&
        (!eorPanels || eorPanels->IsScreenEnabled(game::PanelID::EOR))) {
        const game::EOR_UI* eor = game::EOR_UI::instance();
        // Let the count finish, as a player watching the bar fill would.
        if (eor && (eor->IsCounting() || !eor->inputEnabled)) return nullptr;
        // Something to do in the collection game, or a trip to the shop: go home first.
        if (shopDue || (m_collection && CollectionPending()))
            if (engine::Button* b = ScreensBuilder::ButtonFor("ReturnToMenu"); Pressable(b))
                return b;
        if (engine::Button* b = ScreensBuilder::ButtonFor("RestartGame"); Pressable(b)) return b;
        return nullptr;
    }
    if (game::GameController::currentState() == game::GameStates::Game) {
        m_errand = Errand::None; // a round is on: any trip is over
        return nullptr;
    }
    // Only from the menus, not from a round a popup has paused.
    game::PanelManager* panels = game::PanelManager::Instance();
    const bool inMenus = panels && !panels->IsScreenEnabled(game::PanelID::Game);
    // After the tutorial the mode may still read as its own or the end of a round while the
    // menus are what is on show: they are what a person taps then.
    const game::GameStates mode = game::GameController::currentState();
    const bool menuMode = mode == game::GameStates::Menu || mode == game::GameStates::FTUEPanel ||
                          mode == game::GameStates::EOR;
    if (menuMode && inMenus) {
        if (m_errand == Errand::None && shopDue) {
            m_errand = Errand::ToShop;
            m_roundsSinceShop = 0;
        }
        // An evolution's overlay hides the navigation an errand needs: dismiss it first.
        if (m_collection)
            if (engine::Button* b = ScreensBuilder::ButtonFor("LevelUpOverlayComplete");
                b && b->gameObject().activeInHierarchy() && Pressable(b))
                return b;
        if (m_errand != Errand::None) return ErrandTarget();
        if (m_collection) {
            engine::Button* b = m_collection->Target();
            if (b) return Pressable(b) ? b : nullptr;
        }
        if (m_tank)
            if (engine::Button* b = m_tank->Target()) return Pressable(b) ? b : nullptr;
        if (engine::Button* b = ScreensBuilder::ButtonFor("StartGame"); Pressable(b)) return b;
    }
    return nullptr;
}

void MenuPilot::Feed(float dt) {
    Watch();
    if (m_collection && game::GameController::currentState() == game::GameStates::Game)
        m_collection->RoundStarted();
    if (!m_tap) return;

    if (m_tank && game::GameController::currentState() == game::GameStates::Game)
        m_tank->RoundStarted();
    if (m_fingerDown) {
        engine::Input::FeedPointerUp(kFinger, m_point);
        m_fingerDown = false;
        m_waitingFor.reset();
        m_readyFor = 0;
        return;
    }
    engine::Button* target = Target();
    if (target != m_waitingFor.get()) {
        m_waitingFor = target;
        m_readyFor = 0;
    }
    if (!target) return;
    m_readyFor += dt;
    if (m_readyFor < kReactionTime) return;
    const engine::Vec2 point =
        target->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds().center();
    if (!Uncovered(*target, point)) return;
    m_point = point;
    engine::Input::FeedPointerDown(kFinger, m_point);
    m_fingerDown = true;
    ++m_taps;
    if (m_tank && m_tank->Target() == target) m_tank->Tapped();
    Tapped(target);
}

} // namespace app
