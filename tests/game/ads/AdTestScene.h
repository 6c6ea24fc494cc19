#pragma once
// A scene with the ad bridge and the façade on the object named "ADManager", a scripted host,
// an in-memory store and a popup window that only writes down what it was asked to show.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameTestScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/host/ScriptedHost.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ads/ADManager.h"
#include "game/ads/AdManager.h"
#include "game/ui/PopupMessageBase.h"

namespace ads_test {

class RecordingWindow : public game::PopupMessageBase {
public:
    std::vector<PopupInfo> asked;
    void Awake() override { SetWindow(this); }
    void PopupOrQueue(PopupInfo info) override { asked.push_back(std::move(info)); }
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& a : asked)
            out.push_back(a.title);
        return out;
    }
};

class AdScene {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit AdScene(bool withFacade = true) {
        engine::PlayerPrefs::Close();
        host = &engine::Host::Install<engine::ScriptedHost>();
        engine::GameObject* go = scene.CreateGameObject("ADManager");
        bridge = go->AddComponent<game::ADManager>();
        bridge->keepLogOutput = true;
        if (withFacade) facade = go->AddComponent<game::AdManager>();
        window = scene.CreateGameObject("Popups")->AddComponent<RecordingWindow>();
    }
    ~AdScene() {
        engine::Audio::Reset();
        engine::PlayerPrefs::Close();
    }

    // One frame as the game steps it: the host's replies first, then the scene.
    void Frame() {
        engine::Host::Current().Pump();
        scene.Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // The host's calls of one method, their arguments in order.
    std::vector<std::string> Args(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : host->Calls())
            if (c.method == method) out.push_back(c.arg);
        return out;
    }

    game_test::GameScene scene;
    engine::ScriptedHost* host = nullptr;
    game::ADManager* bridge = nullptr;
    game::AdManager* facade = nullptr;
    RecordingWindow* window = nullptr;
};

} // namespace ads_test
