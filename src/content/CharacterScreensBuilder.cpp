/*
 * Hands the objects that a screens layout names by role to the components of the character, egg,
 * hatching, unlock and shop screens, together with their tuning values. WireCharacterScreens picks
 * a case by panel ID, finds the component and fills its fields through small lookup helpers. These
 * answer null for a missing role, so an incomplete layout still gets the rest of its wiring. The
 * select screen needs more: BuildScrollList makes its scroll content, its snapping and its entry
 * template. Some lists are filled by appending, so a panel should be wired once, after its nodes
 * and components exist.
 */
#include "content/CharacterScreensBuilder.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterSelect.h"
#include "game/characters/CharacterUnlock.h"
#include "game/characters/EggPurchase.h"
#include "game/characters/HatchingUI.h"
#include "game/characters/UIEggScreen.h"
#include "game/ui/ScrollSnap.h"

namespace content {

using engine::GameObject;

namespace {

// A role the layout leaves out gives null, and the other helpers pass that null on instead of
// failing.
GameObject* Obj(const CharacterRoles& roles, const std::string& role) {
    auto it = roles.find(role);
    return it == roles.end() ? nullptr : it->second;
}
// Null has two causes here: the role is missing, or its object lacks a T.
template <class T> T* On(const CharacterRoles& roles, const std::string& role) {
    GameObject* g = Obj(roles, role);
    return g ? g->GetComponent<T>() : nullptr;
}
// The object's own Text wins over one further down, so a role may name either a label or a button
// that holds its label as a child.
engine::Text* TextOf(const CharacterRoles& roles, const std::string& role) {
    GameObject* g = Obj(roles, role);
    if (!g) return nullptr;
    if (auto* t = g->GetComponent<engine::Text>()) return t;
    return g->GetComponentInChildren<engine::Text>(true);
}
// Looks at direct children only, by exact name; with duplicates the first in child order is taken.
// A null parent gives null, so it can be chained onto Obj.
GameObject* Child(GameObject* g, std::string_view name) {
    if (!g) return nullptr;
    for (int i = 0; i < g->transform().childCount(); ++i)
        if (GameObject* c = &g->transform().GetChild(i)->gameObject(); c->name == name) return c;
    return nullptr;
}

// The list's view: a masked, sideways-only scroll whose content is made here.
void BuildScrollList(game::CharacterSelect& select, GameObject& view, engine::Vec2 entry) {
    const float entryWidth = entry.x;
    auto* viewRect = view.GetComponent<engine::RectTransform>();
    view.AddComponent<engine::RectMask2D>();
    // An Image the layout already gave the view is kept; the added one has alpha 0, so it takes
    // input without being seen.
    if (!view.GetComponent<engine::Image>()) {
        auto* hit = view.AddComponent<engine::Image>(); // catches the drags
        hit->color = {1, 1, 1, 0};
    }
    GameObject* content = view.scene().CreateGameObject("Content", &view);
    content->layer = view.layer;
    auto* crt = content->AddComponent<engine::RectTransform>();
    // Centred on the view: the snapping scroller puts entry i's centre there (the select
    // screen sizes the content and lays the entries out).
    crt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    crt->SetPivot({0.5f, 0.5f});
    // Starts at the size of one entry, until the select screen sizes it for its list.
    crt->SetSizeDelta({entryWidth, entry.y});
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    scroll->content = crt;
    scroll->viewport = viewRect;
    scroll->horizontal = true;
    scroll->vertical = false;
    auto* snap = view.AddComponent<game::ScrollSnap>();
    // The snapper drives the same ScrollRect and content made above; all three must refer to one
    // list.
    snap->rect = scroll;
    snap->content = crt;
    select.contentParent = content;
    select.scrollSnapScript = snap;
    const int ui = view.layer;
    // The lambda captures the entry size and layer by value, so the template holds no reference to
    // this call's arguments.
    select.fishScrollItem = engine::MakeTemplate("FishScrollItem", [entry, ui](GameObject& root) {
        root.layer = ui;
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(entry);
        // The fish gets a holder of its own inside the entry, of the same size and on the same
        // layer.
        GameObject* parent = root.scene().CreateGameObject("FishParent", &root);
        parent->layer = ui;
        parent->AddComponent<engine::RectTransform>()->SetSizeDelta(entry);
    });
}

} // namespace

// Each case returns early when the panel lacks its component. The shop case instead works on the
// button objects found by role and leaves the panel itself alone.
void WireCharacterScreens(game::PanelID id, GameObject& panel, const CharacterRoles& roles,
                          const CharacterScreensData& data, const ArtLibrary& art) {
    switch (id) {
    case game::PanelID::CharacterSelect: {
        auto* s = panel.GetComponent<game::CharacterSelect>();
        if (!s) return;
        s->charScale = data.charScale;
        s->levelUpCharScale = data.levelUpCharScale;
        s->feedAmountPerFeed = data.feedAmountPerFeed;
        s->disabledFeedButtonAlpha = data.disabledFeedButtonAlpha;
        s->rarityColours = data.rarityColours;
        // The two materials are made anew for this component, so changing their colours affects no
        // other screen.
        s->lockedMat = std::make_shared<engine::Material>("CharacterLocked");
        s->lockedMat->color = data.lockedColour;
        s->unlockedMat = std::make_shared<engine::Material>("CharacterUnlocked");
        s->unlockedMat->color = data.unlockedColour;
        // Without a scroll role, entryWidth, contentParent, scrollSnapScript and fishScrollItem
        // all keep their earlier values.
        if (GameObject* view = Obj(roles, "select.scroll")) {
            s->entryWidth = data.entrySize.x;
            BuildScrollList(*s, *view, data.entrySize);
        }
        s->nameField = TextOf(roles, "select.name");
        s->subNameField = TextOf(roles, "select.rarity");
        s->tickTrans = Obj(roles, "select.tick");
        s->selectButton = On<engine::Button>(roles, "select.select");
        s->selectedButton = Obj(roles, "select.selected");
        // One role serves two fields: the object itself as the button, and the Text on or under it
        // as the label.
        s->cashButton = Obj(roles, "select.locked");
        s->cashButtonText = TextOf(roles, "select.locked");
        s->adPurchaseButton = On<engine::Button>(roles, "select.ad");
        s->adPurchaseText = TextOf(roles, "select.adText");
        s->feedButton = On<engine::Button>(roles, "select.feed");
        // The CanvasGroup is added here rather than looked up, so the layout should not supply one
        // on this object.
        if (GameObject* feed = Obj(roles, "select.feed"))
            s->feedButtonCanvasGroup = feed->AddComponent<engine::CanvasGroup>();
        s->feedAmountText = TextOf(roles, "select.feedAmount");
        s->numLevelText = TextOf(roles, "select.level");
        s->maxLevelLabel = Obj(roles, "select.max");
        s->foodFillBar = On<engine::Slider>(roles, "select.foodBar");
        // A missing ability or "Filled" child still takes a slot, holding null, so index i stays
        // ability i.
        for (int i = 0; i < 3; ++i)
            s->abilityFilled.emplace_back(
                Child(Obj(roles, "select.ability" + std::to_string(i)), "Filled"));
        s->fishLevelUpOverlay = Obj(roles, "select.levelUp");
        s->characterLevelUpContainer = Obj(roles, "select.levelUpFish");
        s->levelUpAbilityIcon = On<engine::Image>(roles, "select.levelUpIcon");
        s->levelUpAbilityTitle = TextOf(roles, "select.levelUpTitle");
        // The sprite table is copied once into shared ownership. The lookup can then outlive the
        // art argument, and copies of the function share one table.
        auto sprites = std::make_shared<const decltype(art.sprites)>(art.sprites);
        s->spriteLookup = [sprites](const std::string& name) -> SpritePtr {
            // An unknown sprite name gives null.
            auto it = sprites->find(name);
            return it == sprites->end() ? nullptr : it->second;
        };
        break;
    }
    case game::PanelID::Egg: {
        auto* e = panel.GetComponent<game::UIEggScreen>();
        if (!e) return;
        e->eggBarFill = On<engine::Slider>(roles, "egg.bar");
        e->eggBarText = TextOf(roles, "egg.barText");
        e->claimButton = Obj(roles, "egg.claim");
        e->progressBar = Obj(roles, "egg.progress");
        e->infoPanel = Obj(roles, "egg.info");
        e->unlockButton = Obj(roles, "egg.unlock");
        break;
    }
    case game::PanelID::HatchScreen: {
        auto* h = panel.GetComponent<game::HatchingUI>();
        if (!h) return;
        h->eggNameText = TextOf(roles, "hatch.name");
        h->buttonText = TextOf(roles, "hatch.buttonText");
        h->timerText = TextOf(roles, "hatch.timer");
        h->sliderHatchProgress = On<engine::Slider>(roles, "hatch.slider");
        h->watchAdButton = Obj(roles, "hatch.watchAd");
        h->hatchButton = Obj(roles, "hatch.hatch");
        h->backButton = Obj(roles, "hatch.back");
        break;
    }
    case game::PanelID::UnlockFish: {
        auto* u = panel.GetComponent<game::CharacterUnlock>();
        if (!u) return;
        u->characterContainer = Obj(roles, "unlock.fish");
        u->charScale = data.unlockCharScale;
        u->nameField = TextOf(roles, "unlock.name");
        // Index i names the same rarity slot in all three lists, so missing objects are appended
        // as null to keep them aligned.
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            u->rarityLabels.emplace_back(Obj(roles, "unlock.label" + n));
            u->rarityBackgrounds.emplace_back(Obj(roles, "unlock.background" + n));
            u->rarityEggs.emplace_back(Obj(roles, "unlock.egg" + n));
        }
        break;
    }
    case game::PanelID::Shop:
        // Entry i goes with role "shop.egg" followed by i, so the third entry looks for
        // "shop.egg2". A missing button is skipped without shifting the later ones.
        for (size_t i = 0; i < data.eggPurchases.size(); ++i) {
            GameObject* button = Obj(roles, std::string(kEggPurchaseRole) + std::to_string(i));
            if (!button) continue;
            auto* p = button->GetComponent<game::EggPurchase>();
            if (!p) continue;
            p->rarityToUnlock = data.eggPurchases[i].rarity;
            p->coinCost = data.eggPurchases[i].coinCost;
            // The price label is optional; without a "Cost" child the button keeps its rarity and
            // cost, and costText is left as it was.
            if (GameObject* cost = Child(button, "Cost"))
                p->costText = cost->GetComponentInChildren<engine::Text>(true);
        }
        break;
    // Other panels have nothing to wire here.
    default:
        break;
    }
}

} // namespace content
