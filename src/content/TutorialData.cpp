/*
 * Turns the tutorial's JSON text into a TutorialData and checks it against a ScreensData that is
 * already loaded. One Reader goes over the look, then the targets, then the screens, and that
 * order matters because a screen's target is looked up among the targets read before it. Problems
 * are reported to a shared JsonReader while reading mostly carries on; at the end a single check
 * returns either the complete data or nothing and the first error. Screen keys and action strings
 * collected on the way feed a last pass over what concerns several screens at once: references
 * between them, chapters and required keys.
 */
#include "content/TutorialData.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "content/DataReaders.h"
#include "engine/storage/JsonReader.h"
#include "game/tutorial/StaticStrings.h"
#include "game/ui/PanelManager.h"

namespace content {

using engine::Json;
using engine::JsonReader;
using game::PopupIDs;

namespace {

// Actions without an argument, matched as whole strings; "Show:" and "Hide:" are recognised by
// prefix in Actions. The error text there spells this list out again, so a new entry has to be
// added in both places.
constexpr std::array<std::string_view, 6> kPlainActions{
    "Complete", "SkipAll", "StartGame", "TransitionToHatchScreen", "MainNavOn", "MainNavOff"};

// Adds the quotes only and does not escape quotes inside the text, so the result suits messages,
// not JSON.
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The node path of a target inside the screens file's panel.
bool NodePathExists(const std::vector<ScreenNode>& nodes, const std::vector<std::string>& path,
                    size_t at) {
    // Running past the last name means every name matched. An empty path therefore counts as
    // found; Targets rules that out by demanding at least one node.
    if (at >= path.size()) return true;
    // Siblings may share a name, so a match that fails further down does not end the search: the
    // next sibling of that name is tried too.
    for (const ScreenNode& n : nodes)
        if (n.name == path[at] && NodePathExists(n.children, path, at + 1)) return true;
    return false;
}

// Keeps empty parts instead of dropping them: "A/B" gives A and B, "A//B" gives A, an empty part
// and B, and an empty string gives one empty part. Targets depends on this to refuse stray
// slashes.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    size_t from = 0;
    // The <= lets a trailing slash produce its empty last part. For "A/" (size 2) the first round
    // stores A and sets from to 2; the second stores substr(2, 0), which is empty, and sets from
    // to 3, which ends the loop.
    while (from <= s.size()) {
        size_t slash = s.find('/', from);
        if (slash == std::string::npos) slash = s.size();
        out.push_back(s.substr(from, slash - from));
        from = slash + 1;
    }
    return out;
}

// Reads one document: keys and actionPlaces fill up during Screens and are not cleared, so a
// second document needs a new Reader. It only borrows the JsonReader and the ScreensData, which
// must outlive it.
class Reader {
public:
    Reader(JsonReader& r, const ScreensData& screens) : r(r), screens(screens) {}

    void Look(const Json& root, TutorialLook& look) {
        const Json o = r.RequireObject(root, "look", "");
        if (!o.IsObject()) return;
        const std::string p = "look";
        look.dim = RequireColor(r, o, "dim", p);
        look.frame = RequireColor(r, o, "frame", p);
        look.arrow = RequireColor(r, o, "arrow", p);
        look.card = RequireColor(r, o, "card", p);
        look.text = RequireColor(r, o, "text", p);
        look.fontSize = r.RequireInt(o, "fontSize", p, look.fontSize);
        // Both ends are allowed, so 16 and 120 pass while 15 and 121 are reported.
        if (look.fontSize < 16 || look.fontSize > 120)
            r.Error(JsonReader::Member(p, "fontSize"), "expected a size from 16 to 120");
        look.arrowSize = RequirePositive(r, o, "arrowSize", p, look.arrowSize);
        look.arrowUnit = RequirePositive(r, o, "arrowUnit", p, look.arrowUnit);
        look.guardSeconds = r.RequireFloat(o, "guardSeconds", p, look.guardSeconds);
        // Zero is accepted here, unlike the arrow sizes above, which have to be positive.
        if (look.guardSeconds < 0 || look.guardSeconds > 2)
            r.Error(JsonReader::Member(p, "guardSeconds"), "expected seconds from 0 to 2");
    }

