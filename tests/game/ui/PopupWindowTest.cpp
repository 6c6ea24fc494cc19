/*
 * Drives the popup window through whole requests: show or queue, answer with a button, run a
 * callback, hide. One popup is on show at a time and the others wait in PopupQueue. An answer with
 * others waiting moves on to the next and drops the callback, while the answer to the last one
 * runs its callback and hides the window. The first fixture offers four layouts and requests whose
 * callbacks write to a shared list, so a test can tell which answer ran. The later fixtures build
 * their own layouts to check pictures, buttons and translated texts. Settle is called where the
 * window's own transition has to end first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/localisation/LocManager.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/ui/PopupWindowNotifier.h"
#include "game/ui/RateUsNotifier.h"
#include "game/ui/MenuTestSupport.h"

using game::GameController;
using game::GameStates;
using game::PanelID;
using game::PopupIDs;
using game::PopupMessageBase;
using PopupInfo = game::PopupMessageBase::PopupInfo;

namespace {

class PopupWindowTest : public menu_test::MenuSceneTest {
protected:
    // The base set-up has to run before Build. A request for a popup id outside these four finds
    // no layout, which the missing-layout test relies on.
    void SetUp() override {
        MenuSceneTest::SetUp();
        Build({PanelID::Game}, {{PopupIDs::SingleOption, true, false, ""},
                                {PopupIDs::AdCrab, true, false, ""},
                                {PopupIDs::RateUsPrompt, true, false, ""},
                                {PopupIDs::CrossPromo, true, false, ""}});
    }

    // Builds a request that logs its answer as the message plus " yes" or " no". A question uses
    // AdCrab and has a confirm callback; a plain message uses SingleOption and leaves that
    // callback empty. The cancel callback is set in both.
    PopupInfo Request(const std::string& message, bool question) {
        PopupInfo info;
        info.message = message;
        info.popupId = question ? PopupIDs::AdCrab : PopupIDs::SingleOption;
        info.confirmCallback = question ? [this, message] { calls.push_back(message + " yes"); }
                                        : std::function<void()>();
        info.cancelCallback = [this, message] { calls.push_back(message + " no"); };
        return info;
    }

    // Answers in the order their callbacks ran; an empty list means that no callback has run.
    std::vector<std::string> calls;
};

TEST_F(PopupWindowTest, QueuedPopupsShowOneAtATimeAndTheAnsweredOnesCallbackIsSkipped) {
    window->PopupOrQueue(Request("first", true));
    window->PopupOrQueue(Request("second", true));
    Settle();

    EXPECT_TRUE(Enabled(PanelID::Popups));
    EXPECT_EQ(layouts[PopupIDs::AdCrab].message->text, "first");
    // The popup on show is no longer in the queue, so two requests leave one entry.
    ASSERT_EQ(window->PopupQueue.size(), 1u);

    // Answering the first shows the second at once, and the first's callback never runs.
    layouts[PopupIDs::AdCrab].confirm->Press();
    EXPECT_EQ(layouts[PopupIDs::AdCrab].message->text, "second");
    EXPECT_TRUE(window->PopupQueue.empty());
    EXPECT_TRUE(calls.empty());

    layouts[PopupIDs::AdCrab].cancel->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"second no"}));
    // Both callbacks are cleared with the answer, so an old one cannot fire for a later popup.
    EXPECT_FALSE(window->ConfirmCallback);
    EXPECT_FALSE(window->CancelCallback);
    Settle();
    EXPECT_FALSE(Enabled(PanelID::Popups));
}

TEST_F(PopupWindowTest, APopupRequestedWhileTheWindowHidesIsShownWhenItHasHidden) {
    window->PopupOrQueue(Request("first", false));
    Settle();
    layouts[PopupIDs::SingleOption].confirm->Press(); // starts the off transition
    window->PopupOrQueue(Request("late", false));
    // The window is neither showing a popup nor ready for one: its off transition has begun but
    // not ended. Showing the request now would let the end of that transition hide it.
    EXPECT_EQ(window->PopupQueue.size(), 1u) << "the window is still hiding, so it waits";

    // Covers both the rest of the hide and the showing of the waiting popup that follows it.
    Settle();
    EXPECT_TRUE(Enabled(PanelID::Popups));
    EXPECT_TRUE(window->PopupQueue.empty());
    EXPECT_EQ(layouts[PopupIDs::SingleOption].message->text, "late");
}

TEST_F(PopupWindowTest, APopupDuringARoundFreezesItUntilTheLastOneIsAnswered) {
    GameController::SetCurrentState(GameStates::Game);
    engine::LogCapture log;
    // Starts as a mode that is neither Game nor Menu, so a callback that fails to run cannot pass
    // for one that saw the right mode.
    GameStates stateInCallback = GameStates::EOR;
    PopupInfo a = Request("a", true);
    a.confirmCallback = [&] { stateInCallback = GameController::currentState(); };
    window->PopupOrQueue(std::move(a));
    window->PopupOrQueue(Request("b", true));

    // The round is frozen as soon as the request is made, before any frame, and the flag remembers
    // that it has to be resumed.
    EXPECT_EQ(GameController::currentState(), GameStates::Menu);
    EXPECT_TRUE(window->shouldReturnToGame);
    Settle();
    layouts[PopupIDs::AdCrab].confirm->Press(); // a: b takes its place, still frozen
    EXPECT_EQ(GameController::currentState(), GameStates::Menu);

    // b is on show; its confirm now reports the mode too.
    window->SetConfirmCallback([&] { stateInCallback = GameController::currentState(); });
    layouts[PopupIDs::AdCrab].confirm->Press();
    // With the queue empty, this answer ends the freeze. The order matters to callbacks that read
    // or change the mode: they have to find the round already running.
    EXPECT_EQ(GameController::currentState(), GameStates::Game);
    EXPECT_EQ(stateInCallback, GameStates::Game) << "the round resumes before the callback";
    EXPECT_FALSE(window->shouldReturnToGame);
    EXPECT_TRUE(log.Contains("Setting to game from popupMessageBase"));
}

TEST_F(PopupWindowTest, APopupOutsideARoundLeavesTheModeAlone) {
    // Guards the premise: had the mode been Game, the popup would freeze and resume it, and the
    // test would say nothing about menus.
    ASSERT_EQ(GameController::currentState(), GameStates::Menu);
    window->PopupOrQueue(Request("menu", false));
    Settle();
    layouts[PopupIDs::SingleOption].confirm->Press();
    EXPECT_EQ(GameController::currentState(), GameStates::Menu);
    EXPECT_FALSE(window->shouldReturnToGame);
}

// Only the confirm callback is empty here; the cancel one is set, but confirm is the button
// pressed. The sound is checked before Settle lets time pass.
TEST_F(PopupWindowTest, WithoutCallbacksAnsweringHidesTheWindowAndPlaysTheSelectSound) {
    window->PopupOrQueue(Request("plain", false));
    Settle();
    layouts[PopupIDs::SingleOption].confirm->Press();
    EXPECT_TRUE(engine::Audio::IsPlaying("UI_Select"));
    Settle();
    EXPECT_FALSE(Enabled(PanelID::Popups));
}

// The request comes without a confirm callback, and SetConfirmCallback installs one while the
// popup is already on show. The button reads the callback when it is pressed, so the replacement
// is the one that runs.
TEST_F(PopupWindowTest, TheDeathLinkReplacesTheCallbackOfThePopupOnShow) {
    window->PopupOrQueue(Request("tutorial", false));
    ASSERT_EQ(game::PopupWindowUI::instance(), window);
    game::PopupWindowUI::instance()->SetConfirmCallback([this] { calls.push_back("death"); });
    layouts[PopupIDs::SingleOption].confirm->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"death"}));
}

TEST_F(PopupWindowTest, ARequestForAMissingLayoutIsDroppedAndTheNextOneShown) {
    PopupInfo missing;
    // This id is not among the layouts built in SetUp, so there is nothing to show for it.
    missing.popupId = PopupIDs::DoubleChestCoins;
    missing.confirmCallback = [this] { calls.push_back("missing"); };
    window->PopupOrQueue(std::move(missing));
    EXPECT_TRUE(window->PopupQueue.empty());
    // The dropped request must leave no callback behind, or the next popup's confirm button could
    // run it.
    EXPECT_FALSE(window->ConfirmCallback);

    // Shown at once without an answer in between, which proves that the dropped request does not
    // count as a popup on show.
    window->PopupOrQueue(Request("next", false));
    EXPECT_EQ(layouts[PopupIDs::SingleOption].message->text, "next");
    EXPECT_TRUE(Active(layouts[PopupIDs::SingleOption].container));
}

TEST_F(PopupWindowTest, DesignerWiredButtonsQueueTheirLayouts) {
    auto* notifier = screens->AddComponent<game::PopupWindowNotifier>();
    auto* rateUs = screens->AddComponent<game::RateUsNotifier>();
    struct Case {
        const char* name;
        std::function<void()> press;
        PopupIDs expected;
    };
    // Neighbouring cases expect different layouts, so one left over from the case before would be
    // noticed.
    const Case cases[] = {
        {"popup notifier",
         [&] {
             notifier->popupId = PopupIDs::CrossPromo;
             notifier->ShowPopup();
         },
         PopupIDs::CrossPromo},
        {"rate prompt", [&] { rateUs->OpenRatePrompt(); }, PopupIDs::RateUsPrompt},
        {"by message name",
         [&] {
             notifier->popupId = PopupIDs::AdCrab;
             // The method is reached through its name as text, so renaming ShowPopup means
             // changing this string as well.
             notifier->SendMessage("ShowPopup");
         },
         PopupIDs::AdCrab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press();
        // Goes through all layouts and not just the expected one, so a second container left
        // active fails the case too.
        for (auto& [id, layout] : layouts)
            EXPECT_EQ(Active(layout.container), id == c.expected);
        // Answers the popup and lets the window hide, because otherwise the next case's request
        // would wait in the queue.
        window->PopupConfirmed();
        Settle();
    }
}

// What each layout shows for a request: texts, picture and the second button.
struct LayoutCase {
    // Also becomes the test's name, and GoogleTest requires those to be unique and made of
    // letters, digits and underscores.
    const char* name;
    menu_test::LayoutPlan layout;
    std::string requestImage; // "" = none, else a name in the lookup ("missing" is not)
    // Whether the request carries a confirm callback, which decides whether the second button
    // appears.
    bool question;
    bool imageShown;
    bool showsDesigned; // else the requested picture
    bool cancelShown;
};

class PopupLayoutTest : public menu_test::MenuSceneTest,
                        public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PopupLayoutTest, ShowsTheRequestInTheLayout) {
    const LayoutCase& c = GetParam();
    Build({}, {c.layout});
    auto requested = std::make_shared<engine::Sprite>();
    requested->shape = engine::Sprite::Shape::Circle;
    // Registered after Build but before the request, as the picture's name is looked up when the
    // popup is shown.
    namedSprites["EggIcon"] = requested;
    bool confirmed = false, cancelled = false;

    PopupInfo info;
    info.title = "Title key";
    info.message = ""; // keeps the layout's own message
    info.confirmButtonText = "Okay!";
    info.imageSprite = c.requestImage;
    info.popupId = c.layout.id;
    if (c.question) info.confirmCallback = [&] { confirmed = true; };
    // Set for plain messages too, so the cancel button's visibility in these cases depends on the
    // confirm callback and not on this one.
    info.cancelCallback = [&] { cancelled = true; };
    window->PopupOrQueue(std::move(info));

    Layout& l = layouts[c.layout.id];
    EXPECT_TRUE(Active(l.container));
    EXPECT_EQ(l.title->text, "Title key");
    EXPECT_EQ(l.message->text, "designed message");
    EXPECT_EQ(l.confirmText->text, "Okay!");
    // A layout may lack a picture or a cancel button; the pointer is then null and the check is
    // skipped.
    if (l.image) {
        EXPECT_EQ(Active(l.image), c.imageShown);
        if (c.imageShown) {
            // Compares the shared pointers, so an equal-looking copy of the sprite would not pass.
            EXPECT_EQ(l.image->sprite, c.showsDesigned ? designedSprite : requested);
        }
    }
    if (l.cancel) {
        EXPECT_EQ(Active(l.cancel), c.cancelShown);
    }

    // The layout's buttons answer the popup.
    (c.question ? l.cancel : l.confirm)->Press();
    EXPECT_EQ(cancelled, c.question);
    EXPECT_FALSE(confirmed);
}

// An empty or unknown picture name leaves the choice to the layout. LargeMessageWithImage keeps
// its designed "Tutorial", SingleOption and Default hide the picture, and a designed "null_image"
// is hidden as well. A name found in the lookup is shown even in SingleOption, which hides its
// own.
const LayoutCase kLayoutCases[] = {
    {"SingleOptionWithoutImageHidesPicture",
     {PopupIDs::SingleOption, true, true, "Info"},
     "",
     false,
     false,
     false,
     false},
    {"DefaultWithoutImageHidesPicture",
     {PopupIDs::Default, true, true, "Info"},
     "",
     true,
     false,
     false,
     true},
    {"LargeWithImageKeepsDesignedPicture",
     {PopupIDs::LargeMessageWithImage, true, true, "Tutorial"},
     "",
     false,
     true,
     true,
     false},
    {"PlaceholderPictureIsHidden",
     {PopupIDs::SmallMessageWithImage, true, true, "null_image"},
     "",
     false,
     false,
     false,
     false},
    {"RequestedPictureIsShown",
     {PopupIDs::SingleOption, true, true, "Info"},
     "EggIcon",
     true,
     true,
     false,
     true},
    {"UnknownPictureCountsAsNone",
     {PopupIDs::LargeMessageWithImage, true, true, "Tutorial"},
     "missing",
     false,
     true,
     true,
     false},
    {"QuestionShowsCancel", {PopupIDs::AdCrab, true, false, ""}, "", true, false, false, true},
    {"LayoutWithoutCancelOrImage",
     {PopupIDs::FTUE, false, false, ""},
     "",
     false,
     false,
     false,
     false},
};

INSTANTIATE_TEST_SUITE_P(Layouts, PopupLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PopupPictureTest : public menu_test::MenuSceneTest {};

TEST_F(PopupPictureTest, ARequestsPictureDoesNotStickToTheNextRequestOfTheLayout) {
    Build({}, {{PopupIDs::LargeMessageWithImage, true, true, "Tutorial"}});
    auto ring = std::make_shared<engine::Sprite>();
    ring->shape = engine::Sprite::Shape::Ring;
    namedSprites["EggIcon"] = ring;
    PopupInfo withImage;
    withImage.popupId = PopupIDs::LargeMessageWithImage;
    withImage.imageSprite = "EggIcon";
    window->PopupOrQueue(std::move(withImage));
    // Asks by id alone, so this request names no picture. It waits behind the first one, whose
    // sprite is still checked below.
    window->PopupOrQueue(PopupIDs::LargeMessageWithImage);
    Layout& l = layouts[PopupIDs::LargeMessageWithImage];
    EXPECT_EQ(l.image->sprite, namedSprites["EggIcon"]);

    window->PopupConfirmed();
    // The same layout is reused for the second popup, so the designed sprite has to be put back in
    // place of the ring.
    EXPECT_EQ(l.image->sprite, designedSprite);
    EXPECT_TRUE(Active(l.image));
}

class PopupTextTest : public menu_test::MenuSceneTest {};

TEST_F(PopupTextTest, RequestTextsAreShownTranslated) {
    BeginBuild({}, {{PopupIDs::AdCrab, true, false, ""}});
    // Added while the scene is still loading, like the labels below, so that EndLoad runs the
    // creation steps of them all.
    auto* loc = managers->AddComponent<game::LocManager>();
    Layout& l = layouts[PopupIDs::AdCrab];
    for (engine::Text* t : {l.title, l.message, l.confirmText})
        t->gameObject().AddComponent<game::UILocTextLabel>();
    scene->EndLoad(); // the manager's creation step loads the (here missing) table file
    // Two phrases, English first and Chinese in its column.
    std::string table;
    for (auto [en, zh] :
         {std::pair{"Would you like to quit?", "要退出游戏吗？"}, {"Quit", "退出"}}) {
        // Column 0 is the English phrase, and the loop fills the rest with tabs in between. For
        // "Quit", columns 1 to 6 repeat "Quit", column 7 holds the Chinese word and any later ones
        // repeat "Quit" again, so no cell is left empty.
        std::string row = en;
        for (int col = 1; col < game::LocManager::kLanguageCount; ++col)
            row += std::string("\t") + (col == 7 ? zh : en);
        table += row + "\n";
    }
    std::string error;
    // Parsed straight into the manager's Menu texts after EndLoad, so the load step cannot replace
    // them. A parse failure stops the test and prints the parser's error.
    ASSERT_TRUE(game::LocManager::ParseTable(game::LocManager::Categories::Menu, table,
                                             loc->AllText[game::LocManager::Categories::Menu],
                                             error))
        << error;
    Frame();

    PopupInfo info;
    info.message = "Would you like to quit?";
    info.confirmButtonText = "Quit";
    info.popupId = PopupIDs::AdCrab;
    window->PopupOrQueue(std::move(info));
    Frame(); // labels of a layout shown for the first time translate when they start
    EXPECT_EQ(l.message->text, "要退出游戏吗？");
    EXPECT_EQ(l.confirmText->text, "退出");
    // The label keeps the English phrase in its own field while the text component shows the
    // translation.
    EXPECT_EQ(l.message->gameObject().GetComponent<game::UILocTextLabel>()->englishText,
              "Would you like to quit?");
}

// Bare overrides nothing, so the call reaches the base version. EXPECT_DEATH runs the block in a
// child process and looks for the given text in its error output, so the test run itself survives.
TEST(PopupMessageBaseDeath, TheBaseHasNoLayouts) {
    struct Bare : PopupMessageBase {};
    EXPECT_DEATH(
        {
            Bare bare;
            bare.ShowContainer(PopupIDs::Default);
        },
        "not implemented");
}

} // namespace
