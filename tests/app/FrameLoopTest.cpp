// The one frame every run steps (app::RunFrame): the device's events are this frame's input,
// a host reply to a request made during a frame reaches the game on the next frame before its
// scene step, with or without a device, sounds run out by the frame time, and the device
// draws last.
#include "app/FrameLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RunStats.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "game/economy/Inventory.h"
#include "game/localisation/LocManager.h"

namespace {

// Every step of a frame that the test can see, tagged with the frame it came in.
struct FrameLog {
    int frame = 0;
    std::vector<std::string> lines;
    void Add(const std::string& what) { lines.push_back(std::to_string(frame) + " " + what); }
};

// Logs each update with the touches it sees; asks the host for a video on its first one.
class Requester : public engine::Component {
public:
    FrameLog* log = nullptr;
    void Update() override {
        log->Add("update touches=" + std::to_string(engine::Input::touchCount()));
        if (asked) return;
        asked = true;
        engine::Host::Current().LoadVideo(false);
        log->Add("request");
    }

private:
    bool asked = false;
};

// A window stand-in: a finger goes down in the first frame's events.
class FakeDevice : public app::FrameDevice {
public:
    explicit FakeDevice(FrameLog& log) : m_log(log) {}
    float frameTime = 0.05f;
    bool open = true;
    bool BeginFrame(engine::Scene&, float& dt) override {
        if (!open) {
            m_log.Add("closed");
            return false;
        }
        m_log.Add("events");
        if (m_log.frame == 1) engine::Input::FeedPointerDown(0, {10, 10});
        dt = frameTime;
        return true;
    }
    void EndFrame() override { m_log.Add("draw"); }

private:
    FrameLog& m_log;
};

// One run's world: a scene with the requester, a scripted host that answers the video
// request with "1", and a device to hand to the frames that have one.
struct World {
    FrameLog log;        // outlives the scene, whose requester writes to it
    engine::Scene scene; // its teardown drops the host, the input and the audio
    FakeDevice device{log};
    engine::ScriptedHost& host = engine::Host::Install<engine::ScriptedHost>();

    World() {
        host.ScriptReply("loadVideo", "1");
        host.SetReceiver([this](const std::string& r) { log.Add("reply " + r); });
        scene.CreateGameObject("Requester")->AddComponent<Requester>()->log = &log;
    }
    void Frames(app::FrameParts& parts, int n) {
        for (int i = 0; i < n; ++i) {
            ++log.frame;
            app::RunFrame(parts);
        }
    }
};

TEST(FrameLoopTest, AHostReplyArrivesOnTheNextFrameBeforeItsStep) {
    struct Case {
        const char* run;
        bool withDevice;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"headless", false, {"1 update touches=0", "1 request", "2 reply 1", "2 update touches=0"}},
        {"window",
         true,
         {"1 events", "1 update touches=1", "1 request", "1 draw", "2 events", "2 reply 1",
          "2 update touches=1", "2 draw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        World world;
        app::FrameParts parts{.scene = world.scene,
                              .device = c.withDevice ? &world.device : nullptr};
        world.Frames(parts, 2);
        EXPECT_EQ(world.log.lines, c.expected);
    }
}

TEST(FrameLoopTest, TheDeviceGivesTheFrameTimeAndAClosedOneStepsNothing) {
    World world;
    app::RunStats stats;
    app::FrameParts parts{.scene = world.scene, .device = &world.device, .stats = &stats};
    float dt = app::kFixedFrameTime;
    ++world.log.frame;
    ASSERT_TRUE(app::RunFrame(parts, dt));
    EXPECT_FLOAT_EQ(dt, world.device.frameTime);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), world.device.frameTime);
    EXPECT_EQ(stats.frames, 1);
    EXPECT_EQ(stats.simMs.size(), 1u);

