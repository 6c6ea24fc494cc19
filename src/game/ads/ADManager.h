#pragma once
// The bridge to the host app's advertising service. The host addresses its replies to the
// object named "ADManager"; here they arrive through the host's receiver, which the bridge
// takes while it is the scene's bridge. It holds the success and failure actions of the
// newest rewarded video only: a newer request replaces both.
//
// Start (its first frame): the game's log output goes quiet, errors only (unless
// keepLogOutput, the --verbose option); one video is asked for autoVideoDelay seconds later,
// and a banner plus a native ad autoCustomDelay seconds later and then every
// autoCustomRepeat seconds while the first scene (build index 0) is active.
//
// A host that never answers must not lock the game: a rewarded video with no reply after
// videoTimeout seconds of real time counts as failed (its failure action runs and both
// actions are dropped), so a reply that comes later finds nothing to run.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"

namespace game {

class ADManager : public engine::Component, public engine::SceneSingleton<ADManager> {
public:
    static constexpr std::string_view kObjectName = "ADManager";
    static constexpr std::string_view kCompleted = "1";
    static constexpr std::string_view kFailed = "0";

    // ---- designer fields ----
    float autoVideoDelay = 5.0f;
    float autoCustomDelay = 15.0f;
    float autoCustomRepeat = 40.0f;
    float videoTimeout = 60.0f; // seconds of real time; 0 or less waits for ever
    // Set by the app for --verbose: log lines stay on for bug reports and tests.
    bool keepLogOutput = false;

    // ---- run-time state ----
    std::function<void()> rewardSuccessFunc;
    std::function<void()> rewardFailFunc;

    ADManager();

    // The scene's bridge; without one, the first ADManager in the scene, or else a new object
    // named "ADManager" carrying a new bridge. Null only without a scene.
    static ADManager* Instance();

    void ShowVideo(std::function<void()> successCallBack, std::function<void()> failCallBack,
                   bool blackAD);
    void ShowBanner(bool blackAD);
    void ShowCustom(bool blackAD);
    void showPrivacy();
    void ExitGame();
    void OpenMoreGame();
    std::string GetCurPlatform();
    bool CheckIsOppo();
    // The host's reply to a rewarded video: "1" runs the success action, "0" the failure
    // action, each at most once; anything else does nothing.
    void Video_CallBack(const std::string& intStr);
    void Vibrate();

    // A rewarded video was asked for and neither answered nor given up yet.
    bool IsWaitingForVideo() const { return m_waiting; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AutoVideo();
    void AutoCustom();
    void TimeOut();

    bool m_waiting = false;
    double m_requestedAt = 0;
    bool m_listening = false;
};

} // namespace game
