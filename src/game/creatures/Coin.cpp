/*
 * Pays out a collected coin: the object goes back to its pool, then the currency, effect, health
 * and sound follow.
 */
#include "game/creatures/Coin.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "game/economy/Inventory.h"
#include "game/player/Player.h"
#include "game/pools/ObjectPool.h"
#include "game/pools/PFXPool.h"

namespace game {
namespace {
constexpr float kHealthForCoin = 0.2f;
}

void Coin::Collect() {
    Pickup::Collect();
    // Read before the coin is recycled, because the effect is placed afterwards and the pool owns
    // the object by then.
    const engine::Vec3 where = transform().position();
    ObjectPool::Recycle(&gameObject());
    Inventory::Currencies.Add(Inventory::CurrencyTypes::Coins, coinsValue);
    if (coinPFX) PFXPool::PlayPFX(coinPFX, where);
    if (Player* p = Player::instance()) p->SetHealth(p->Health() + kHealthForCoin);
    engine::Audio::Play("Coin_Pickup");
}

} // namespace game