    // Each member name is a button and each value a path: "Panel/A/B" becomes the panel plus the
    // nodes A and B. An entry that fails a step is reported and left out, so a screen pointing at
    // it is reported as well.
    void Targets(const Json& root, std::vector<TutorialTarget>& out) {
        const Json o = r.RequireObject(root, "targets", "");
        if (!o.IsObject()) return;
        for (const std::string& name : o.Keys()) {
            const std::string p = JsonReader::Member("targets", name);
            TutorialTarget t;
            // None is refused although it is an enum member, because a screen description uses it
            // to mean that there is no target.
            if (!game::ParseFTUEButton(name, t.button) || t.button == game::FTUEButtons::None) {
                r.Error(p, "expected an FTUEButtons member other than None, got " + Quoted(name));
                continue;
            }
            const std::string where = r.ExpectString(o.Get(name), p);
            std::vector<std::string> parts = Split(where);
            // A panel alone is not enough, since the target is a node inside it. An empty part
            // comes from a leading, trailing or doubled slash.
            if (parts.size() < 2 || std::any_of(parts.begin(), parts.end(),
                                                [](const std::string& s) { return s.empty(); })) {
                r.Error(p, "expected \"Panel/Node[/Node...]\", got " + Quoted(where));
                continue;
            }
            if (!game::PanelManager::ParsePanelID(parts[0], t.panel)) {
                r.Error(p, "expected a PanelID before the first \"/\", got " + Quoted(parts[0]));
                continue;
            }
            // A valid PanelID may still have no layout in the screens file; the pointer is then
            // null, and the test below must come before panel->nodes is read.
            const ScreenPanel* panel = screens.Panel(t.panel);
            t.nodes.assign(parts.begin() + 1, parts.end());
            if (!panel || !NodePathExists(panel->nodes, t.nodes, 0)) {
                r.Error(p, "expected a control of screens.json, got " + Quoted(where) +
                               " (no such node)");
                continue;
            }
            out.push_back(std::move(t));
        }
    }

