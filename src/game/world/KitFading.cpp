#include "game/world/KitFading.h"

#include <algorithm>

#include "engine/core/SceneContext.h"
#include "engine/core/Time.h"

namespace game {
namespace {
// The scene's fades, made on first use and gone with the scene.
struct FadeState {
    std::vector<std::unique_ptr<Fader>> faders;
    // Used until a KitFading exists, so a fade never draws without a material.
    std::shared_ptr<engine::Material> fallbackMat;
};
FadeState& St() {
    if (engine::SceneContext* c = engine::CurrentContext()) {
        FadeState& st = c->Data<FadeState>();
        KitFading::count = static_cast<int>(st.faders.size()); // a new scene starts at 0
        return st;
    }
    static FadeState none; // between scenes
    return none;
}
} // namespace

int KitFading::count = 0;

std::vector<std::unique_ptr<Fader>>& KitFading::fadingKits() {
    return St().faders;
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
        if (!St().fallbackMat) St().fallbackMat = std::make_shared<engine::Material>("FadingKit");
        base = &St().fallbackMat;
    }
    St().faders.push_back(std::make_unique<Fader>(
        filters, std::make_shared<engine::Material>(**base), std::move(callback)));
    count = static_cast<int>(St().faders.size());
    return St().faders.back().get();
}

void KitFading::RemoveFadingKit(Fader* fader) {
    auto it = std::find_if(St().faders.begin(), St().faders.end(),
                           [fader](const std::unique_ptr<Fader>& f) { return f.get() == fader; });
    if (it == St().faders.end()) return;
    St().faders.erase(it);
    count = static_cast<int>(St().faders.size());
}

void KitFading::Update() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < St().faders.size();) {
        Fader* f = St().faders[i].get();
        if (!f->Update(fadeTranslationSpeed, fadeTime, dt)) {
            ++i;
            continue;
        }
        // The callback may add fades; take it out first so the index stays right.
        std::function<void()> done = std::move(f->OnComplete);
        St().faders.erase(St().faders.begin() + static_cast<std::ptrdiff_t>(i));
        count = static_cast<int>(St().faders.size());
        if (done) done();
    }
}

} // namespace game
