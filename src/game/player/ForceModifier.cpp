#include "game/player/ForceModifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameController.h"
#include "game/player/Player.h"

namespace game {

using engine::Vec2;

void ForceModifier::OnEnable() {
    worldSpaceRect = engine::Rect(Vec2{}, effectingArea.size());
    worldSpaceRect.SetCenter(transform().position().xy());
}

Vec2 ForceModifier::ForceAt(Vec2 p) const {
    const Vec2 c = worldSpaceRect.center();
    const Vec2 s = worldSpaceRect.size();
    // Tapering pushes fall off with the square of the distance, to nothing at the edge.
    const float halfSqr = (s * 0.5f).SqrLength();
    switch (m_type) {
    case ForceType::AttractConstant:
        return (c - p).Normalized() * forceAmount;
    case ForceType::RepelConstant:
        return (p - c).Normalized() * forceAmount;
    case ForceType::DirectionalConstant:
        return forceDirection * forceAmount;
    case ForceType::AttractTapering:
        return (c - p).Normalized() * forceAmount * (1 - (c - p).SqrLength() / halfSqr);
    case ForceType::RepelTapering:
        return (p - c).Normalized() * forceAmount * (1 - (p - c).SqrLength() / halfSqr);
    case ForceType::DirectionalTapering: {
        // Strongest in the middle of the edge the flow starts from.
        const Vec2 span = Vec2::Scale(forceDirection, s);
        if (span.SqrLength() == 0) return {}; // no direction: no flow (and no NaN)
        const Vec2 e = c - span * 0.5f;
        return forceDirection * forceAmount * (1 - (e - p).SqrLength() / span.SqrLength());
    }
    }
    return {};
}

void ForceModifier::Update() {
    // Only while the fish swims: not in a menu or a pause, nor while the round's intro hides
    // it. A push summed over such a wait would fling it across the world when it swims on.
    if (GameController::currentState() != GameStates::Game) return;
    Player* player = Player::instance();
    if (!player || !player->isActiveAndEnabled()) return;
    const Vec2 p = player->transform().position().xy();
    if (!worldSpaceRect.Contains(p)) return;
    player->AddExternalForces(ForceAt(p));
}

} // namespace game
