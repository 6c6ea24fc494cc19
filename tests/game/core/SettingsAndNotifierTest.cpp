/*
 * Checks that the settings container publishes its tuning record before any start step reads it,
 * that a missing record or a second container is logged, and that UI events switch the game mode
 * by number. The settings tests wrap creation in BeginLoad and EndLoad, so the container's field
 * is filled before its creation step runs. The published record is static state, which the test of
 * several cases resets before each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "game/core/CoreTestSupport.h"
#include "game/core/GameStateNotifier.h"
#include "game/core/SettingsContainer.h"

using namespace core_test;
using game::GameController;
using game::GameStates;
using game::SettingsContainer;

namespace {

// Reads the tuning record at its start step, as every reader does.
class SettingsReader : public engine::Component {
public:
    // Stays null until the start step has run; it only points at the record and does not own it.
    const game::GlobalSettings* seen = nullptr;
    void Start() override { seen = SettingsContainer::Get(); }
};

using SettingsTest = CoreSceneTest;

TEST_F(SettingsTest, PublishedAtTheCreationStepForEveryLaterStartStep) {
    EXPECT_EQ(SettingsContainer::Get(), nullptr);
    settings->eggXPBonus = 0.5f;
    scene.BeginLoad();
    // The reader comes first in the scene; the container still publishes before any start.
    auto* reader = scene.CreateGameObject("Reader")->AddComponent<SettingsReader>();
    // The record is assigned after AddComponent returns, so without the surrounding load the
    // creation step would come before the assignment.
    scene.CreateGameObject("Settings")->AddComponent<SettingsContainer>()->settings = settings;
    EXPECT_EQ(SettingsContainer::Get(), nullptr); // loading: creation steps wait
    scene.EndLoad();
    EXPECT_EQ(SettingsContainer::Get(), settings.get());
    // Start steps run with the first frame, not at the end of the load.
    Frame();
    ASSERT_EQ(reader->seen, settings.get());
    EXPECT_FLOAT_EQ(reader->seen->eggXPBonus, 0.5f);
}

TEST_F(SettingsTest, ContainerProblemsAreLogged) {
    auto other = std::make_shared<game::GlobalSettings>();
    struct Case {
        const char* name;
        std::shared_ptr<game::GlobalSettings> first, second; // one container each; null: none
        engine::LogLevel level;
        const char* text;
        const game::GlobalSettings* published;
    };
    const Case cases[] = {
        {"container without a record", nullptr, nullptr, engine::LogLevel::Error,
         "has no settings asset", nullptr},
        {"second container replaces the first", settings, other, engine::LogLevel::Warning,
         "second SettingsContainer", other.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the record published by an earlier case; containers created by that case stay in
        // the scene.
        engine::StaticReset::ResetAll();
        engine::LogCapture log;
        scene.BeginLoad();
        scene.CreateGameObject("A")->AddComponent<SettingsContainer>()->settings = c.first;
        if (c.second)
            scene.CreateGameObject("B")->AddComponent<SettingsContainer>()->settings = c.second;
        // The creation steps run here, A before B, so the log capture must already be open and the
        // later record is the one that remains.
        scene.EndLoad();
        EXPECT_TRUE(log.Contains(c.level, c.text));
        EXPECT_EQ(SettingsContainer::Get(), c.published);
    }
}

using NotifierTest = CoreSceneTest;

TEST_F(NotifierTest, UiEventsSetTheModeByNumber) {
    auto* notifier = scene.CreateGameObject("Button")->AddComponent<game::GameStateNotifier>();
    struct Case {
        const char* arg; // as a designer-wired event passes it
        GameStates expected;
        bool warns;
    };
    // The rows share one game state and run in order. The numbers 0 to 4 are accepted; 5, -1,
    // empty text and 99999999999, which exceeds a 32-bit int, only warn. Those four follow "0", so
    // the mode is already Menu when they arrive.
    const Case cases[] = {
        {"1", GameStates::Game, false},          {"2", GameStates::Pause, false},
        {"4", GameStates::FTUEPanel, false},     {"3", GameStates::EOR, false},
        {"0", GameStates::Menu, false},          {"5", GameStates::Menu, true},
        {"-1", GameStates::Menu, true},          {"", GameStates::Menu, true},
        {"99999999999", GameStates::Menu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.arg + "\"");
        engine::LogCapture log;
        // True for refused numbers too: the result tells that the message found its method, not
        // that the mode changed.
        EXPECT_TRUE(notifier->SendMessage("SetGameState", c.arg));
        EXPECT_EQ(GameController::currentState(), c.expected);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "no game state"), c.warns);
    }
    // The same method called directly with an int; the mode was Menu before, so Pause shows a real
    // change.
    notifier->SetGameState(2);
    EXPECT_EQ(GameController::currentState(), GameStates::Pause);
}

} // namespace
