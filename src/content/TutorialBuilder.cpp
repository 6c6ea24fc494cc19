/*
 * Builds the tutorial's objects under the FTUE panel from the tutorial data: the manager, one
 * hidden object per tutorial screen, a tap guard, and the templates for highlight and arrow.
 * BuildTutorial runs the order: screens first, then the links between them, then the marks on the
 * controls they point at, then the subscriptions that show a screen when a panel comes in. Named
 * actions from the data become callbacks that look up the manager's object when they run. They
 * hold a Ref to it, so they do nothing once it is gone.
 */
#include "content/TutorialBuilder.h"

#include <functional>
#include <iterator>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/tutorial/FTUEArrow.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUENotifier.h"
#include "game/tutorial/StickToOtherTransformsPosition.h"
#include "game/tutorial/UI_FTUEHighlight.h"
#include "game/tutorial/UI_FTUEMapButton.h"
#include "game/tutorial/UI_FTUEScreen.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

// Far enough past the screen on every side whatever the control's place.
constexpr float kFar = 6000;
// Thickness of the frame's bars, and the gap between the hole's edge and the frame's inner edge.
constexpr float kFrameThickness = 14;
constexpr float kFramePad = 16;

// The layer is copied at creation, so a parent's layer must be set before its children are made;
// the templates below set theirs first.
GameObject* Child(GameObject& parent, const std::string& name) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    go->layer = parent.layer;
    return go;
}

