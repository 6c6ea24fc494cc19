/*
 * Builds menu scenes in a fixed order and steps them by hand. BeginBuild drops the old scene,
 * installs a scripted host, resets the audio and creates managers, panels and popup layouts; a
 * test may then add its own objects before EndBuild finishes the load and runs the first frame.
 * After that, time passes only through Frame and the helpers that call it. The scene owns every
 * object, so the raw pointers and both maps hold good only until the next BeginBuild, while
 * settings and namedSprites last for the whole case.
 */
#pragma once
// Shared fixture of the popup and menu tests: a fresh scene with the game controller, a panel
// manager whose panels run the real transition states (short ones), the popup window with a
// few layouts, and the sounds these screens play. Late-bound links record what they are asked.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTestScene.h"
#include "game/core/EntityManager.h"
#include "game/core/GameController.h"
#include "game/LinkFakes.h"
#include "game/core/SettingsContainer.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelTransitions.h"
#include "game/ui/PopupWindowContainer.h"
#include "game/ui/PopupWindowUI.h"

namespace menu_test {

// Master categories are registered before the categories that name them as parent, and items after
// the category they belong to. Run it after Audio::Reset, as BeginBuild does.
inline void RegisterMenuAudio() {
    using engine::Audio;
    Audio::RegisterCategory("Music_Master", 1);
    Audio::RegisterCategory("Music", 0.8f, "Music_Master");
    Audio::RegisterCategory("SFX_Master", 1);
    Audio::RegisterCategory("SFX", 0.9f, "SFX_Master");
    Audio::RegisterCategory("UI", 1, "SFX_Master");
    Audio::RegisterCategory("Ambience", 1, "SFX_Master");
    Audio::RegisterCategory("VO", 1, "SFX_Master");
    Audio::RegisterCategory("Move", 1, "SFX_Master");
    for (const char* item : {"Music_Menu", "Music_End", "Music_Crash"})
        Audio::RegisterItem({item, "Music", 30, false, 1});
    for (const char* item : {"Ambience", "Ambience_Breach"})
        Audio::RegisterItem({item, "Ambience", 30, true, 1});
    for (const char* item : {"UI_Select", "UI_Select_T", "UI_Back", "UI_TitleStart", "UI_Fail"})
        Audio::RegisterItem({item, "UI", 1, false, 1});
    Audio::RegisterItem({"UI_TimeWarning", "UI", 5, true, 1});
    Audio::RegisterItem({"Spawn_Generic", "SFX", 1, false, 1});
    Audio::RegisterItem({"Swim_Loop", "Move", 2, true, 1});
}

// A layout as content builds it: title, message and button texts, an optional picture and
// an optional cancel button.
struct LayoutPlan {
    game::PopupIDs id = game::PopupIDs::Default;
    bool withCancel = true;
    // When this is false, MakeLayout creates no picture and ignores imageName.
    bool withImage = false;
    std::string imageName; // the designed picture's name
};

class MenuSceneTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Handles to the parts of one built layout. The cancel and image pointers stay null when the
    // plan leaves those parts out.
    struct Layout {
        game::PopupWindowContainer* container = nullptr;
        engine::Text* title = nullptr;
        engine::Text* message = nullptr;
        engine::Text* confirmText = nullptr;
        engine::Button* confirm = nullptr;
        engine::Button* cancel = nullptr;
        engine::Image* image = nullptr;
    };

    void SetUp() override {
        // A store left open by an earlier case would otherwise leak its values into this one; a
        // test that needs one opens it after this call.
        engine::PlayerPrefs::Close();
        // Created once per case and handed to each scene built, so changes to the settings outlive
        // a rebuild.
        settings = std::make_shared<game::GlobalSettings>();
    }
    void TearDown() override {
        // The scene goes first, while the audio, input and store its components may use during
        // teardown are still there.
        scene.reset();
        engine::Audio::Reset();
        engine::Input::Reset();
        engine::PlayerPrefs::Close();
    }

    // Starts building a scene: managers, the panel root with the given panels (Popups is
    // always there) and the popup window's layouts. Finish with EndBuild().
    void BeginBuild(std::vector<game::PanelID> panelIds, std::vector<LayoutPlan> layoutPlans) {
        scene.reset(); // a restart: the old scene's teardown resets the process-wide state
        scene.emplace();
        game_test::Links::Install(); // links a test set before the scene existed
        host = &engine::Host::Install<engine::ScriptedHost>();
        engine::Audio::Reset(); // as at a start of the game: the designer's volumes
        RegisterMenuAudio();
        // Both maps still hold pointers into the scene that was just destroyed.
        panelObjects.clear();
        layouts.clear();
        scene->BeginLoad();
        managers = scene->CreateGameObject("GameManagers");
        managers->AddComponent<game::SettingsContainer>()->settings = settings;
        managers->AddComponent<game::EntityManager>();
        managers->AddComponent<game::GameController>();

        screens = scene->CreateGameObject("Screens");
        panelManager = screens->AddComponent<game::PanelManager>();
        // Callers must not list Popups themselves: the loop would then build two panels with the
        // same id.
        panelIds.push_back(game::PanelID::Popups);
        for (game::PanelID id : panelIds)
            panelObjects[id] = MakePanel(id);

        // MakePanel leaves this panel inactive like the others, but only this one gets the startup
        // flag, as it carries the popup window.
        panelObjects[game::PanelID::Popups]->GetComponent<game::Panel>()->callAwakeOnStartup = true;
        window = panelObjects[game::PanelID::Popups]->AddComponent<game::PopupWindowUI>();
        // Looks in namedSprites at the time of the call, so a test can add pictures after the
        // build. An unknown name gives null.
        window->spriteLookup = [this](const std::string& name) {
            auto it = namedSprites.find(name);
            return it == namedSprites.end() ? nullptr : it->second;
        };
        // Layouts are children of the Popups panel, so they can be made only after the panels.
        for (const LayoutPlan& plan : layoutPlans)
            layouts[plan.id] = MakeLayout(plan);
    }
    // Ends the load and runs one frame, so a test finds the scene already started.
    void EndBuild() {
        scene->EndLoad();
        Frame();
    }
    // Shorthand for cases that add no objects of their own between the two halves.
    void Build(std::vector<game::PanelID> panelIds = {}, std::vector<LayoutPlan> plans = {}) {
        BeginBuild(std::move(panelIds), std::move(plans));
        EndBuild();
    }

