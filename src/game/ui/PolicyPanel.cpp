/*
 * Runs the consent panel and keeps the answer in PlayerPrefs. Start hides the panel when consent
 * is already stored, Yes stores it, and Show brings the panel back without clearing it. Declining
 * and opening the policy go through the ad service when the scene has one, otherwise to the host.
 */
#include "game/ui/PolicyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <optional>
#include "game/core/IAdService.h"

namespace game {

PolicyPanel::PolicyPanel() {
    RegisterInvokable("Show", [this] { Show(); });
    RegisterInvokable("Yes", [this] { Yes(); });
    RegisterInvokable("No", [this] { No(); });
    RegisterInvokable("OpenPolicy", [this] { OpenPolicy(); });
}

void PolicyPanel::Awake() {
    ClaimInstance();
}

void PolicyPanel::OnDestroy() {
    ReleaseInstance();
}

void PolicyPanel::Start() {
    // A missing key reads as 0, so the panel stays up on a first run.
    if (engine::PlayerPrefs::GetInt(kAcceptedKey, 0) == 1) gameObject().SetActive(false);
}

void PolicyPanel::Show() {
    gameObject().SetActive(true);
}

void PolicyPanel::Yes() {
    gameObject().SetActive(false);
    engine::PlayerPrefs::SetInt(kAcceptedKey, 1);
}

void PolicyPanel::No() {
    // The ad bridge makes the call once it is in the scene; until then, straight to the host.
    if (IAdService* ads = IAdService::instance())
        ads->ExitGame();
    else
        engine::Host::Current().ExitGame();
}

std::string PolicyPanel::PolicyPageUrl() {
    if (!engine::Resources::Exists(kPolicyPage)) return {};
    const std::optional<std::string> path = engine::Resources::Resolve(kPolicyPage);
    if (!path) return {};
    // With an error code, absolute() reports a failure through ec instead of throwing a filesystem
    // error. Every failure here ends in an empty string, which OpenPolicy treats as a missing
    // page.
    std::error_code ec;
    const std::string abs = std::filesystem::absolute(*path, ec).string();
    return ec ? std::string{} : "file://" + abs;
}

void PolicyPanel::OpenPolicy() {
    if (IAdService* ads = IAdService::instance())
        ads->ShowPrivacy();
    else
        engine::Host::Current().OpenPolicy();
    // The page itself ships with the game: the host's browser shows it.
    const std::string url = PolicyPageUrl();
    // Reached whichever service was told above, so a missing page costs only the browser step.
    if (url.empty()) {
        engine::Log::Warning(std::string("Privacy policy page ") + kPolicyPage + " is missing");
        return;
    }
    engine::Host::Current().OpenURL(url);
}

} // namespace game
