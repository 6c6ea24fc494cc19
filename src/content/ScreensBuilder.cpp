/*
 * Builds the interface canvas from the screens record: a root with the translation manager, a
 * holder for the panels, a strip of side-by-side screens, the privacy nodes and the intro
 * sequence. A panel gets its components first and its node tree second; then Wire joins the two
 * through the roles that the nodes recorded. Clicks are action strings, and RunAction climbs from
 * the button to the first component that knows the name. CheckActions follows the same search over
 * the data without a scene, so both sides take their component lists from the same templates.
 */
#include "content/ScreensBuilder.h"

#include "content/TankScreensBuilder.h"

#include <functional>
#include <map>
#include <memory>

#include "content/ShopBuilder.h"
#include "content/CharacterScreensBuilder.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/CharacterUnlock.h"
#include "game/characters/EggPurchase.h"
#include "game/characters/HatchingUI.h"
#include "game/characters/UIEggScreen.h"
#include "engine/anim/AnimationClip.h"
#include "game/ads/FirstPurchasePackage.h"
#include "game/ads/IAPPurchaseButton.h"
#include "game/ads/ShopScreen.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/IntroSequence.h"
#include "game/hud/EOR_UI.h"
#include "game/hud/HUD.h"
#include "game/hud/HUDInvGeneric.h"
#include "game/hud/HealthBar.h"
#include "game/input/TouchGestures.h"
#include "game/localisation/LocManager.h"
#include "game/localisation/LocNotifier.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/player/Player.h"
#include "game/ui/AudioUtil.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MuteButtons.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelSwitchNotifier.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/PolicyPanel.h"
#include "game/tank/TreasureChestNotifier.h"
#include "game/ui/PopupWindowContainer.h"
#include "game/ui/PopupWindowUI.h"
#include "game/ui/QuitGame.h"
#include "game/localisation/LanguageNameLabel.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScreenScroller.h"
#include "game/ui/Settings.h"
#include "game/ui/UIMainNav.h"
#include "game/ui/UIMainNavButton.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using game::PanelID;

namespace {

// The first button of each action, for ButtonFor.
struct FirstButtons {
    // Holds references that can tell when their button is gone, so an entry may outlive its
    // button. The transparent comparison lets ButtonFor search with a string_view without building
    // a string.
    std::map<std::string, Ref<engine::Button>, std::less<>> byAction;
};
// The map belongs to the current scene context, so each scene has its own. With no context a
// static map is handed out and emptied on each call: whatever is written to it is gone by the next
// call, and ButtonFor finds nothing.
std::map<std::string, Ref<engine::Button>, std::less<>>& Buttons() {
    if (engine::SceneContext* c = engine::CurrentContext()) return c->Data<FirstButtons>().byAction;
    static std::map<std::string, Ref<engine::Button>, std::less<>> none; // between scenes
    none.clear();
    return none;
}

// The objects a tree of nodes handed out by role.
using Roles = CharacterRoles;

// The components the builder puts on the objects a button's action is looked up on, one list
// per object, in the order the search meets them: the button itself, its panel (with the
// screen's own components), the strip (for its screens), the panel manager's object and the
// screens' root. `add` is called as add.template operator()<T>() for each type.

// The screens' own components, on the panel's root so every button below finds them.
template <class F> void PanelComponents(PanelID id, F&& add) {
    // The builder passes an add that puts the component on the panel, CheckActions one that makes
    // a loose instance. A component added to a panel somewhere else would be unknown to the check,
    // which would then refuse its actions. Order counts within a case: if HUD and HealthBar both
    // bound a name, HUD would get the click.
    switch (id) {
    case PanelID::MainMenu:
        add.template operator()<game::MainMenu>();
        break;
    case PanelID::Game:
        add.template operator()<game::HUD>();
        add.template operator()<game::HealthBar>();
        break;
    case PanelID::Pause:
        add.template operator()<game::PauseMenu>();
        break;
    case PanelID::Settings:
        add.template operator()<game::Settings>();
        add.template operator()<game::MuteButtons>();
        break;
    case PanelID::EOR:
        add.template operator()<game::EOR_UI>();
        break;
    case PanelID::RateMe:
        add.template operator()<game::RateUsPanel>();
        break;
    case PanelID::Popups:
        add.template operator()<game::PopupWindowUI>();
        break;
    case PanelID::MainNav:
        add.template operator()<game::UIMainNav>();
        break;
    case PanelID::Shop:
        add.template operator()<game::ShopScreen>();
        break;
    case PanelID::CharacterSelect:
        add.template operator()<game::CharacterSelect>();
        break;
    case PanelID::Egg:
        add.template operator()<game::UIEggScreen>();
        break;
    case PanelID::HatchScreen:
        add.template operator()<game::HatchingUI>();
        break;
    case PanelID::UnlockFish:
        add.template operator()<game::CharacterUnlock>();
        break;
    default:
        break;
    }
    // Runs for each ID, including those that fall to the default case. Coming after the switch,
    // the tank's components lose a shared name to the panel's own.
    TankPanelComponents(id, add);
}
template <class F> void StripComponents(F&& add) {
    add.template operator()<game::TouchGestures>();
    add.template operator()<game::ScreenScroller>();
}
template <class F> void PanelsComponents(F&& add) {
    add.template operator()<game::PanelManager>();
}
template <class F> void PrivacyComponents(F&& add) {
    add.template operator()<game::PolicyPanel>();
}
// Every label lives under the translation manager, so a language change reaches all.
template <class F> void RootComponents(F&& add) {
    add.template operator()<game::LocManager>();
    add.template operator()<game::LocNotifier>();
    add.template operator()<game::AudioUtil>();
    add.template operator()<game::QuitGame>();
}

// A panel operation the button runs itself rather than a method of a component.
bool IsPanelOperation(std::string_view action) {
    // A prefix alone is not enough, the rest must parse as a panel ID. With an unknown name after
    // "Show:" the result is false, and the whole string is then looked up as a component method,
    // where the check refuses it unless some component binds exactly that text.
    if (action == "Back") return true;
    PanelID id{};
    for (std::string_view prefix : {"Show:", "Hide:", "Switch:"})
        if (action.rfind(prefix, 0) == 0 &&
            game::PanelManager::ParsePanelID(action.substr(prefix.size()), id))
            return true;
    return false;
}

// Stand-ins of the components of one object of a button's search, made outside any scene
// only to ask which methods they handle (components bind their names when constructed).
class Handlers {
public:
    // T must have a default constructor and must bear being constructed and destroyed without ever
    // being attached to an object.
    template <class T> void Add() { comps.push_back(std::make_unique<T>()); }
    // The first component bound to `action`, as RunAction meets it, or null.
    const engine::Component* First(std::string_view action) const {
        for (const auto& c : comps)
            if (c->HasInvokable(action)) return c.get();
        return nullptr;
    }

private:
    // Kept in the order of the Add calls, because that order decides which of two components wins
    // when both bind the same name.
    std::vector<std::unique_ptr<engine::Component>> comps;
};

// Checks the buttons of one tree of nodes against the objects above them (`above`, nearest
// first), as RunAction will search them.
class ActionCheck {
public:
    ActionCheck(const std::string& file, std::string& error) : file(file), error(error) {}