    // Gives the panel the transform, group and animator first and the Panel component last, then
    // hides the object. The scene must be loading and screens must exist.
    engine::GameObject* MakePanel(game::PanelID id) {
        engine::GameObject* go =
            scene->CreateGameObject(std::string(game::PanelManager::PanelName(id)), screens);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::CanvasGroup>();
        auto* anim = go->AddComponent<engine::Animator>();
        anim->controller = Transitions();
        auto* panel = go->AddComponent<game::Panel>();
        panel->id = id;
        go->SetActive(false);
        return go;
    }

    // Builds the layout under the Popups panel, wires its parts into the container and leaves it
    // inactive. The "designed" texts are markers that let a test tell untouched content from text
    // filled in later.
    Layout MakeLayout(const LayoutPlan& plan) {
        Layout l;
        engine::GameObject* root =
            scene->CreateGameObject("Layout" + std::to_string(static_cast<int>(plan.id)),
                                    panelObjects[game::PanelID::Popups]);
        l.container = root->AddComponent<game::PopupWindowContainer>();
        l.container->popupId = plan.id;
        auto text = [&](const char* name, const char* designed) {
            auto* t = scene->CreateGameObject(name, root)->AddComponent<engine::Text>();
            t->text = designed;
            return t;
        };
        l.title = text("Title", "designed title");
        l.message = text("Message", "designed message");
        engine::GameObject* confirmObj = scene->CreateGameObject("Confirm", root);
        l.confirm = confirmObj->AddComponent<engine::Button>();
        l.confirmText = text("ConfirmText", "OK");
        l.container->titleText = l.title;
        l.container->messageText = l.message;
        l.container->confirmButtonText = l.confirmText;
        l.container->confirmButton = l.confirm;
        if (plan.withCancel) {
            engine::GameObject* cancelObj = scene->CreateGameObject("Cancel", root);
            l.cancel = cancelObj->AddComponent<engine::Button>();
            // The container takes the whole cancel object, whereas for confirm it takes the button
            // component.
            l.container->cancelButton = cancelObj;
        }
        if (plan.withImage) {
            l.image = scene->CreateGameObject("Image", root)->AddComponent<engine::Image>();
            l.image->sprite = designedSprite;
            l.container->largeImage = l.image;
            l.container->largeImageName = plan.imageName;
        }
        root->SetActive(false);
        return l;
    }

    static std::shared_ptr<const engine::AnimatorController> Transitions() {
        game::PanelTransitions::Style style;
        // At 60 steps a second, 0.05 s is about 3 frames. Settle runs 12 frames, or 0.2 s, which
        // leaves room for a hide followed by a show; raise its count if these durations grow.
        style.onDuration = 0.05f;
        style.offDuration = 0.05f;
        return game::PanelTransitions::Controller(style);
    }

    // Input and host are stepped before the scene so that it sees this frame's events, and audio
    // comes last so that it handles sounds the scene has just started. Needs the host and scene
    // made by BeginBuild.
    void Frame() {
        input.Step(kDt);
        host->Pump();
        scene->Step(kDt);
        engine::Audio::Update(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Long enough for any transition of these panels to end.
    void Settle() { Frames(12); }

    bool Enabled(game::PanelID id) const { return panelManager->IsScreenEnabled(id); }
    // A null component counts as inactive. Only the object's own flag is read, so a hidden parent
    // makes no difference.
    bool Active(const engine::Component* c) const { return c && c->gameObject().activeSelf(); }

    engine::ScriptedHost* host = nullptr;
    engine::ScriptedInput input;
    std::shared_ptr<game::GlobalSettings> settings;
    // Optional so that a case can destroy the scene and build another one in its place.
    std::optional<game_test::GameScene> scene;
    engine::GameObject* managers = nullptr;
    engine::GameObject* screens = nullptr;
    game::PanelManager* panelManager = nullptr;
    game::PopupWindowUI* window = nullptr;
    std::map<game::PanelID, engine::GameObject*> panelObjects;
    std::map<game::PopupIDs, Layout> layouts;
    // One sprite shared by every designed picture, so a test can recognise it by pointer.
    std::shared_ptr<const engine::Sprite> designedSprite = std::make_shared<engine::Sprite>();
    std::map<std::string, std::shared_ptr<const engine::Sprite>> namedSprites;
};

} // namespace menu_test