    world.device.open = false;
    world.log.lines.clear();
    ++world.log.frame;
    EXPECT_FALSE(app::RunFrame(parts, dt));
    EXPECT_EQ(world.log.lines, std::vector<std::string>{"2 closed"});
    EXPECT_EQ(stats.frames, 1);
    EXPECT_EQ(world.host.Frame(), 1u); // the host was not pumped either
}

// Without the audio's frame a short sound would play for ever and hold its instance.
TEST(FrameLoopTest, ASoundRunsOutByTheFrameTime) {
    World world;
    engine::Audio::RegisterCategory("SFX", 1);
    engine::Audio::RegisterItem({.name = "Blip", .category = "SFX", .length = 0.04f});
    engine::Audio::Play("Blip");
    app::FrameParts parts{.scene = world.scene};
    world.Frames(parts, 2); // 0.033 s
    EXPECT_TRUE(engine::Audio::IsPlaying("Blip"));
    world.Frames(parts, 1); // 0.05 s
    EXPECT_FALSE(engine::Audio::IsPlaying("Blip"));
}

// Three rewards in one update, each saved at once as rewards are.
class Rewarder : public engine::Component {
public:
    void Update() override {
        using C = game::Inventory::CurrencyTypes;
        for (int i = 0; i < 3; ++i)
            game::Inventory::Currencies.Add(C::Coins, 5, true);
    }
};

struct StoreFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ff-frameloop-" + std::to_string(::getpid()));
    std::string path = (dir / "prefs.sqlite3").string();
    StoreFolder() { std::filesystem::remove_all(dir); }
    ~StoreFolder() {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
};

// A reward is on disk when its frame ends: a kill on the next frame cannot take it back.
TEST(FrameLoopTest, RewardsSavedDuringAFrameAreCommittedWhenItEnds) {
    StoreFolder store;
    ASSERT_TRUE(engine::PlayerPrefs::Open(store.path));
    World world;
    world.scene.CreateGameObject("Rewarder")->AddComponent<Rewarder>();
    app::FrameParts parts{.scene = world.scene};
    world.Frames(parts, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    // Closing drops whatever was not committed; the reopened file shows what was.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(store.path));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(
                  game::Inventory::Currencies.Key(game::Inventory::CurrencyTypes::Coins)),
              15);
}

TEST(FrameLoopTest, AStoreThatCannotSaveSaysSoOnScreenEveryFrame) {
    // The words come from the translation table when the scene has one (the player's
    // Chinese), else the table's English key; the system's reason follows either way.
    struct Case {
        bool table;
        std::string words;
    };
    for (const Case& c : {Case{false, "Progress cannot be saved"}, Case{true, "无法保存进度"}}) {
        SCOPED_TRACE(c.words);
        StoreFolder store;
        std::filesystem::create_directories(store.path); // a folder where the file should be
        EXPECT_FALSE(engine::PlayerPrefs::Open(store.path));
        World world;
        if (c.table) {
            auto* loc = world.scene.CreateGameObject("Loc")->AddComponent<game::LocManager>();
            std::vector<game::LocManager::LanguageStrings> rows;
            std::string error;
            ASSERT_TRUE(game::LocManager::ParseTable(
                game::LocManager::Categories::Menu,
                "Progress cannot be "
                "saved\tf\ti\tg\ts\tj\t無法保存進度\t无法保存进度\tk\tr\tt\ta\tp\n",
                rows, error))
                << error;
            loc->AllText[game::LocManager::Categories::Menu] = rows;
        }
        app::FrameParts parts{.scene = world.scene};
        for (int frame = 0; frame < 2; ++frame) {
            world.Frames(parts, 1);
            const auto labels = engine::GUI::labels();
            ASSERT_EQ(labels.size(), 1u);
            EXPECT_EQ(labels[0].text.rfind(c.words, 0), 0u) << labels[0].text;
            EXPECT_NE(labels[0].text.find("is a folder"), std::string::npos);
        }
        engine::PlayerPrefs::Close();
        world.Frames(parts, 1);
        EXPECT_TRUE(engine::GUI::labels().empty());
    }
}

} // namespace