    // Stops at the first bad node, so the error names a single place. Siblings are checked against
    // the same chain; Node extends a copy of it for its children, so what sits on one button is
    // not found from its neighbour.
    bool Nodes(const std::vector<ScreenNode>& nodes, std::vector<const Handlers*> above,
               std::string_view panel) {
        for (const ScreenNode& n : nodes)
            if (!Node(n, above, panel)) return false;
        return true;
    }

private:
    bool Node(const ScreenNode& n, const std::vector<const Handlers*>& above,
              std::string_view panel) {
        // What the builder puts on the button itself.
        Handlers own;
        // These conditions answer to those in Builder::Node and the functions it calls. When nodes
        // start to get a further component there, it needs a line here as well, or actions that
        // only it handles are refused at loading.
        if (n.nav) own.Add<game::UIMainNavButton>();
        if (!n.product.empty()) own.Add<game::IAPPurchaseButton>();
        if (!n.offer.empty()) own.Add<game::FirstPurchasePackage>();
        if (n.role.rfind(kEggPurchaseRole, 0) == 0) own.Add<game::EggPurchase>();
        TankButtonComponents(n.role, [&own]<class T>() { own.Add<T>(); });
        // One notifier is enough however many "Switch:" actions there are, since the only question
        // is which names it handles.
        for (const std::string& a : n.clicks)
            if (a.rfind("Switch:", 0) == 0) {
                own.Add<game::PanelSwitchNotifier>();
                break;
            }
        // The node's own components come first, then the inherited chain, so the nearest object
        // wins. The chain points at a local, which is fine because the children are checked before
        // this call returns.
        std::vector<const Handlers*> chain{&own};
        chain.insert(chain.end(), above.begin(), above.end());
        for (size_t i = 0; i < n.clicks.size(); ++i) {
            const std::string& a = n.clicks[i];
            if (IsPanelOperation(a)) continue;
            // RunAction stops at the first component bound to the name and runs it without an
            // argument, so that one must take none.
            const engine::Component* first = nullptr;
            for (const Handlers* h : chain)
                if (!first) first = h->First(a);
            if (!first || !first->HasPlainInvokable(a)) {
                // clickPaths runs parallel to clicks and gives the exact place in the file. Where
                // it is shorter, the path of the node has to do.
                const std::string& where = i < n.clickPaths.size() ? n.clickPaths[i] : n.path;
                error = file + ": " + where + ": expected an action that the " +
                        std::string(panel) + " panel handles, got \"" + a + "\"";
                return false;
            }
        }
        // Children get the chain with this node in front, since a click on a child climbs through
        // its parent too.
        return Nodes(n.children, chain, panel);
    }

