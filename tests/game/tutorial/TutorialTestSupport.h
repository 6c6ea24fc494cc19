/*
 * Builds a menu scene with the tutorial overlay in it and lets tests drive it by touch. A test
 * calls BuildTutorial with its list of screens; this creates the objects inside one scene load,
 * adds the manager after the screens and then shows the main menu. The pointers at the bottom of
 * the fixture are null until that call. Afterwards TapOn and TapAt feed scripted touches to the
 * event system, and the outcome is read from the clicks list, the manager's current key and the
 * values in SaveHandler.
 */
#pragma once
// Fixture of the tutorial tests: the menu scene (panel manager, popup window with a small
// message layout) inside a canvas with an event system, a main menu panel holding one tagged
// button ("Play", tagged TapToPlay) and another ("Other", tagged TankButton), and the
// tutorial panel with the manager and the screens a test lists.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/economy/SaveHandler.h"
#include "game/tutorial/FTUEArrow.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUENotifier.h"
#include "game/tutorial/StickToOtherTransformsPosition.h"
#include "game/tutorial/UI_FTUEHighlight.h"
#include "game/tutorial/UI_FTUEMapButton.h"
#include "game/tutorial/UI_FTUEScreen.h"
#include "game/ui/MenuTestSupport.h"

namespace tutorial_test {

using game::FTUEButtons;
using game::UI_FTUEScreen;

// One tutorial screen to build. The key becomes the name of the screen's object and is what S()
// later asks the manager for; setup may be left empty.
struct ScreenPlan {
    std::string key;
    std::function<void(UI_FTUEScreen&)> setup;
};

class TutorialTest : public menu_test::MenuSceneTest {
protected:
    // Zero size delta between anchors at opposite corners makes the rectangle as large as its
    // parent. An existing RectTransform is reused, so this works on panels as well as on bare
    // objects.
    static void Stretch(engine::GameObject& go) {
        auto* rt = go.GetComponent<engine::RectTransform>();
        if (!rt) rt = go.AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }

    // The click handler copies the name, so it stays usable after the argument is gone, and
    // appends it to clicks on each press.
    engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                               engine::Vec2 pos, FTUEButtons tag) {
        engine::GameObject* go = scene->CreateGameObject(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({300, 150});
        rt->SetAnchoredPosition(pos);
        go->AddComponent<engine::Image>()->raycastTarget = true;
        auto* b = go->AddComponent<engine::Button>();
        b->onClick.Subscribe([this, name] { clicks.push_back(name); });
        // None stands for an untagged button, which gets no map component at all.
        if (tag != FTUEButtons::None) go->AddComponent<game::UI_FTUEMapButton>()->buttonToMap = tag;
        return b;
    }

    // Builds the scene; `extra` runs inside the load after the screens exist.
    void BuildTutorial(const std::vector<ScreenPlan>& plans,
                       const std::function<void()>& extra = {}) {
        // Equal to the canvas reference resolution set below, so the layout sizes need no scaling.
        engine::Screen::SetSize(1080, 1920);
        BeginBuild({game::PanelID::MainMenu, game::PanelID::FTUE},
                   {{game::PopupIDs::SmallMessage, false, false, ""}});
        auto* canvas = screens->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {1080, 1920};
        Stretch(*screens);
        scene->CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        for (auto& [id, go] : panelObjects)
            Stretch(*go);

        engine::GameObject* menu = panelObjects[game::PanelID::MainMenu];
        play = MakeButton(menu, "Play", {0, -300}, FTUEButtons::TapToPlay);
        other = MakeButton(menu, "Other", {0, 500}, FTUEButtons::TankButton);

        ftuePanel = panelObjects[game::PanelID::FTUE];
        // As every built panel: its manager wakes at start-up although the panel is hidden.
        ftuePanel->GetComponent<game::Panel>()->callAwakeOnStartup = true;
        for (const ScreenPlan& p : plans) {
            engine::GameObject* go = scene->CreateGameObject(p.key, ftuePanel);
            Stretch(*go);
            auto* s = go->AddComponent<UI_FTUEScreen>();
            if (p.setup) p.setup(*s);
            // Hidden after setup has run, so setup works on an active object while the test still
            // starts with no screen on show.
            go->SetActive(false);
        }
        guard = scene->CreateGameObject("TapGuard", ftuePanel);
        Stretch(*guard);
        guard->AddComponent<engine::Image>()->raycastTarget = true;
        guard->SetActive(false);
        // The manager and notifier do not exist yet at this point, so extra can use play, other,
        // ftuePanel and guard but must not touch manager.
        if (extra) extra();
        manager = ftuePanel->AddComponent<game::FTUEManager>();
        notifier = ftuePanel->AddComponent<game::FTUENotifier>();
        manager->highlightTemplate = HighlightTemplate();
        manager->arrowTemplate = ArrowTemplate();
        manager->arrowUnit = 100;
        manager->tapGuard = guard;
        panelObjects[game::PanelID::MainMenu]->SetActive(true);
        EndBuild();
        panelManager->EnableScreen(game::PanelID::MainMenu);
        Settle();
    }

    static engine::TemplatePtr HighlightTemplate() {
        return engine::MakeTemplate("Highlight", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<game::StickToOtherTransformsPosition>();
            root.AddComponent<game::UI_FTUEHighlight>();
            // A blocker above the hole, as the shipped one has on every side.
            engine::GameObject* top = root.scene().CreateGameObject("BlockTop", &root);
            auto* rt = top->AddComponent<engine::RectTransform>();
            // The anchors lie on the hole's top edge and the pivot is the block's bottom centre,
            // so the block stands on that edge and reaches 4000 up. Its width is the hole's plus
            // 4000: over a hole 300 wide it is 4300, or 2000 beyond each side.
            rt->SetAnchors({0, 1}, {1, 1});
            rt->SetPivot({0.5f, 0});
            rt->SetSizeDelta({4000, 4000});
            top->AddComponent<engine::Image>()->raycastTarget = true;
        });
    }
    // Passing false gives an arrow without the component that follows a target.
    static engine::TemplatePtr ArrowTemplate(bool withFollower = true) {
        return engine::MakeTemplate("Arrow", [withFollower](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>()->SetSizeDelta({80, 80});
            if (withFollower) root.AddComponent<game::StickToOtherTransformsPosition>();
            engine::AnimatorController::Builder b;
            // Starts at -1, so reading another value shows that something has set the direction.
            b.Float(game::FTUEArrow::kDirection, -1);
            b.State("Idle", nullptr);
            root.AddComponent<engine::Animator>()->controller = b.Build();
        });
    }

    // Taps at the centre of a rectangle through the event system.
    void TapOn(engine::Component* c) {
        // Bounds are read at the moment of the tap, so a target that has moved is still hit. The
        // component's object needs a RectTransform.
        const engine::Vec2 p =
            c->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds().center();
        TapAt(p);
    }
    void TapAt(engine::Vec2 p) {
        // With n = 10 the finger goes down on frame 10 and up on frame 11, and the two frames run
        // below cover both. Effects that take longer need further frames from the test.
        const int n = input.nextFrame();
        input.At(n).Down(0, p).At(n + 1).Up(0, p);
        Frames(2);
    }

    UI_FTUEScreen* S(const std::string& key) { return manager->Screen(key); }
    std::string Current() const { return manager->currentScreenKey; }
    // A missing key reads as -1, and so would a stored -1; HasStored tells the two apart.
    static int Stored(const std::string& key) { return game::SaveHandler::GetInt(key, -1); }
    static bool HasStored(const std::string& key) { return game::SaveHandler::HasKey(key); }

    game::FTUEManager* manager = nullptr;
    game::FTUENotifier* notifier = nullptr;
    engine::GameObject* ftuePanel = nullptr;
    engine::GameObject* guard = nullptr;
    engine::Button* play = nullptr;
    engine::Button* other = nullptr;
    // Names of pressed buttons in the order of the presses; BuildTutorial does not empty it.
    std::vector<std::string> clicks;
};

} // namespace tutorial_test