    // Expects d.targets to be filled already. All screens are read before CheckWhole runs, because
    // "next" and "Show:" may name a screen further down the list.
    void Screens(const Json& root, TutorialData& d) {
        const Json arr = r.RequireArray(root, "screens", "");
        if (!arr.IsArray()) return;
        if (arr.Size() == 0 || arr.Size() > 200) {
            r.Error("screens", "expected 1 to 200 screens");
            return;
        }
        for (size_t i = 0; i < arr.Size(); ++i)
            d.screens.push_back(Screen(arr.At(i), JsonReader::Index("screens", i), d));
        // The JsonReader is shared, so an error in the look or the targets also stops here.
        // CheckWhole then works only on screens that were each read without complaint and does not
        // add errors that merely follow from earlier ones.
        if (!r.Ok()) return;
        CheckWhole(d);
    }

private:
    // Returns whatever it could read, even after an error, and the caller stores it regardless,
    // which keeps indexes in d.screens equal to those in the JSON array. The order of reading
    // matters: the arrow and skipWhenUnusable checks look at s.target, and the onConfirm check
    // looks at s.popup.
    TutorialScreenDesc Screen(const Json& o, const std::string& p, const TutorialData& d) {
        TutorialScreenDesc s;
        if (!r.ExpectObject(o, p)) return s;
        s.key = r.RequireString(o, "key", p);
        if (s.key.empty()) r.Error(JsonReader::Member(p, "key"), "expected a non-empty key");
        // The insert does two jobs: it records the key for CheckWhole, and its second result is
        // false when an earlier screen already used that key.
        if (!keys.insert(s.key).second)
            r.Error(JsonReader::Member(p, "key"),
                    "expected a key no other screen has, got " + Quoted(s.key));
        // The member's presence starts the chapter, not its value: "None" sets the trigger to None
        // and still opens one.
        if (o.Has("chapter")) {
            const std::string t = r.RequireString(o, "chapter", p);
            s.chapterStart = true;
            if (!game::ParseTriggerType(t, s.trigger))
                r.Error(JsonReader::Member(p, "chapter"),
                        "expected AutomaticallyPlay, Standalone or None, got " + Quoted(t));
        }
        s.chapterEnd = r.OptionalBool(o, "chapterEnd", p, false);
        s.last = r.OptionalBool(o, "last", p, false);
        s.next = r.OptionalString(o, "next", p, "");
        // Must be positive when given, because 0 in the description stands for no automatic
        // progress.
        if (o.Has("autoProgress")) s.autoProgress = RequirePositive(r, o, "autoProgress", p);
        if (o.Has("target")) {
            const std::string t = r.RequireString(o, "target", p);
            const bool known =
                game::ParseFTUEButton(t, s.target) && s.target != game::FTUEButtons::None;
            // A known button name is not enough; the button must also have an entry that Targets
            // accepted.
            const bool mapped =
                known && std::any_of(d.targets.begin(), d.targets.end(),
                                     [&](const TutorialTarget& x) { return x.button == s.target; });
            if (!mapped)
                r.Error(JsonReader::Member(p, "target"),
                        "expected a target listed under \"targets\", got " + Quoted(t));
        }
        if (o.Has("arrow")) {
            const std::string a = r.RequireString(o, "arrow", p);
            // An arrow needs a control to point at, so any type but None requires a target. An
            // explicit "None" passes without one.
            if (!game::ParseArrowType(a, s.arrow))
                r.Error(JsonReader::Member(p, "arrow"),
                        "expected Downward, Upward, Left, Right or None, got " + Quoted(a));
            else if (s.arrow != game::ArrowTypes::None && s.target == game::FTUEButtons::None)
                r.Error(JsonReader::Member(p, "arrow"), "expected a \"target\" for the arrow");
        }
        // Checked whether or not the screen has an arrow; the default of 1 lies inside the range.
        s.arrowOffset = r.OptionalFloat(o, "arrowOffset", p, s.arrowOffset);
        if (s.arrowOffset < 0 || s.arrowOffset > 10)
            r.Error(JsonReader::Member(p, "arrowOffset"), "expected units from 0 to 10");
        s.completeOnTap = r.OptionalBool(o, "completeOnTap", p, true);
        s.skipWhenUnusable = r.OptionalBool(o, "skipWhenUnusable", p, false);
        if (s.skipWhenUnusable && s.target == game::FTUEButtons::None)
            r.Error(JsonReader::Member(p, "skipWhenUnusable"), "expected a \"target\" to judge");
        s.skipAll = r.OptionalBool(o, "skipAll", p, false);
        s.keepOnReplay = r.OptionalBool(o, "keepOnReplay", p, false);
        s.message = r.RequireString(o, "message", p);
        if (s.message.empty()) r.Error(JsonReader::Member(p, "message"), "expected a message");
        s.messageAt = r.OptionalString(o, "messageAt", p, "top");
        if (s.messageAt != "top" && s.messageAt != "middle" && s.messageAt != "bottom")
            r.Error(JsonReader::Member(p, "messageAt"),
                    "expected top, middle or bottom, got " + Quoted(s.messageAt));
        if (o.Has("popup")) {
            const std::string pp = JsonReader::Member(p, "popup");
            const Json po = r.RequireObject(o, "popup", p);
            if (po.IsObject()) {
                const std::string id = r.RequireString(po, "id", pp);
                const std::optional<PopupIDs> named = PopupIdNamed(id);
                // named is tested first, so *named is read only when the id was recognised. The
                // else branch below can use it for the same reason: laidOut is true only if named
                // holds a value.
                const bool laidOut =
                    named && std::any_of(screens.popups.begin(), screens.popups.end(),
                                         [&](const ScreenPopup& sp) { return sp.id == *named; });
                if (!laidOut)
                    r.Error(JsonReader::Member(pp, "id"),
                            "expected a popup layout of screens.json, got " + Quoted(id));
                else
                    s.popup = *named;
                s.popupTitle = r.OptionalString(po, "title", pp, "");
                s.popupMessage = r.RequireString(po, "message", pp);
            }
        }
        s.onEnable = Actions(o, "onEnable", p);
        s.onConfirm = Actions(o, "onConfirm", p);
        // A popup whose id was refused leaves s.popup at None, so its onConfirm is reported here
        // too, after the id itself.
        if (!s.onConfirm.empty() && s.popup == PopupIDs::None)
            r.Error(JsonReader::Member(p, "onConfirm"), "expected a \"popup\" to confirm");
        s.delayedEnableCall = r.OptionalBool(o, "delayedEnableCall", p, true);
        if (o.Has("showOnPanel")) {
            const std::string name = r.RequireString(o, "showOnPanel", p);
            game::PanelID id{};
            // On an unknown name the optional stays empty, and the zero value in id is not
            // mistaken for a panel.
            if (!game::PanelManager::ParsePanelID(name, id))
                r.Error(JsonReader::Member(p, "showOnPanel"),
                        "expected a PanelID, got " + Quoted(name));
            else
                s.showOnPanel = id;
        }
        return s;
    }

