// Dialogs answered by their buttons only (no close button) under the back and escape keys, and the
// tutorial's question however it leaves: the keys leave such a dialog open and answerable, while a
// dialog with a close button, or none at all, still closes on them; the question pushed aside by
// another dialog comes back after it while the tutorial waits, and goes for good when the
// tutorial has.
#include "com/pelvan/display/PopUpQueueFixture.h"

#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/PanelPop.h"
#include "engine/events/Event.h"

namespace {

using namespace popupqueue;
using com::pelvan::game::ui::panel::PanelPop;
using AlertButtonGroup = GlobalFunction::AlertButtonGroup;

struct ButtonsOnlyDialogTest : PopUpQueueTest {
    ButtonsOnlyDialogTest() {
        auto& hooks = GlobalFunction::s_guidePromptHooks;
        hooks.guideWait = [this] { calls.push_back("guideWait"); };
        hooks.startGuide = [this](const std::string& g, int s) { calls.push_back("start " + g + std::to_string(s)); };
        hooks.finishGuide = [this](const std::string& g, int s) { calls.push_back("finish " + g + std::to_string(s)); };
    }
    ~ButtonsOnlyDialogTest() override {
        GlobalFunction::s_guidePromptHooks = {};
        GlobalData::s_currentGuide.clear();
    }
    PanelPop* shownPop() const { return dynamic_cast<PanelPop*>(shown().get()); }
    // The button as a tap on it would trigger it.
    static void press(const std::shared_ptr<engine::display::Sprite>& button) {
        ASSERT_TRUE(button);
        button->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
    std::vector<std::string> calls;
};

TEST_F(ButtonsOnlyDialogTest, TheKeysCloseOnlyADialogThatCanBeClosedWithoutAnAnswer) {
    auto act = [] {};
    struct Case {
        const char* what;
        AlertButtonGroup group;
        bool staysOnKeys;
    };
    auto group = [&](bool ok, bool no, bool append, bool closeA, bool noClose) {
        AlertButtonGroup g;
        if (ok) g.ok = act;
        if (no) g.no = act;
        if (append) g.append = act;
        if (closeA) g.closeA = true;
        if (noClose) g.noClose = true;
        return g;
    };
    const std::vector<Case> cases = {
        {"one button", group(true, false, false, false, false), true},
        {"one button and the close button", group(true, false, false, true, false), false},
        {"two buttons (a close button with them)", group(true, true, false, false, false), false},
        {"two buttons without the close button", group(true, true, false, false, true), true},
        {"three buttons (a close button with them)", group(true, true, true, false, false), false},
        {"three buttons without the close button", group(true, true, true, false, true), true},
        {"a picture only (a tip)", [] { AlertButtonGroup g; g.aid = "A_1060_6"; return g; }(), false},
    };
    for (const Case& c : cases) {
        for (std::uint32_t code : {ExVerticalCenteredPopUpContentManager::KEY_ESCAPE,
                                   ExVerticalCenteredPopUpContentManager::KEY_BACK}) {
            GlobalFunction::popAlert("Notice", "A question.", c.group, true, nullptr);
            auto dialog = shown();
            ASSERT_TRUE(dynamic_cast<PanelPop*>(dialog.get())) << c.what;
            key(code);
            EXPECT_EQ(shown() == dialog, c.staysOnKeys) << c.what << ", key " << code;
            if (c.staysOnKeys) {
                EXPECT_FALSE(GameMapLayer::isPlay) << c.what;
            }
            manager()->close();
        }
    }
    GlobalFunction::popAlert("Notice", "A tip.", std::nullopt, true, nullptr);
    key(ExVerticalCenteredPopUpContentManager::KEY_ESCAPE);
    EXPECT_EQ(shown(), nullptr) << "a tip without buttons";
}

// The retry dialog of a fault has Retry alone, and after a failed retry the way back to the title
// too: an Escape used to close it unanswered, giving up what had failed without a word.
TEST_F(ButtonsOnlyDialogTest, TheRetryDialogStaysUnderTheKeysAndItsRetryStillAnswers) {
    for (const bool wayOut : {false, true}) {
        int retries = 0, gone = 0, out = 0;
        game->popChoice("Notice", "The connection to the server was lost.", "Retry", [&] { ++retries; },
                        wayOut ? "Back to title" : "", [&] { ++out; }, [&] { ++gone; });
        PanelPop* retry = shownPop();
        ASSERT_NE(retry, nullptr);
        key(ExVerticalCenteredPopUpContentManager::KEY_ESCAPE);
        key(ExVerticalCenteredPopUpContentManager::KEY_BACK);
        ASSERT_EQ(shownPop(), retry) << wayOut;
        EXPECT_EQ(gone, 0);
        press(retry->mBtn_ok);
        EXPECT_EQ(retries, 1);
        EXPECT_EQ(out, 0);
        EXPECT_EQ(shown(), nullptr);
        EXPECT_EQ(gone, 1) << "it runs as the dialog leaves, whatever closed it";
    }
}

// Escape on "Do you want to take the tutorial?" closed it unanswered, leaving the tutorial's
// waiting mask over a home screen that took no tap.
TEST_F(ButtonsOnlyDialogTest, TheTutorialQuestionStaysUnderTheKeysAndIsAnsweredLater) {
    GlobalData::s_currentGuide = "A";
    GlobalFunction::popAskGuide();
    PanelPop* question = shownPop();
    ASSERT_NE(question, nullptr);
    key(ExVerticalCenteredPopUpContentManager::KEY_ESCAPE);
    key(ExVerticalCenteredPopUpContentManager::KEY_ESCAPE);
    key(ExVerticalCenteredPopUpContentManager::KEY_BACK);
    ASSERT_EQ(shownPop(), question);
    EXPECT_EQ(calls, std::vector<std::string>{"guideWait"});
    press(question->mBtn_no);
    EXPECT_EQ(calls, (std::vector<std::string>{"guideWait", "finish A-1", "start C1"}));
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(ButtonsOnlyDialogTest, TheTutorialQuestionPushedAsideComesBackWhileTheTutorialWaits) {
    GlobalData::s_currentGuide = "A";
    GlobalFunction::popAskGuide();
    ASSERT_NE(shownPop(), nullptr);
    // Another alert closes the dialog shown to take its place.
    GlobalFunction::popAlert("Notice", "Something else.", std::nullopt, true, nullptr);
    PanelPop* other = shownPop();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->mStr_info.find("Something else.") != std::string::npos);
    ASSERT_EQ(game->mlist.size(), 1u) << "the question waits behind it";
    manager()->close();
    game->openNext();
    PanelPop* again = shownPop();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->answeredByButtonsOnly());
    EXPECT_EQ(calls, (std::vector<std::string>{"guideWait", "guideWait"}));
    press(again->mBtn_ok);
    EXPECT_EQ(calls.back(), "start A2");
    EXPECT_TRUE(game->mlist.empty());
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(ButtonsOnlyDialogTest, SigningOutTakesTheQuestionAwayShownOrWaiting) {
    for (const bool waiting : {false, true}) {
        GlobalData::s_currentGuide = "A";
        if (waiting) GlobalFunction::popAlert("Notice", "Before it.", std::nullopt, true, nullptr);
        auto before = shown();
        if (waiting) GlobalFunction::askGuide(false);
        else GlobalFunction::popAskGuide();
        // Signing out ends the tutorial first, then takes the question away.
        GlobalData::s_currentGuide.clear();
        GlobalFunction::dropAskGuide();
        EXPECT_EQ(shown(), waiting ? before : nullptr) << waiting;
        EXPECT_TRUE(game->mlist.empty()) << waiting << ": not asked again";
        manager()->close();
    }
}

}  // namespace
