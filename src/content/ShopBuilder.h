#pragma once
// The shop's buttons, put on the objects of nodes that carry "product" or "offer" in the
// screens file (panels and popup layouts alike):
//   "product": identifier   the button buys the product with one video; its descendants
//                           named "Cost" (the price text, "看广告") and "Quantity" are its
//                           labels; egg products get the egg button, "kelpo2_removeads" and
//                           "kelpo2_megachest" also grey out once owned
//   "offer": "starterPackage"  the starter-package button (shown while its offer lasts; a
//                           descendant named "Timer" shows the countdown); click "OpenFPP"
#include <string_view>

namespace engine {
class GameObject;
}

namespace content {

inline constexpr std::string_view kStarterPackageOffer = "starterPackage";

void AddShopButton(engine::GameObject& button, const std::string& product);
void AddOffer(engine::GameObject& button, std::string_view offer);

} // namespace content