// The size is relative to the anchors: where they span the parent, it is added to the parent's own
// size, so 0 means equally large and a negative value makes an inset.
engine::RectTransform* Rect(GameObject& go, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 size,
                            Vec2 pos = {0, 0}) {
    auto* rt = go.AddComponent<engine::RectTransform>();
    rt->SetAnchors(amin, amax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

void Stretch(GameObject& go) {
    Rect(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
}

// Describes a drawn shape by its parameters. The radius matters for rounded rectangles and the
// direction for arrows; an outline of 0 is none.
std::shared_ptr<const engine::Sprite> Shape(engine::Sprite::Shape shape, float radius = 0,
                                            engine::Sprite::Direction dir = {}, float outline = 0,
                                            engine::Color outlineColour = {}) {
    auto s = std::make_shared<engine::Sprite>();
    s->shape = shape;
    s->cornerRadius = radius;
    s->direction = dir;
    s->outlineWidth = outline;
    s->outlineColor = outlineColour;
    return s;
}

// `raycast` decides whether the image takes taps. Blockers, shields and buttons pass true,
// decoration passes false.
engine::Image* Fill(GameObject& go, engine::Color c, bool raycast,
                    std::shared_ptr<const engine::Sprite> sprite = nullptr) {
    auto* img = go.AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

// The words take no taps, so these reach whatever image holds them. The text may shrink to fit,
// down to half its size but not below 16: 42 can go down to 21, while 24 stops at 16. The key is
// both the first text shown and the English key for the translation label.
void Label(GameObject& go, const std::string& key, int size, engine::Color c) {
    auto* t = go.AddComponent<engine::Text>();
    t->text = key;
    t->fontSize = size;
    t->color = c;
    t->alignment = engine::TextAlign::MiddleCenter;
    t->raycastTarget = false;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = std::max(16, size / 2);
    t->resizeTextMaxSize = size;
    go.AddComponent<game::UILocTextLabel>()->englishText = key;
}

// Builds the highlight as a hole of the control's size with four blockers round it and a frame of
// four bars. The look is captured by copy, so the builder does not depend on the caller's data
// staying alive.
engine::TemplatePtr HighlightTemplate(const TutorialLook& look) {
    return engine::MakeTemplate("FTUEHighlight", [look](GameObject& root) {
        root.layer = engine::Layers::NameToLayer("UI");
        Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        // The root takes on the size of the control it follows, so the 100 by 100 above is only a
        // start value. The pieces below are anchored to the root's edges and move with them.
        root.AddComponent<game::StickToOtherTransformsPosition>()->matchSize = true;
        auto* h = root.AddComponent<game::UI_FTUEHighlight>();
        h->followScript = root.GetComponent<game::StickToOtherTransformsPosition>();
        h->rectTransform = root.GetComponent<engine::RectTransform>();
        // The blockers round the hole: a tap in the hole reaches the control below.
        struct Side {
            const char* name;
            Vec2 amin, amax, pivot, size;
        };
        // Each blocker is anchored to one edge with its pivot on that edge, so it grows outwards.
        // Top and bottom reach kFar beyond the hole on both sides: over a hole 100 wide they are
        // 12100 wide. Left and right add 0 to the hole's height and fill just the strip beside it,
        // so the four leave no gap and do not overlap.
        const Side blockers[] = {
            {"BlockTop", {0, 1}, {1, 1}, {0.5f, 0}, {2 * kFar, kFar}},
            {"BlockBottom", {0, 0}, {1, 0}, {0.5f, 1}, {2 * kFar, kFar}},
            {"BlockLeft", {0, 0}, {0, 1}, {1, 0.5f}, {kFar, 0}},
            {"BlockRight", {1, 0}, {1, 1}, {0, 0.5f}, {kFar, 0}},
        };
        for (const Side& s : blockers) {
            GameObject* b = Child(root, s.name);
            Rect(*b, s.amin, s.amax, s.pivot, s.size);
            Fill(*b, look.dim, true);
        }
        // The frame, just outside the hole.
        const float t = kFrameThickness, pad = kFramePad;
        // Top and bottom bars cover the corners, the side bars fit between them. With pad 16 and
        // thickness 14, a hole of 100 by 100 gets horizontal bars of 100 + 60 = 160 and side bars
        // of 100 + 32 = 132.
        const Side bars[] = {
            {"FrameTop", {0, 1}, {1, 1}, {0.5f, 0}, {2 * (pad + t), t}},
            {"FrameBottom", {0, 0}, {1, 0}, {0.5f, 1}, {2 * (pad + t), t}},
            {"FrameLeft", {0, 0}, {0, 1}, {1, 0.5f}, {t, 2 * pad}},
            {"FrameRight", {1, 0}, {1, 1}, {0, 0.5f}, {t, 2 * pad}},
        };
        // The component gets the same two numbers the bars are built with; keep them in step with
        // the sizes above.
        h->framePad = pad;
        h->frameThickness = t;
        for (size_t i = 0; i < std::size(bars); ++i) {
            const Side& s = bars[i];
            GameObject* b = Child(root, s.name);
            Vec2 pos{0, 0};
            // The pivot tells which edge a bar sits on, and the bar is pushed outwards from there
            // by the pad: the top bar has pivot y 0 and moves up 16, the left bar has pivot x 1
            // and moves left 16. The 0.5 on the other axis matches no case and leaves that axis at
            // 0.
            if (s.pivot.y == 0) pos.y = pad;
            if (s.pivot.y == 1) pos.y = -pad;
            if (s.pivot.x == 1) pos.x = -pad;
            if (s.pivot.x == 0) pos.x = pad;
            // The order in frameBars is top, bottom, left, right, as in the table.
            h->frameBars[i] = Rect(*b, s.amin, s.amax, s.pivot, s.size, pos);
            Fill(*b, look.frame, false);
        }
    });
}

// Builds the arrow: a root that follows a control, with one child per direction.
engine::TemplatePtr ArrowTemplate(const TutorialLook& look) {
    // Built once and shared by every arrow. The single state has no clip; the controller is there
    // to carry the direction parameter, which starts at 1.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        engine::AnimatorController::Builder b;
        b.Float(game::FTUEArrow::kDirection, 1);
        b.State("Idle", nullptr);
        return b.Build();
    }();
    return engine::MakeTemplate("FTUEArrow", [look](GameObject& root) {
        root.layer = engine::Layers::NameToLayer("UI");
        Rect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {look.arrowSize, look.arrowSize});
        root.AddComponent<game::StickToOtherTransformsPosition>();
        root.AddComponent<engine::Animator>()->controller = controller;
        root.AddComponent<game::FTUEArrow>();
        using D = engine::Sprite::Direction;
        const std::pair<const char*, D> pointers[] = {
            {"Up", D::Up}, {"Down", D::Down}, {"Left", D::Left}, {"Right", D::Right}};
        for (const auto& [name, dir] : pointers) {
            GameObject* p = Child(root, name);
            Stretch(*p);
            Fill(*p, look.arrow, false,
                 Shape(engine::Sprite::Shape::Arrow, 0, dir, 6, {0.1f, 0.1f, 0.2f, 1}));
            // All four pointers start switched off, so nothing shows until one is switched on by
            // its name.
            p->SetActive(false);
        }
    });
}

// Searches depth first, the starting object included, and returns the first match in child order.
// Inactive objects are not skipped, so hidden panels are found too.
GameObject* Find(GameObject& from, const std::function<bool(GameObject&)>& pred) {
    if (pred(from)) return &from;
    for (int i = 0; i < from.transform().childCount(); ++i)
        if (GameObject* g = Find(from.transform().GetChild(i)->gameObject(), pred)) return g;
    return nullptr;
}

GameObject* PanelObject(GameObject& root, game::PanelID id) {
    return Find(root, [id](GameObject& g) {
        auto* p = g.GetComponent<game::Panel>();
        return p && p->id == id;
    });
}

// Follows the names one level at a time among direct children only. The first of several children
// with the same name is taken, a missing name gives null, and an empty list gives the panel
// itself.
GameObject* Descend(GameObject& panel, const std::vector<std::string>& names) {
    GameObject* at = &panel;
    for (const std::string& n : names) {
        GameObject* next = nullptr;
        for (int i = 0; i < at->transform().childCount() && !next; ++i) {
            GameObject& c = at->transform().GetChild(i)->gameObject();
            if (c.name == n) next = &c;
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

// A designer-bound action, run by the manager's object.
std::function<void()> Action(const std::string& a, Ref<GameObject> managerObj) {
    // The string and the Ref are copied into the callback, since it outlives the data it was made
    // from. The components are looked up at each run, and an unknown action does nothing.
    return [a, managerObj] {
        GameObject* g = managerObj.get();
        if (!g) return;
        auto* n = g->GetComponent<game::FTUENotifier>();
        if (!n) return;
        if (a == "Complete")
            n->FuncToComplete();
        else if (a == "SkipAll")
            n->SkipAll();
        else if (a == "StartGame")
            n->StartGame();
        else if (a == "TransitionToHatchScreen")
            n->TransitionToHatchScreen();
        else if (a == "MainNavOn" || a == "MainNavOff") {
            if (auto* nav = g->GetComponent<game::FTUEDisableMainNav>())
                nav->SetMainNavEnabled(a == "MainNavOn");
        } else if (a.rfind("Show:", 0) == 0) {
            // The prefix is 5 characters long, so "Show:Intro" asks for the screen with the key
            // "Intro".
            n->ShowFTUEScreenIfNecessary(a.substr(5));
        } else if (a.rfind("Hide:", 0) == 0) {
            game::PanelID id{};
            game::PanelManager* pm = game::PanelManager::Instance();
            // The order of the tests matters: ParsePanelID fills in `id` before IsScreenEnabled
            // reads it. A panel that is not enabled is left alone.
            if (pm && game::PanelManager::ParsePanelID(std::string_view(a).substr(5), id) &&
                pm->IsScreenEnabled(id))
                pm->DisableScreen(id);
        }
    };
}

// Adds exactly one object, named by the screen's key, as the last child of the panel;
// BuildTutorial relies on that to find it again. Links to other screens are not set here.
void BuildScreen(GameObject& panel, const TutorialScreenDesc& d, const TutorialLook& look,
                 Ref<GameObject> managerRef) {
    GameObject* go = Child(panel, d.key);
    Stretch(*go);
    auto* s = go->AddComponent<game::UI_FTUEScreen>();
    s->bookmarkStart = d.chapterStart;
    s->bookmarkEnd = d.chapterEnd;
    s->bookmarkTriggerType = d.trigger;
    s->isLastFTUEScreen = d.last;
    // A time of 0 or less means the screen does not move on by itself.
    s->autoProgress = d.autoProgress > 0;
    s->secondsBeforeAutoProgressing = d.autoProgress;
    s->btnToFocusOn = d.target;
    s->arrowDirection = d.arrow;
    s->arrowOffset = d.arrowOffset;
    s->popupID = d.popup;
    s->popupTitle = d.popupTitle;
    s->popupMessage = d.popupMessage;
    s->delayedEnableCall = d.delayedEnableCall;
    s->completeOnTap = d.completeOnTap;
    s->skipWhenUnusable = d.skipWhenUnusable;
    s->keepOnReplay = d.keepOnReplay;
    // Subscribed in the order the data lists them, as are the confirm actions below.
    for (const std::string& a : d.onEnable)
        s->OnScreenEnable.Subscribe(Action(a, managerRef));
    for (const std::string& a : d.onConfirm)
        s->OnConfirm.Subscribe(Action(a, managerRef));

    // Without a control to point at, the whole screen holds the taps.
    if (d.target == game::FTUEButtons::None) {
        // Under a popup the shield is almost clear (alpha 0.01) but still takes the taps; without
        // one it also dims the screen.
        GameObject* shield = Child(*go, "Shield");
        Stretch(*shield);
        Fill(*shield, d.popup == game::PopupIDs::None ? look.dim : engine::Color{0, 0, 0, 0.01f},
             true);
    }
    // A popup carries its own words; the card would only repeat them under it.
    if (d.popup == game::PopupIDs::None) {
        GameObject* card = Child(*go, "Message");
        // Starts from the top placement, 300 below the upper edge, and any other value of
        // messageAt keeps it. "middle" centres the card, "bottom" puts it 330 above the lower
        // edge. Anchor and pivot change together so that the offset is measured from the card's
        // matching side.
        Vec2 anchor{0.5f, 1}, pivot{0.5f, 1}, pos{0, -300};
        if (d.messageAt == "middle") anchor = pivot = {0.5f, 0.5f}, pos = {0, 0};
        if (d.messageAt == "bottom") anchor = {0.5f, 0}, pivot = {0.5f, 0}, pos = {0, 330};
        Rect(*card, anchor, anchor, pivot, {940, 230}, pos);
        // The card takes no taps, so it does not cover a control that lies under it.
        Fill(*card, look.card, false,
             Shape(engine::Sprite::Shape::RoundedRect, 36, {}, 6, look.frame));
        GameObject* words = Child(*card, "Words");
        // The words are inset by 30 at the sides and 20 above and below: 880 by 190 within the
        // card's 940 by 230.
        Rect(*words, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-60, -40});
        Label(*words, d.message, look.fontSize, look.text);
        s->keepOnTop.emplace_back(card);
    }
    if (d.skipAll) {
        GameObject* skip = Child(*go, "SkipAll");
        // Sits in the lower right corner, 40 from the side and 232 from the bottom. Its image must
        // take taps, as it is the button's only surface; the words on it let them pass.
        Rect(*skip, {1, 0}, {1, 0}, {1, 0}, {330, 110}, {-40, 232});
        auto* img = Fill(*skip, look.card, true,
                         Shape(engine::Sprite::Shape::RoundedRect, 30, {}, 4, look.text));
        auto* button = skip->AddComponent<engine::Button>();
        button->targetGraphic = img;
        GameObject* words = Child(*skip, "Words");
        Rect(*words, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-24, -16});
        Label(*words, kSkipAllText, 42, look.text);
        button->onClick.Subscribe(Action("SkipAll", managerRef));
        s->keepOnTop.emplace_back(skip);
    }
    go->SetActive(false);
}

} // namespace

// Expects the panels of the screens file to exist already under `screensRoot`, as both the targets
// and the subscriptions look for them there.
void BuildTutorial(GameObject& screensRoot, const TutorialData& data) {
    GameObject* panel = PanelObject(screensRoot, game::PanelID::FTUE);
    if (!panel) return; // no tutorial panel in the screens file: the game runs without it
    // The notifier and the navigation switch go on the same object as the manager, because the
    // actions look for them all through one Ref.
    auto* manager = panel->AddComponent<game::FTUEManager>();
    panel->AddComponent<game::FTUENotifier>();
    panel->AddComponent<game::FTUEDisableMainNav>();
    manager->highlightTemplate = HighlightTemplate(data.look);
    manager->arrowTemplate = ArrowTemplate(data.look);
    manager->arrowUnit = data.look.arrowUnit;
    manager->tapGuardSeconds = data.look.guardSeconds;

    Ref<GameObject> managerRef(panel);
    // The screens are linked in a second pass, as `next` may name a screen further down the list.
    // Keys have to be unique: a repeated one would replace the earlier screen in this map.
    std::map<std::string, game::UI_FTUEScreen*> byKey;
    for (const TutorialScreenDesc& d : data.screens) {
        BuildScreen(*panel, d, data.look, managerRef);
        // The screen just built is the panel's last child, so it must be fetched before anything
        // else is added.
        GameObject& go =
            panel->transform().GetChild(panel->transform().childCount() - 1)->gameObject();
        byKey[d.key] = go.GetComponent<game::UI_FTUEScreen>();
    }
    for (const TutorialScreenDesc& d : data.screens)
        if (!d.next.empty()) byKey[d.key]->screenToShowOnComplete = byKey[d.next];

    // Fully transparent, yet it takes taps over the whole panel while it is on. It starts switched
    // off and is handed to the manager, which also got the guard time above.
    GameObject* guard = Child(*panel, "TapGuard");
    Stretch(*guard);
    Fill(*guard, {0, 0, 0, 0}, true);
    guard->SetActive(false);
    manager->tapGuard = guard;

    for (const TutorialTarget& t : data.targets) {
        GameObject* p = PanelObject(screensRoot, t.panel);
        GameObject* control = p ? Descend(*p, t.nodes) : nullptr;
        if (!control) continue; // the reader checked the path against the screens file
        control->AddComponent<game::UI_FTUEMapButton>()->buttonToMap = t.button;
    }

    // Screens shown when a panel comes in: the next frame, once whoever showed the panel has
    // finished setting the game's mode.
    for (const TutorialScreenDesc& d : data.screens) {
        if (!d.showOnPanel) continue;
        GameObject* p = PanelObject(screensRoot, *d.showOnPanel);
        auto* shownPanel = p ? p->GetComponent<game::Panel>() : nullptr;
        if (!shownPanel) continue;
        // Copied because the callback runs long after the loop and must not refer to the data.
        const std::string key = d.key;
        // The manager is checked twice, since it may go away in the frame between the two calls. A
        // finished tutorial shows nothing; that is tested when the screen is due, not when the
        // panel comes in.
        shownPanel->OnPanelEnabled.Subscribe([key, managerRef] {
            game::PanelManager* pm = game::PanelManager::Instance();
            if (!pm || !managerRef.alive()) return;
            pm->CallOnNextFrame([key, managerRef] {
                GameObject* g = managerRef.get();
                auto* m = g ? g->GetComponent<game::FTUEManager>() : nullptr;
                if (m && !m->IsFTUECompleted()) m->ShowScreenIfNecessary(key);
            });
        });
    }
}

} // namespace content