    // An absent member gives an empty list. Each string is also noted in actionPlaces together
    // with its place in the JSON, because the key after "Show:" cannot be checked until all
    // screens have been read.
    std::vector<std::string> Actions(const Json& o, std::string_view key, const std::string& p) {
        std::vector<std::string> out;
        if (!o.Has(key)) return out;
        const Json arr = r.RequireArray(o, key, p);
        const std::string ap = JsonReader::Member(p, key);
        for (size_t i = 0; i < arr.Size(); ++i) {
            const std::string ip = JsonReader::Index(ap, i);
            const std::string a = r.ExpectString(arr.At(i), ip);
            const bool plain =
                std::find(kPlainActions.begin(), kPlainActions.end(), a) != kPlainActions.end();
            game::PanelID panel{};
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            // "Hide:" and "Show:" are both five characters long, so substr(5) is the argument, and
            // a bare "Show:" fails the size test below.
            const bool hide = a.rfind("Hide:", 0) == 0 && game::PanelManager::ParsePanelID(
                                                              std::string_view(a).substr(5), panel);
            if (!plain && !hide && !(a.rfind("Show:", 0) == 0 && a.size() > 5))
                r.Error(ip, "expected Complete, SkipAll, StartGame, TransitionToHatchScreen, "
                            "MainNavOn, MainNavOff, Show:<key> or Hide:<PanelID>, got " +
                                Quoted(a));
            out.push_back(a);
            actionPlaces.emplace_back(ip, a);
        }
        return out;
    }

