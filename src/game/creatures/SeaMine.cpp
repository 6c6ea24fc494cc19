#include "game/creatures/SeaMine.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/pools/ObjectPool.h"
#include "game/pools/PFXPool.h"

namespace game {

void SeaMine::Recycle() {
    ObjectPool::Recycle(&gameObject());
}

void SeaMine::OnKilled(bool _shouldReceiveDoublePoints) {
    (void)_shouldReceiveDoublePoints;
    // A mine is never food: whoever touches it dies.
    if (Player* p = player()) p->Die(Player::DeathCause::Mine);
    if (explosionPFX) PFXPool::PlayPFX(explosionPFX, transform().position());
    Recycle();
}

} // namespace game
