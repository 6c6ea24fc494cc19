#include "game/world/KitFading.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

namespace game {
namespace {
std::vector<std::unique_ptr<Fader>> g_faders;
// Used until a KitFading exists, so a fade never draws without a material.
std::shared_ptr<engine::Material> g_fallbackMat;

const bool g_reset = engine::StaticReset::Register([] {
    g_faders.clear();
    KitFading::count = 0;
    g_fallbackMat.reset();
});
} // namespace

int KitFading::count = 0;

std::vector<std::unique_ptr<Fader>>& KitFading::fadingKits() {
    return g_faders;
}


void KitFading::Awake() {
    ClaimInstance();
    // A private copy, so fading never tints the designer's shared material.
    enemyMat = enemyMat ? std::make_shared<engine::Material>(*enemyMat)
                        : std::make_shared<engine::Material>("FadingKit");
}

void KitFading::OnDestroy() {
    ReleaseInstance();
}

Fader* KitFading::AddFadingKit(const std::vector<engine::Ref<engine::MeshFilter>>& filters,
                               std::function<void()> callback) {
    const std::shared_ptr<engine::Material>* base = nullptr;
    if (KitFading* k = instance(); k && k->enemyMat) {
        base = &k->enemyMat;
    } else {
        if (!g_fallbackMat) g_fallbackMat = std::make_shared<engine::Material>("FadingKit");
        base = &g_fallbackMat;
    }
    g_faders.push_back(std::make_unique<Fader>(filters, std::make_shared<engine::Material>(**base),
                                               std::move(callback)));
    count = static_cast<int>(g_faders.size());
    return g_faders.back().get();
}

void KitFading::RemoveFadingKit(Fader* fader) {
    auto it = std::find_if(g_faders.begin(), g_faders.end(),
                           [fader](const std::unique_ptr<Fader>& f) { return f.get() == fader; });
    if (it == g_faders.end()) return;
    g_faders.erase(it);
    count = static_cast<int>(g_faders.size());
}

void KitFading::Update() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < g_faders.size();) {
        Fader* f = g_faders[i].get();
        if (!f->Update(fadeTranslationSpeed, fadeTime, dt)) {
            ++i;
            continue;
        }
        // The callback may add fades; take it out first so the index stays right.
        std::function<void()> done = std::move(f->OnComplete);
        g_faders.erase(g_faders.begin() + static_cast<std::ptrdiff_t>(i));
        count = static_cast<int>(g_faders.size());
        if (done) done();
    }
}

} // namespace game