    // Both members are references to the caller's strings, so an ActionCheck must not outlive
    // them.
    const std::string& file;
    std::string& error;
};

// Runs one button action: a panel operation, or the nearest method of that name above the
// button.
void RunAction(GameObject& button, const std::string& action) {
    // May be null. Show, Hide and Back then do nothing, but they still count as handled and do not
    // go on to the component search.
    game::PanelManager* panels = game::PanelManager::Instance();
    auto panelArg = [&](std::string_view prefix, PanelID& id) {
        // Needs both the prefix and a panel name that parses. Otherwise the action falls through
        // to the search by method name at the end.
        return action.rfind(prefix, 0) == 0 &&
               game::PanelManager::ParsePanelID(std::string_view(action).substr(prefix.size()), id);
    };
    PanelID id{};
    if (panelArg("Show:", id)) {
        if (panels) panels->EnableScreen(id);
        return;
    }
    if (panelArg("Hide:", id)) {
        if (panels) panels->DisableScreen(id);
        return;
    }
    if (panelArg("Switch:", id)) {
        // The ID parsed from the action only serves to recognise the form. The panel to go to was
        // stored in the notifier when Node made the button.
        if (auto* s = button.GetComponent<game::PanelSwitchNotifier>()) s->Switch();
        return;
    }
    if (action == "Back") {
        if (panels) panels->NavigateBack();
        return;
    }
    // Climbs from the button to the root, and on each object takes the components in their order.
    // Only the first match runs. Returning right after the call also means that the component list
    // is not walked any further once the method may have changed it. Without a match the click
    // does nothing.
    for (GameObject* g = &button; g; g = g->parent())
        for (const auto& c : g->Components())
            if (c->HasInvokable(action)) {
                c->SendMessage(action);
                return;
            }
}

// Holds references and pointers to the records, so they must stay in place until Build returns.
// The character and tank records may be null; the wiring of those screens is then left out.
class Builder {
public:
    Builder(engine::Scene& scene, const ScreensData& data, const ArtLibrary& art,
            const CharacterScreensData* characters, const TankData* tank)
        : scene(scene), data(data), art(art), characters(characters), tank(tank),
          uiLayer(engine::Layers::NameToLayer("UI")) {}

