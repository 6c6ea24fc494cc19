// FinFeast in the browser: the page's address picks the options (?seed=N&autoplay=1&mute=1),
// the save lives in the browser's persistent storage, and the browser's frame loop steps the
// same RunFrame as every other run.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/AllocCounter.h"
#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/MenuPilot.h"
#include "app/RunStats.h"
#include "app/StartUp.h"
#include "app/WebFrontend.h"
#include "content/AudioData.h"
#include "engine/backends/web/WebHost.h"
#include "engine/backends/web/WebPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"

namespace {

// Where the page's files are preloaded and where the browser's storage is mounted.
constexpr const char* kAssets = "/assets";
constexpr const char* kSaveDir = "/save";
constexpr const char* kSavePath = "/save/prefs.sqlite3";

struct WebOptions {
    bool autoplay = false;
    bool mute = false;
    uint32_t seed = engine::Random::kDefaultSeed;
    std::string language;
};

WebOptions ReadOptions() {
    WebOptions o;
    const auto flag = [](const char* name) {
        const std::string v = engine::web::QueryParam(name);
        return v == "1" || v == "true" || v == "yes";
    };
    o.autoplay = flag("autoplay");
    o.mute = flag("mute");
    const std::string seed = engine::web::QueryParam("seed");
    if (!seed.empty()) o.seed = static_cast<uint32_t>(std::strtoul(seed.c_str(), nullptr, 10));
    o.language = engine::web::QueryParam("lang");
    return o;
}

// Everything one page's game holds; the browser calls Frame until the page goes.
struct WebGame {
    enum class State { WaitStore, Running, Failed };
    State state = State::WaitStore;
    WebOptions options;

    app::DesignerData data;

    app::WebFrontend frontend;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<app::MenuPilot> pilot;
    std::optional<app::Autoplay> bot;
    std::optional<app::FrameParts> parts;
    app::RunStats stats;
    unsigned long long commitsFlushed = 0;

    void Fail(const std::string& why) {
        engine::Log::Error("finfeast: " + why);
        engine::web::ShowFatal(why.c_str());
        state = State::Failed;
    }

    // The designer data first (a bad file stops before the save is touched), then the store,
    // the canvas and the scene, as the desktop run does.
    void Start() {
        engine::Resources::SetRoot(kAssets);
        std::string error;
        if (!app::LoadDesignerData(data, error)) return Fail(error);

        engine::PlayerPrefs::Open(kSavePath);
        commitsFlushed = engine::PlayerPrefs::CommitCount();
        // The store may have been made or upgraded by opening it.
        engine::web::FlushPersistentStore();

        engine::DesktopHost::Options hostOptions;
        hostOptions.platform = "web";
        // The rewarded video is the desktop's stand-in, shown over the canvas.
        hostOptions.standIn = true;
        hostOptions.adSeed = options.seed;
        hostOptions.language = options.language.empty() ? "ChineseSimplified" : options.language;
        engine::Host::Install<engine::WebHost>(hostOptions);
        engine::Random::InitState(options.seed);
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        if (!frontend.Open(error)) return Fail(error);

        scene = std::make_unique<engine::Scene>();
        const auto attachSound = [this](const content::AudioData& audio) {
            frontend.PrepareAudio(audio, options.mute);
        };
        if (!app::BuildGameScene(*scene, data, attachSound, error)) return Fail(error);
        if (options.autoplay) bot.emplace(options.seed);
        pilot = std::make_unique<app::MenuPilot>(options.autoplay);
        parts.emplace(app::FrameParts{.scene = *scene,
                                      .device = &frontend,
                                      .pilot = pilot.get(),
                                      .bot = bot ? &*bot : nullptr,
                                      // Figures only for measured runs: the list grows by a
                                      // frame each frame.
                                      .stats = options.autoplay ? &stats : nullptr});
        state = State::Running;
        engine::web::GameStarted();
    }

    void Frame() {
        switch (state) {
        case State::WaitStore:
            if (!engine::web::StoreReady()) return;
            engine::web::SetLoadingText("正在启动");
            Start();
            return;
        case State::Running: {
            float dt = app::kFixedFrameTime;
            app::RunFrame(*parts, dt);
            // Every commit reaches the browser's storage, so a closed tab keeps it.
            const unsigned long long commits = engine::PlayerPrefs::CommitCount();
            if (commits != commitsFlushed) {
                commitsFlushed = commits;
                engine::web::FlushPersistentStore();
            }
            if (engine::Host::Current().QuitRequested()) {
                // A page cannot close itself: commit, copy out and stop stepping.
                scene->SendApplicationQuit();
                engine::PlayerPrefs::Save();
                engine::web::FlushPersistentStore();
                state = State::Failed;
                engine::web::ShowFatal(
                    "游戏已退出 (the game has ended; reload the page to play again)");
            }
            return;
        }
        case State::Failed:
            return;
        }
    }
};

WebGame* g_game = nullptr;

void FrameThunk(void* arg) {
    static_cast<WebGame*>(arg)->Frame();
}

void UnlockAudio() {
    if (g_game && g_game->state == WebGame::State::Running) g_game->frontend.UnlockAudio();
}

} // namespace

extern "C" {

// For the page and its tests: the store as JSON lines, {"key":...,"type":...,"value":...}.
EMSCRIPTEN_KEEPALIVE const char* finfeast_prefs_json() {
    static std::string text;
    text.clear();
    for (const engine::PlayerPrefs::Entry& e : engine::PlayerPrefs::All()) {
        switch (e.type) {
        case engine::PlayerPrefs::Entry::Type::Int:
            text += "{\"key\":\"" + e.key + "\",\"type\":\"int\",\"value\":" + std::to_string(e.i);
            break;
        case engine::PlayerPrefs::Entry::Type::Float:
            text +=
                "{\"key\":\"" + e.key + "\",\"type\":\"float\",\"value\":" + std::to_string(e.f);
            break;
        case engine::PlayerPrefs::Entry::Type::String:
            // Text values may hold anything; their length is enough for a page's check.
            text += "{\"key\":\"" + e.key +
                    "\",\"type\":\"string\",\"length\":" + std::to_string(e.s.size());
            break;
        }
        text += "}\n";
    }
    return text.c_str();
}

// For measured runs (?autoplay=1): the run's figures as the desktop --report prints them.
EMSCRIPTEN_KEEPALIVE const char* finfeast_report() {
    static std::string text;
    text = g_game ? g_game->stats.ToJson() : "{}";
    return text.c_str();
}

} // extern "C"

int main() {
    app::AllocCounter::SetActive(false);
    // The game lives as long as the page: the browser's loop owns it from here.
    static WebGame game;
    g_game = &game;
    game.options = ReadOptions();
    engine::web::SetLoadingText("正在读取存档");
    engine::web::MountPersistentStore(kSaveDir);
    engine::web::OnFirstGesture(&UnlockAudio);
    engine::web::RunMainLoop(&FrameThunk, &game);
    return 0;
}
