/*
 * Keeps a block of background tiles around the target and swaps in a new tile set on each upgrade.
 * Start builds every set inactive, shows one and records the material colours. From then on Update
 * recentres the current set whenever the target enters another tile, while UpgradeBackgroundkits
 * fades the old set out over the new one's arrival. current selects the active set, and playerX
 * and playerY are the grid cell at the block's centre. Restart returns to the first set when a
 * round resets.
 */
#include "game/world/BackgroundParallax.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/core/GameController.h"
#include "game/player/Player.h"
#include "game/world/BackgroundKit.h"

namespace game {
namespace {

// Nearest integer, halves to even (the default rounding mode).
int RoundToCell(float v) {
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

void BackgroundParallax::Awake() {
    ClaimInstance();
}

void BackgroundParallax::Start() {
    engine::Scene& sc = scene();
    backgroundkits.clear();
    backgroundkits.reserve(backgroundKitTemplates.size());
    for (const engine::TemplatePtr& tpl : backgroundKitTemplates) {
        // A set is added even for an empty template, so that set numbers keep matching the
        // template and material indexes.
        TileSet& set = backgroundkits.emplace_back();
        if (!tpl) {
            engine::Log::Error("BackgroundParallax: an empty background tile template is listed");
            continue;
        }
        for (int k = 0; k < kTiles; ++k) {
            engine::GameObject* go = sc.Instantiate(*tpl);
            // Tiles stay hidden until SetSetActive shows their whole set.
            go->SetActive(false);
            BackgroundKit* kit = go->GetComponent<BackgroundKit>();
            if (!kit) {
                engine::Log::Error("BackgroundParallax: the tile '" + tpl->Name() +
                                   "' has no BackgroundKit");
                continue;
            }
            set[static_cast<size_t>(k)] = kit;
        }
    }
    UpgradeBackgroundkits();
    defaultCols.clear();
    // A missing material still gets an entry, which keeps the indexes of defaultCols and
    // backgroundMaterials aligned.
    for (const auto& m : backgroundMaterials)
        defaultCols.push_back(m ? m->color : engine::Color::white);
    GameController::ResetGame().Subscribe(this, &BackgroundParallax::Restart);
    m_started = true;
}

void BackgroundParallax::OnDestroy() {
    GameController::ResetGame().UnsubscribeOwner(this);
    // Fades write to the materials themselves, so their colours are put back before this object
    // goes.
    if (m_started) ResetMaterials();
    ReleaseInstance();
}

void BackgroundParallax::OnApplicationQuit() {
    if (m_started) ResetMaterials();
}

// An assigned target takes precedence over the player. When neither exists, out is left untouched
// and the result is false.
bool BackgroundParallax::TargetPosition(engine::Vec2& out) const {
    if (engine::GameObject* t = target.get()) {
        out = t->transform().position().xy();
        return true;
    }
    if (Player* p = Player::instance()) {
        out = p->transform().position().xy();
        return true;
    }
    return false;
}

void BackgroundParallax::SetSetActive(int set, bool active) {
    if (set < 0 || set >= static_cast<int>(backgroundkits.size())) return;
    for (const engine::Ref<BackgroundKit>& kit : backgroundkits[static_cast<size_t>(set)])
        if (BackgroundKit* k = kit.get()) k->gameObject().SetActive(active);
}

void BackgroundParallax::ResetMaterials() {
    for (size_t i = 0; i < backgroundMaterials.size() && i < defaultCols.size(); ++i)
        if (backgroundMaterials[i]) backgroundMaterials[i]->color = defaultCols[i];
}

void BackgroundParallax::UpgradeBackgroundkits() {
    // Past the last set there is nothing new to show; the last set stays.
    if (current + 1 >= static_cast<int>(backgroundkits.size())) return;
    const int id = current;
    ++current;
    // With current at -1 there was no earlier set, so nothing fades and the call only shows set 0.
    if (id >= 0) StartCoroutine(FadeSet(id, kFadeTime));
    SetSetActive(current, true);
    const BackgroundKit* first = backgroundkits[static_cast<size_t>(current)][0].get();
    engine::Vec2 p{};
    if (first && TargetPosition(p) && first->backgroundRect.width != 0 &&
        first->backgroundRect.height != 0) {
        // The new set may have another tile size, so the centre cell is worked out afresh: x = 130
        // with width 50 gives 2.6, so cell 3, whose tile spans 125 to 175. Without a target the
        // old cell is kept.
        playerX = RoundToCell(p.x / first->backgroundRect.width);
        playerY = RoundToCell(p.y / first->backgroundRect.height);
    }
    PlaceTiles();
}

void BackgroundParallax::PlaceTiles() {
    if (current < 0 || current >= static_cast<int>(backgroundkits.size())) return;
    const TileSet& set = backgroundkits[static_cast<size_t>(current)];
    for (int k = 0; k < kTiles; ++k) {
        BackgroundKit* kit = set[static_cast<size_t>(k)].get();
        if (!kit) continue;
        // Turns the index into a column and row offset around the centre: k = 0 is (-1, -1), k = 4
        // is (0, 0) and k = 5 is (1, 0). With playerX 3 and width 50, k = 5 lands at x 200.
        const int dx = k % 3 - 1;
        const int dy = k / 3 - 1;
        const float w = kit->backgroundRect.width;
        const float h = kit->backgroundRect.height;
        kit->transform().SetPosition(
            {w * static_cast<float>(playerX + dx), h * static_cast<float>(playerY + dy), 0});
        kit->location = {playerX + dx, playerY + dy};
    }
}

void BackgroundParallax::Update() {
    if (current < 0 || current >= static_cast<int>(backgroundkits.size())) return;
    engine::Vec2 p{};
    if (!TargetPosition(p)) return;
    const Vec2Int here{playerX, playerY};
    for (const engine::Ref<BackgroundKit>& ref : backgroundkits[static_cast<size_t>(current)]) {
        BackgroundKit* kit = ref.get();
        // The centre tile is skipped, since a target still on it needs no move.
        if (!kit || kit->location == here) continue;
        if (kit->CheckPointInRect(p)) {
            playerX = kit->location.x;
            playerY = kit->location.y;
            PlaceTiles();
            // PlaceTiles has just changed every tile's location, so the scan must not go on with
            // the old cell in here.
            return;
        }
    }
}

engine::Coroutine BackgroundParallax::FadeSet(int set, float fadeTime) {
    const size_t i = static_cast<size_t>(set);
    // Starts from the recorded colour, not the material's present one. A set without a material
    // still waits out fadeTime before it is hidden.
    const engine::Color c0 = i < defaultCols.size() ? defaultCols[i] : engine::Color::white;
    const engine::Color faded = c0.WithAlpha(kFadedAlpha);
    engine::Material* mat = i < backgroundMaterials.size() ? backgroundMaterials[i].get() : nullptr;
    float t = 0;
    while (t < fadeTime) {
        t += engine::Time::deltaTime();
        if (mat) mat->color = engine::Color::Lerp(c0, faded, t / fadeTime);
        co_await engine::NextFrame();
    }
    SetSetActive(set, false);
}

void BackgroundParallax::Restart() {
    // Fades must stop before the colours are restored; one still running would tint its material
    // again on the next frame and later hide a set that may be in use.
    StopAllCoroutines();
    ResetMaterials();
    // Every set but the first goes: a set still fading out when the round ended would
    // otherwise stay on screen, since its fade no longer switches it off.
    for (int s = 0; s < static_cast<int>(backgroundkits.size()); ++s)
        SetSetActive(s, false);
    if (backgroundkits.empty()) {
        current = -1;
        return;
    }
    current = 0;
    SetSetActive(0, true);
    // The block restarts around cell (0, 0), and PlaceTiles has to follow to move the tiles there.
    playerX = playerY = 0;
    PlaceTiles();
}

} // namespace game