    GameObject* Build() {
        GameObject* root = Object("Screens", nullptr);
        root->AddComponent<engine::RectTransform>();
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {1080, 1920};
        canvas->matchWidthOrHeight = 0;
        canvas->fitInside = true; // a wide window keeps the portrait layout's size
        canvas->sortingOrder = ScreensBuilder::kSortingOrder;
        // Puts the translation manager on the root, which is why the lookup on the next line needs
        // no null check. The same holds for the manager, gestures and scroller fetched further
        // down.
        RootComponents([root]<class T>() { root->AddComponent<T>(); });
        auto* loc = root->GetComponent<game::LocManager>();
        loc->RegularFont = std::make_shared<game::UIFont>(game::UIFont{data.fonts.regular});
        loc->ExtraSupportFont = std::make_shared<game::UIFont>(game::UIFont{data.fonts.extra});
        loc->ThaiFont = std::make_shared<game::UIFont>(game::UIFont{data.fonts.thai});

        GameObject* panelsObj = Object("Panels", root);
        Stretch(*panelsObj->AddComponent<engine::RectTransform>());
        PanelsComponents([panelsObj]<class T>() { panelsObj->AddComponent<T>(); });
        auto* manager = panelsObj->GetComponent<game::PanelManager>();
        manager->initialPanels = data.initialPanels;
        manager->FallbackReturnToPanel = data.fallbackPanel;

        // The strip lies under everything else; its screens sit side by side in strip order.
        GameObject* stripObj = Object("Strip", panelsObj);
        Stretch(*stripObj->AddComponent<engine::RectTransform>());
        StripComponents([stripObj]<class T>() { stripObj->AddComponent<T>(); });
        auto* gestures = stripObj->GetComponent<game::TouchGestures>();
        auto* scroller = stripObj->GetComponent<game::ScreenScroller>();
        scroller->startPanel = data.stripStart;
        scroller->scrollSpeed = data.scrollSpeed;
        scroller->touchGestures = gestures;
        for (size_t i = 0; i < data.strip.size(); ++i)
            if (const ScreenPanel* p = data.Panel(data.strip[i]))
                scroller->scrollPanelList.emplace_back(
                    BuildPanel(*p, stripObj, static_cast<float>(i)));
        // Siblings draw in the order they were made, so among these panels a later one in the
        // record lies over an earlier one.
        for (const ScreenPanel& p : data.panels)
            if (!p.inStrip) BuildPanel(p, panelsObj, 0);

        GameObject* privacy = Object("Privacy", root);
        Stretch(*privacy->AddComponent<engine::RectTransform>());
        PrivacyComponents([privacy]<class T>() { privacy->AddComponent<T>(); });
        // Collected only because Node wants a map, then dropped: no fields are wired for the
        // privacy nodes, and their clicks reach the policy component through RunAction.
        Roles none;
        for (const ScreenNode& n : data.privacy)
            Node(n, privacy, none);
        Intro();
        return root;
    }

private:
    // The short pause before a round started from the menu: the player fish waits hidden
    // while the selected character is shown, then the game screen comes in.
    void Intro() {
        // Looks up the player and the cameras in the scene, so a round must be built before the
        // screens. Without a player or a camera the matching fields of the sequence simply stay
        // unset.
        GameObject* go = scene.CreateGameObject("IntroSequence");
        engine::AnimationClip::Builder clip{std::string(game::IntroSequence::kIntroState)};
        // The clip serves as a timer. With a length of 1.5 seconds the flash, if one is named,
        // fires at 0 and EnterGame at 1.5, so changing the length moves the start of the game with
        // it.
        clip.Length(data.intro.seconds);
        if (!data.intro.flash.empty()) clip.Event(0, "PlayWhiteFlash", data.intro.flash);
        clip.Event(data.intro.seconds, "EnterGame");
        engine::AnimatorController::Builder states;
        // Has no clip and therefore no events: nothing fires while the animator is in this state.
        states.State("Idle", nullptr);
        states.State(std::string(game::IntroSequence::kIntroState), clip.Build());
        go->AddComponent<engine::Animator>()->controller = states.Build();
        auto* intro = go->AddComponent<game::IntroSequence>();
        // The first hit wins: the camera found by tag here, or else the first one with that tag
        // below the player, with inactive objects searched too.
        GameObject* cam = scene.FindWithTag("MainCamera");
        if (auto* player = scene.FindObjectOfType<game::Player>(true)) {
            intro->playerFish = &player->gameObject();
            // The round's camera rides on the fish, which is not active while the scene loads.
            std::vector<engine::Camera*> cams;
            player->gameObject().GetComponentsInChildren<engine::Camera>(cams, true);
            for (engine::Camera* c : cams)
                if (!cam && c->gameObject().tag == "MainCamera") cam = &c->gameObject();
        }
        GameObject* locator = scene.CreateGameObject("IntroFish", go);
        if (cam) {
            // The fish and its cameras are hidden during the intro: a camera of its own, where
            // the round's is, draws the world and the character in the meantime.
            const engine::Camera& main = *cam->GetComponent<engine::Camera>();
            GameObject* introCam = scene.CreateGameObject("IntroCamera", go);
            introCam->transform().SetPosition(cam->transform().position());
            auto* c = introCam->AddComponent<engine::Camera>();
            c->orthographic = main.orthographic;
            c->orthographicSize = main.orthographicSize;
            c->fieldOfView = main.fieldOfView;
            c->nearClipPlane = main.nearClipPlane;
            c->farClipPlane = main.farClipPlane;
            c->backgroundColor = main.backgroundColor;
            // One camera has to do the work of two here. It clears to the sky and adds the BG
            // layers to the main camera's mask, both of which are the background camera's part
            // during a round.
            c->clearFlags = engine::CameraClearFlags::Skybox;
            c->cullingMask = main.cullingMask | engine::Layers::MaskOf({"BG", "BG2"});
            c->depth = main.depth;
            // Left inactive, so it draws nothing until it is switched on.
            introCam->SetActive(false);
            intro->introCamera = introCam;
            // Hung below the camera, the locator sits in the middle of the view and fishDepth is
            // its distance along the camera's own z axis. When no camera was found it stays
            // directly under the sequence object.
            locator->transform().SetParent(&introCam->transform(), false);
            locator->transform().SetLocalPosition({0, 0, data.intro.fishDepth});
        }
        intro->playerArtLocator = locator;
    }

    // Interface objects are made through here so that they carry the UI layer. The objects of the
    // intro are created straight from the scene instead, because they belong to the world and its
    // cameras.
    GameObject* Object(const std::string& name, GameObject* parent) {
        GameObject* go = scene.CreateGameObject(name, parent);
        go->layer = uiLayer;
        return go;
    }

