#pragma once
// The stage's treasure chest: it shows the coins the tank fish have earned, up to its
// capacity, and pays them out when the player collects (doubled after a rewarded video).
// Its coins are never stored: they are always worked out from the fish.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace game {

class TreasureChest : public engine::Component {
public:
    enum class Burst { BelowCapacity, RegularFull, MegaFull };

    static TreasureChest* instance(); // the chest initialised last
    // This scene's collections that paid something, and the coins they paid (the run report).
    static int CollectionCount();
    static long long CoinsPaidCount();

    int currentCoins = 0;
    int maxCoins = 0;
    engine::Ref<engine::Animator> currentAnimator;
    bool initialised = false;
    bool getFTUEExtraCoins = false;
    bool IAPOwned = false;
    engine::Ref<engine::GameObject> regularChest, megaChest;
    engine::TemplatePtr fullIdleTemplate, fullIdleMegaTemplate, megaChestIdleTemplate;
    engine::Ref<engine::GameObject> fullIdlePFX, fullIdleMegaPFX, megaChestIdlePFX;
    engine::TemplatePtr regularCollectPFX, regularCollectFullPFX, megaChestCollectFullPFX;

    // Capacity at a tank level, with or without the large chest.
    static int Capacity(int tankLevel, bool megaChestOwned);
    // The capacity now (the tank's level, "MegaChestPurchased").
    static int CurrentCapacity();
    // What a collection pays: (taken + extra), doubled on request, then capped at the capacity
    // (twice the capacity when doubled). Never below 0.
    static int Payment(int taken, int extra, bool doubled, int capacity);
    // Which burst a collection of `amount` (after doubling) plays.
    static Burst BurstFor(int amount, int capacity, bool megaOwned);

    void Init();
    void RefreshArt();
    void BeginCollect();
    void Collect(bool _doubleCoins = false);
    // The collect popup: its confirm button doubles the coins by a video, its cancel button
    // collects them as they are.
    void QueueCollectPopup();
    // The double-coins video: success collects doubled, a failure or a cancel re-opens the popup.
    void CollectDouble();
    bool IsChestFull();

    void Update() override;

    // The effect template played by the last collection (null when none), for tests.
    engine::TemplatePtr lastBurst;
    int lastPaid = 0;
};

} // namespace game
