#pragma once
// The privacy-policy consent panel: on show at start-up until the player accepts ("Yes" = 1).
// Declining asks the host app to exit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"

namespace game {

class PolicyPanel : public engine::Component, public engine::SceneSingleton<PolicyPanel> {
public:
    static constexpr const char* kAcceptedKey = "Yes";
    // The privacy policy page shipped in the designer-data folder.
    static constexpr const char* kPolicyPage = "policy/index.html";
    // Its file:// address, or empty when the page is missing.
    static std::string PolicyPageUrl();

    // The panel of the scene; null before its creation step and after it is gone.
    static PolicyPanel* Instance() { return instance(); }

    PolicyPanel();

    void Show();
    // Accept: hide and remember the consent.
    void Yes();
    // Decline: the host app exits.
    void No();
    // The panel's link to the policy text, opened by the host app.
    void OpenPolicy();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace game