    // Needs keys and actionPlaces complete, so it runs after the last screen has been read.
    void CheckWhole(const TutorialData& d) {
        const std::string ps = "screens";
        for (size_t i = 0; i < d.screens.size(); ++i) {
            const TutorialScreenDesc& s = d.screens[i];
            const std::string p = JsonReader::Index(ps, i);
            // An empty next means none was given and passes. A screen that names itself is refused
            // like an unknown key.
            if (!s.next.empty() && (!keys.count(s.next) || s.next == s.key))
                r.Error(JsonReader::Member(p, "next"),
                        "expected the key of another screen, got " + Quoted(s.next));
        }
        for (const auto& [place, a] : actionPlaces)
            if (a.rfind("Show:", 0) == 0 && !keys.count(a.substr(5)))
                r.Error(place, "expected Show: with the key of a screen, got " + Quoted(a));
        // Chapters: a start opens one, the next end closes it.
        bool open = false;
        // Index of the screen that opened the current chapter. It means something only while open
        // is true and serves to point the error messages at the start.
        size_t opened = 0;
        int lastCount = 0;
        for (size_t i = 0; i < d.screens.size(); ++i) {
            const TutorialScreenDesc& s = d.screens[i];
            const std::string p = JsonReader::Index(ps, i);
            // The start is handled before the end, so one screen may carry both and be a whole
            // chapter. With a start at 0 and an end at 2, screen 1 lies inside; if screen 2
            // started a chapter instead, the error would sit at 2 and refer back to 0.
            if (s.chapterStart) {
                if (open)
                    r.Error(JsonReader::Member(p, "chapter"),
                            "expected the chapter opened at " + JsonReader::Index(ps, opened) +
                                " to end (\"chapterEnd\") before another starts");
                open = true;
                opened = i;
            }
            if (s.chapterEnd) {
                if (!open)
                    r.Error(JsonReader::Member(p, "chapterEnd"),
                            "expected a chapter to end, but none is open");
                open = false;
            }
            lastCount += s.last ? 1 : 0;
        }
        if (open)
            r.Error(JsonReader::Index(ps, opened),
                    "expected its chapter to end (\"chapterEnd\") before the last screen");
        if (lastCount != 1)
            r.Error(ps, "expected exactly one screen with \"last\": true, found " +
                            std::to_string(lastCount));
        using FS = game::StaticStrings::FTUEScreens;
        // These are the game's own constants, so changing one of them means changing the key in
        // the tutorial's JSON as well.
        for (std::string_view k :
             {FS::TankGenerateCoins, FS::FeedingFeedFish, FS::TankCollectCoins,
              FS::HatchEggEggReady, FS::HatchEggTapHatchButton, FS::EggsEggsperience})
            if (!keys.count(std::string(k)))
                r.Error(ps, "expected a screen with the key " + Quoted(std::string(k)) +
                                " (the game asks for it by name)");
    }

    JsonReader& r;
    const ScreensData& screens;
    // Every screen key seen so far, filled by Screen.
    std::set<std::string> keys;
    // Pairs of the place in the JSON and the action text found there.
    std::vector<std::pair<std::string, std::string>> actionPlaces;
};

} // namespace

// The skip text comes first and is included even if no screen has a skip button. Texts follow in
// screen order, and repeated ones are not merged.
std::vector<std::string> TutorialData::Phrases() const {
    std::vector<std::string> out{kSkipAllText};
    for (const TutorialScreenDesc& s : screens) {
        out.push_back(s.message);
        if (!s.popupTitle.empty()) out.push_back(s.popupTitle);
        if (!s.popupMessage.empty()) out.push_back(s.popupMessage);
    }
    return out;
}

// error is written only on failure and otherwise keeps what the caller had in it.
std::optional<TutorialData> ParseTutorial(std::string_view text, const ScreensData& screens,
                                          std::string& error, const std::string& fileName) {
    JsonReader r(fileName);
    Json root = r.Parse(text);
    TutorialData d;
    // After a syntax error there is no document to walk, so the Reader is not even created.
    if (r.Ok() && r.ExpectObject(root, "")) {
        Reader rd(r, screens);
        rd.Look(root, d.look);
        rd.Targets(root, d.targets);
        rd.Screens(root, d);
    }
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return d;
}

// Leaves fileName at its default, so errors name the designer's tutorial file.
std::optional<TutorialData> LoadTutorial(const ScreensData& screens, std::string& error) {
    auto text = LoadDesignerText(kTutorialFile, error);
    if (!text) return std::nullopt;
    return ParseTutorial(*text, screens, error);
}

} // namespace content