    // Anchors in the parent's corners and a size delta of zero make the rectangle equal to the
    // parent's, and keep it so when the parent is resized.
    static void Stretch(engine::RectTransform& rt) {
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({0, 0});
    }

    game::Panel* BuildPanel(const ScreenPanel& sp, GameObject* parent, float stripIndex) {
        GameObject* go = Object(std::string(game::PanelManager::PanelName(sp.id)), parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        Stretch(*rt);
        // Anchors count in widths of the strip: the panel with index 2 spans 2 to 3, which puts it
        // two full screens to the right of the first.
        if (sp.inStrip) rt->SetAnchors({stripIndex, 0}, {stripIndex + 1, 1});
        go->AddComponent<engine::CanvasGroup>();
        auto* anim = go->AddComponent<engine::Animator>();
        anim->controller = Controller(sp.look);
        auto* panel = go->AddComponent<game::Panel>();
        panel->id = sp.id;
        panel->addToNavigationHistory = sp.history;
        // Hidden panels still run their creation step at start-up: hooks, stored switches.
        panel->callAwakeOnStartup = true;
        panel->otherPanelsToShow = sp.show;
        panel->otherPanelsToNotShow = sp.hide;
        panel->otherPanelsToDisableWithThis = sp.hideWith;

        PanelComponents(sp.id, [go]<class T>() { go->AddComponent<T>(); });
        Roles roles;
        // A member, because Node fills it while it recurses. Emptied for each panel, so that the
        // navigation bar gets its own buttons only, in node order.
        navButtons.clear();
        for (const ScreenNode& n : sp.nodes)
            Node(n, go, roles);
        // Wiring waits until the whole tree exists, since a role may belong to any node in it.
        // Node must have filled the map before any of these calls reads it.
        Wire(sp.id, *go, roles);
        if (characters) WireCharacterScreens(sp.id, *go, roles, *characters, art);
        if (tank) WireTankScreens(sp.id, *go, roles, *tank, 0);
        if (sp.id == PanelID::Popups) Popups(*go);
        // Each panel is left hidden, and the panels to begin with were given to the manager as
        // initialPanels. The layouts and the wiring are complete by now.
        go->SetActive(false);
        return panel;
    }

    // Panels with the same look share one controller. A look that is not in the record gets the
    // default style, and that result is kept under its name as well.
    std::shared_ptr<const engine::AnimatorController> Controller(const std::string& look) {
        auto it = controllers.find(look);
        if (it != controllers.end()) return it->second;
        auto style = data.looks.find(look);
        auto c = game::PanelTransitions::Controller(
            style != data.looks.end() ? style->second : game::PanelTransitions::Style{});
        controllers.emplace(look, c);
        return c;
    }

    // The words of a node that has an image sit on a child object, so a role can name an object
    // without text of its own. The object is tried first, then everything below it, inactive
    // objects included. Null gives null, so the result of Obj can be passed in directly.
    static engine::Text* TextOf(GameObject* go) {
        if (!go) return nullptr;
        if (auto* t = go->GetComponent<engine::Text>()) return t;
        return go->GetComponentInChildren<engine::Text>(true);
    }
    // Null both when no node has the role and when its object lacks the component.
    template <class T> static T* On(const Roles& roles, std::string_view role) {
        auto it = roles.find(role);
        return it == roles.end() ? nullptr : it->second->GetComponent<T>();
    }
    static GameObject* Obj(const Roles& roles, std::string_view role) {
        auto it = roles.find(role);
        return it == roles.end() ? nullptr : it->second;
    }

    // The components fetched here are used without a null check, so a case needs its counterpart
    // in PanelComponents. A role that is absent from the data, on the other hand, just leaves its
    // field null.
    void Wire(PanelID id, GameObject& go, const Roles& roles) {
        switch (id) {
        case PanelID::MainMenu:
            go.GetComponent<game::MainMenu>()->fishHolder = Obj(roles, "menu.fishHolder");
            break;
        case PanelID::Game: {
            auto* hud = go.GetComponent<game::HUD>();
            hud->pauseButton = Obj(roles, "hud.pause");
            hud->fishTransform = Obj(roles, "hud.fishIcon");
            hud->fishEatenText = TextOf(Obj(roles, "hud.fishEaten"));
            hud->expSlider = On<engine::Image>(roles, "hud.expBar");
            hud->vignette = Obj(roles, "hud.vignette");
            hud->levelUpBanner = Obj(roles, "hud.levelUp");
            hud->levelUpTitle = TextOf(Obj(roles, "hud.levelUpTitle"));
            hud->levelUpLevel = TextOf(Obj(roles, "hud.levelUpLevel"));
            auto* bar = go.GetComponent<game::HealthBar>();
            bar->barRect = On<engine::RectTransform>(roles, "health.bar");
            bar->imageFill = On<engine::Image>(roles, "health.fill");
            bar->minScale = data.tuning.healthMinScale;
            bar->maxScale = data.tuning.healthMaxScale;
            break;
        }
        case PanelID::Settings: {
            auto* mute = go.GetComponent<game::MuteButtons>();
            mute->musicOn = Obj(roles, "mute.musicOn");
            mute->musicOff = Obj(roles, "mute.musicOff");
            mute->SFXOn = Obj(roles, "mute.sfxOn");
            mute->SFXOff = Obj(roles, "mute.sfxOff");
            if (engine::GameObject* name = Obj(roles, "settings.languageName"))
                name->AddComponent<game::LanguageNameLabel>()->label = TextOf(name);
            break;
        }
        case PanelID::EOR: {
            auto* eor = go.GetComponent<game::EOR_UI>();
            eor->fishContainer = Obj(roles, "eor.fish");
            eor->tankButtonCharacterContainer = Obj(roles, "eor.tankFish");
            eor->scoreBanner = Obj(roles, "eor.scoreBanner");
            eor->scoreBannerText = TextOf(Obj(roles, "eor.score"));
            eor->hiscoreBanner = Obj(roles, "eor.hiscoreBanner");
            eor->hiScoreBannerText = TextOf(Obj(roles, "eor.hiscoreBannerText"));
            eor->hiScoreText = TextOf(Obj(roles, "eor.hiscore"));
            eor->expText = TextOf(Obj(roles, "eor.expText"));
            eor->expSlider = On<engine::Slider>(roles, "eor.expSlider");
            eor->hatchButton = On<engine::Button>(roles, "eor.hatchButton");
            eor->backButton = On<engine::Button>(roles, "eor.backButton");
            eor->hatchNotification = Obj(roles, "eor.hatchBadge");
            eor->fishTankNotification = Obj(roles, "eor.tankBadge");
            eor->timeBetweenScoreTicks = data.tuning.scoreTickSeconds;
            break;
        }
        case PanelID::MainNav: {
            auto* nav = go.GetComponent<game::UIMainNav>();
            // Copies what Node collected for this panel; the next BuildPanel empties the list.
            nav->mainNavButtons = navButtons;
            nav->arrowRectTrans = On<engine::RectTransform>(roles, "nav.arrow");
            nav->notificationMarker_Hatch = Obj(roles, "nav.hatchBadge");
            nav->notificationMarker_Tank = Obj(roles, "nav.tankBadge");
            break;
        }
        default:
            break;
        }
    }

    void Popups(GameObject& panelObj) {
        auto* window = panelObj.GetComponent<game::PopupWindowUI>();
        // The lookup stays with the window after this builder is gone, so it shares ownership of a
        // copy of the sprite map rather than referring to the library. An unknown name gives null.
        auto sprites = std::make_shared<const decltype(art.sprites)>(art.sprites);
        window->spriteLookup = [sprites](const std::string& name) -> SpritePtr {
            auto it = sprites->find(name);
            return it == sprites->end() ? nullptr : it->second;
        };
        for (const ScreenPopup& p : data.popups) {
            GameObject* layout =
                Object("Popup " + std::to_string(static_cast<int>(p.id)), &panelObj);
            Stretch(*layout->AddComponent<engine::RectTransform>());
            auto* c = layout->AddComponent<game::PopupWindowContainer>();
            c->popupId = p.id;
            c->largeImageName = p.imageName;
            // Each layout has a map of its own, so that every popup can use the same role names,
            // such as "title" or "confirm".
            Roles roles;
            for (const ScreenNode& n : p.nodes)
                Node(n, layout, roles);
            c->titleText = TextOf(Obj(roles, "title"));
            c->messageText = TextOf(Obj(roles, "message"));
            c->confirmButtonText = TextOf(Obj(roles, "confirmText"));
            c->confirmButton = On<engine::Button>(roles, "confirm");
            c->cancelButton = Obj(roles, "cancel");
            c->largeImage = On<engine::Image>(roles, "image");
            // The role alone makes a layout a treasure chest popup. The offer text is optional and
            // may end up null.
            if (engine::Text* coins = TextOf(Obj(roles, "chestCoins"))) {
                auto* chest = layout->AddComponent<game::TreasureChestNotifier>();
                chest->coinCountText = coins;
                chest->doubleOfferText = TextOf(Obj(roles, "chestOffer"));
            }
            layout->SetActive(false);
        }
    }

    engine::Text* AddText(GameObject& go, const ScreenText& t) {
        auto* text = go.AddComponent<engine::Text>();
        // A localised text starts out showing its key, and the same key goes to the label as the
        // English text to translate. Digits are shown as they are and get no label, so a language
        // change leaves them alone.
        text->text = t.localised ? t.key : t.digits;
        text->fontSize = t.fontSize;
        text->color = t.color;
        text->alignment = t.align;
        text->bold = t.bold;
        // Otherwise the words on a button would take the touch meant for the button under them.
        text->raycastTarget = false;
        if (t.localised) go.AddComponent<game::UILocTextLabel>()->englishText = t.key;
        return text;
    }

    // Builds one object, then its children by recursion, then the parts that rely on those
    // children. Components for the words may go on a separate child object, while the button and
    // the role stay on the node's own object.
    GameObject* Node(const ScreenNode& n, GameObject* parent, Roles& roles) {
        GameObject* go = Object(n.name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors(n.anchorMin, n.anchorMax);
        rt->SetPivot(n.pivot);
        rt->SetSizeDelta(n.size);
        rt->SetAnchoredPosition(n.pos);

        // The confirm and cancel nodes of a popup often carry no action of their own but still
        // need a button: Popups takes the one on "confirm" by its role, and it would be null
        // without this.
        const bool clickable =
            !n.clicks.empty() || n.nav || n.role == "confirm" || n.role == "cancel";
        engine::Image* image = nullptr;
        if (n.image) {
            image = go->AddComponent<engine::Image>();
            image->sprite = n.sprite;
            image->color = n.color;
            image->preserveAspect = n.preserveAspect;
            // Only buttons and deliberate blockers catch touches; the rest lets the round's
            // finger through.
            image->raycastTarget = n.raycast.value_or(clickable);
            // The bar grows from the left edge: a fill of 0.25 shows the left quarter of the
            // sprite.
            if (n.fill) {
                image->type = engine::Image::Type::Filled;
                image->fillMethod = engine::Image::FillMethod::Horizontal;
                image->fillOrigin = engine::Image::Left;
                image->fillAmount = *n.fill;
            }
        }
        if (n.text) {
            // An image and its words need two objects: the words fill the image's rectangle.
            GameObject* holder = go;
            if (image) {
                holder = Object(n.name + " Label", go);
                auto* lr = holder->AddComponent<engine::RectTransform>();
                lr->SetAnchors({0, 0}, {1, 1});
                // Added to the stretched size, so with a centred pivot an inset of -40 by -20
                // leaves 20 units free at either side and 10 above and below the words.
                lr->SetSizeDelta(data.labelInset);
            }
            AddText(*holder, *n.text);
            // Goes on the holder, the object that carries the text, which is the label child when
            // the node also has an image. A currency on a node without text has no effect.
            if (n.currency) {
                auto* label = holder->AddComponent<game::HUDInvGeneric>();
                label->type = *n.currency;
                label->LabelFormat = n.format;
                label->scoreLerpTimer = data.tuning.countUpSeconds;
            }
        }
        if (clickable) {
            auto* button = go->AddComponent<engine::Button>();
            if (image) button->targetGraphic = image;
            TankButtonComponents(n.role, [go]<class T>() { go->AddComponent<T>(); });
            // The prefix is seven characters long, so "Switch:Shop" leaves "Shop" to parse. The
            // target is stored now because RunAction later only tells the notifier to switch.
            for (const std::string& a : n.clicks) {
                PanelID target{};
                if (a.rfind("Switch:", 0) == 0 &&
                    game::PanelManager::ParsePanelID(a.substr(7), target))
                    go->AddComponent<game::PanelSwitchNotifier>()->PanelToSwitchTo = target;
            }
            // The first button built for an action keeps its entry as long as it is alive. A
            // missing or dead entry is replaced, so the map can be filled again after objects were
            // destroyed.
            for (const std::string& a : n.clicks)
                if (!Buttons()[a].alive()) Buttons()[a] = button;
            if (!n.clicks.empty()) {
                // The handler has its own copy of the actions and does not depend on the node
                // record. It asks for the button anew before each action, because an earlier one
                // may have destroyed it; the remaining actions are then dropped.
                Ref<GameObject> self(go);
                std::vector<std::string> actions = n.clicks;
                button->onClick.Subscribe([self, actions] {
                    for (const std::string& a : actions)
                        if (GameObject* g = self.get()) RunAction(*g, a);
                });
            }
        }
        if (n.nav) {
            auto* navButton = go->AddComponent<game::UIMainNavButton>();
            navButton->targetPanelID = *n.nav;
            navButtons.emplace_back(navButton);
        }
        // The shop's egg buttons sell a character each (their rarity and price are set later).
        if (n.role.rfind(kEggPurchaseRole, 0) == 0) go->AddComponent<game::EggPurchase>();
        // The map is flat for a whole panel or popup. If two nodes have the same role, the one
        // built later replaces the earlier, and a child counts as later than its parent.
        if (!n.role.empty()) roles[n.role] = go;

        for (const ScreenNode& c : n.children)
            Node(c, go, roles);
        if (!n.product.empty()) AddShopButton(*go, n.product);
        if (!n.offer.empty()) AddOffer(*go, n.offer);

        if (!n.sliderFill.empty()) {
            auto* slider = go->AddComponent<engine::Slider>();
            slider->interactable = false; // a display: the game sets it
            slider->transition = engine::Selectable::Transition::None;
            // Searches the descendants by name, depth first, so of several objects with that name
            // the first in tree order is taken. It can only run once the children have been built.
            // The std::function is there so that the lambda can call itself.
            std::function<GameObject*(GameObject*)> find = [&](GameObject* g) -> GameObject* {
                for (int i = 0; i < g->transform().childCount(); ++i) {
                    GameObject* c = &g->transform().GetChild(i)->gameObject();
                    if (c->name == n.sliderFill) return c;
                    if (GameObject* d = find(c)) return d;
                }
                return nullptr;
            };
            if (GameObject* fill = find(go))
                slider->fillRect = fill->GetComponent<engine::RectTransform>();
            // Starts the bar empty without telling anyone who listens for changes.
            slider->SetValueWithoutNotify(0);
        }
        // Switched last, after all components and children of the node are in place.
        go->SetActive(n.active);
        return go;
    }

    engine::Scene& scene;
    const ScreensData& data;
    const ArtLibrary& art;
    const CharacterScreensData* characters;
    const TankData* tank;
    int uiLayer;
    // Spares building a controller twice for the same look. The panels share ownership, so the
    // controllers live on when the builder and this map are gone.
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers;
    std::vector<Ref<game::UIMainNavButton>> navButtons;
};

} // namespace

// The builder lasts for this one call. Whatever runs later has to hold its own copies, as the
// click handlers and the popup sprite lookup do.
GameObject* ScreensBuilder::Build(engine::Scene& scene, const ScreensData& data,
                                  const ArtLibrary& art, const CharacterScreensData* characters,
                                  const TankData* tank) {
    return Builder(scene, data, art, characters, tank).Build();
}

// Sets up the chain of objects above each tree of nodes from loose components and lets ActionCheck
// look up the clicks in it. It needs no scene and stops at the first action that nothing handles,
// with the place in the error.
bool ScreensBuilder::CheckActions(const ScreensData& data, std::string& error,
                                  const std::string& fileName) {
    Handlers root, panels, strip, privacy;
    RootComponents([&root]<class T>() { root.Add<T>(); });
    PanelsComponents([&panels]<class T>() { panels.Add<T>(); });
    StripComponents([&strip]<class T>() { strip.Add<T>(); });
    PrivacyComponents([&privacy]<class T>() { privacy.Add<T>(); });
    ActionCheck check(fileName, error);
    for (const ScreenPanel& p : data.panels) {
        Handlers own;
        own.Add<game::Panel>();
        PanelComponents(p.id, [&own]<class T>() { own.Add<T>(); });
        // Nearest first, as the objects are nested in Build. A strip panel is searched as panel,
        // strip, panel manager, root; any other panel leaves out the strip. Changing the nesting
        // there means changing this list.
        std::vector<const Handlers*> above{&own};
        if (p.inStrip) above.push_back(&strip);
        above.push_back(&panels);
        above.push_back(&root);
        const std::string_view name = game::PanelManager::PanelName(p.id);
        if (!check.Nodes(p.nodes, above, name)) return false;
        if (p.id != PanelID::Popups) continue;
        // The popup window's layouts sit on the popups panel.
        Handlers layout;
        layout.Add<game::PopupWindowContainer>();
        // A layout lies between its nodes and the popups panel, so it goes to the front of the
        // chain and wins over the panel for a name that both handle.
        above.insert(above.begin(), &layout);
        for (const ScreenPopup& popup : data.popups)
            if (!check.Nodes(popup.nodes, above, name)) return false;
    }
    // The privacy object is a sibling of the panel holder, so its buttons never climb past the
    // panel manager. Only the privacy component and the root can answer them, apart from the panel
    // operations.
    return check.Nodes(data.privacy, {&privacy, &root}, "privacy");
}

// Null when no button of the current scene has this action, or when the one on record has been
// destroyed.
engine::Button* ScreensBuilder::ButtonFor(std::string_view action) {
    auto it = Buttons().find(action);
    return it == Buttons().end() ? nullptr : it->second.get();
}

} // namespace content
