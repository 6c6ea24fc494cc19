/*
 * Sends ad and app requests to the host and runs the stored reward action when the host's reply
 * comes back through the receiver. Awake takes that receiver, ShowVideo stores the actions and
 * starts the waiting clock, and then either Video_CallBack or the timeout checked in Update ends
 * the wait. There is a single pair of actions, shared by scheduled and requested videos.
 */
#include "game/ads/ADManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"

namespace game {

ADManager::ADManager() {
    // Start schedules these by name, so the strings must match those given to Invoke and
    // InvokeRepeating.
    RegisterInvokable("AutoVideo", [this] { AutoVideo(); });
    RegisterInvokable("AutoCustom", [this] { AutoCustom(); });
}

ADManager* ADManager::Instance() {
    if (ADManager* m = instance()) return m;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    // A bridge placed in the scene that has not woken yet (inactive, or still loading).
    if (auto* found = scene->FindObjectOfType<ADManager>(true)) {
        found->ClaimInstance();
        found->Awake();
        return found;
    }
    engine::GameObject* go = scene->CreateGameObject(std::string(kObjectName));
    ADManager* made = go->AddComponent<ADManager>();
    // Adding the component may already have woken it and claimed the instance; only when it has
    // not is that done by hand.
    if (instance() != made) {
        made->ClaimInstance();
        made->Awake();
    }
    return made;
}

void ADManager::Awake() {
    // Instance() can call Awake directly, so a second call must be harmless: m_listening keeps the
    // receiver from being set twice.
    if (!ClaimInstance() || m_listening) return;
    m_listening = true;
    // Replies go to the object named "ADManager": this one, for as long as it lives.
    engine::Ref<ADManager> self(this);
    engine::Host::Current().SetReceiver([self](const std::string& reply) {
        if (ADManager* m = self.get()) m->Video_CallBack(reply);
    });
}

void ADManager::OnDestroy() {
    // Only the bridge that took the receiver gives it up, so destroying a duplicate leaves the
    // live one connected.
    if (m_listening && engine::Scene::Current()) engine::Host::Current().SetReceiver({});
    m_listening = false;
}

void ADManager::Start() {
    // A duplicate bridge must not schedule a second round of ads.
    if (!IsInstance()) return;
    // The game's chatter stops here; errors (progress that cannot be saved) still reach the
    // player.
    if (!keepLogOutput) engine::Log::SetQuiet(true);
    Invoke("AutoVideo", autoVideoDelay);
    InvokeRepeating("AutoCustom", autoCustomDelay, autoCustomRepeat);
}

void ADManager::Update() {
    if (!m_waiting || videoTimeout <= 0) return;
    if (engine::Time::realtimeSinceStartup() - m_requestedAt >= videoTimeout) TimeOut();
}

void ADManager::TimeOut() {
    engine::Log::Warning("Video timed out: no reply from the host");
    m_waiting = false;
    // Both actions are cleared before the failure action runs: it may call ShowVideo, whose new
    // actions would be wiped if the clearing came afterwards.
    std::function<void()> fail = std::move(rewardFailFunc);
    rewardSuccessFunc = nullptr;
    rewardFailFunc = nullptr;
    if (fail) fail();
}

void ADManager::AutoVideo() {
    ShowVideo(nullptr, nullptr, true);
}

void ADManager::AutoCustom() {
    const engine::Scene* scene = engine::Scene::Current();
    // Outside the first scene this call does nothing, but the repeat keeps running.
    if (!scene || scene->buildIndex != 0) return;
    ShowBanner(true);
    ShowCustom(true);
}

void ADManager::ShowVideo(std::function<void()> successCallBack, std::function<void()> failCallBack,
                          bool blackAD) {
    engine::Log::Info("Video Call");
    rewardSuccessFunc = std::move(successCallBack);
    rewardFailFunc = std::move(failCallBack);
    // The actions and the waiting state are set before the host is called, so a reply arriving
    // during LoadVideo already finds them.
    m_waiting = true;
    m_requestedAt = engine::Time::realtimeSinceStartup();
    engine::Host::Current().LoadVideo(blackAD);
}

void ADManager::ShowBanner(bool blackAD) {
    engine::Log::Info("Banner Call");
    engine::Host::Current().LoadBanner(blackAD);
}

void ADManager::ShowCustom(bool blackAD) {
    engine::Log::Info("Custom Call");
    engine::Host::Current().LoadNative(blackAD);
}

void ADManager::showPrivacy() {
    engine::Log::Info("Privacy Show");
    engine::Host::Current().OpenPolicy();
}

void ADManager::ExitGame() {
    engine::Host::Current().ExitGame();
}

void ADManager::OpenMoreGame() {
    engine::Log::Info("More Game Show");
    engine::Host::Current().MoreGame();
}

std::string ADManager::GetCurPlatform() {
    return engine::Host::Current().CurPlatform();
}

bool ADManager::CheckIsOppo() {
    return GetCurPlatform() == "oppo";
}

void ADManager::Video_CallBack(const std::string& intStr) {
    // An unknown reply leaves the wait and its timeout running.
    if (intStr != kCompleted && intStr != kFailed) return;
    m_waiting = false;
    // Taken out before running: an action may ask for the next video.
    if (intStr == kCompleted) {
        if (!rewardSuccessFunc) return;
        std::function<void()> action = std::move(rewardSuccessFunc);
        rewardSuccessFunc = nullptr;
        action();
        return;
    }
    if (!rewardFailFunc) return;
    std::function<void()> action = std::move(rewardFailFunc);
    rewardFailFunc = nullptr;
    action();
}

void ADManager::Vibrate() {
    engine::Log::Info("Vibrate");
}

} // namespace game
