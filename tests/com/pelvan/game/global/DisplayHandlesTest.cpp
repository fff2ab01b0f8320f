// The rules' display handles: the award rows' pictures come from the installed handles (the hero's
// template id and the fragment's piece as asked), an award slot filled by a test or feature comes
// first, and without handles there is no picture and no dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/DisplayHandles.h"
#include "engine/display/Sprite.h"

namespace {

using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::global::DisplayHandles;
using engine::display::Sprite;

// Answers each kind of request with one fixed sprite, so comparing pointers shows which method
// served a call, while the log shows the arguments it was given.
struct RecordingHandles : DisplayHandles {
    std::shared_ptr<Sprite> card = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> piece = std::make_shared<Sprite>();
    std::vector<std::string> asked;
    Picture heroCard(const std::string& id) override {
        asked.push_back("card " + id);
        return card;
    }
    Picture fragmentPicture(const std::string& id, int index) override {
        asked.push_back("piece " + id + " " + std::to_string(index));
        return piece;
    }
};

class DisplayHandlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Slots are emptied before the handles go in, because a slot left filled would answer
        // first and the handles would never be asked.
        AwardHooks::resetForTests();
        DisplayHandles::install(&handles);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is taken out before the
        // fixture is destroyed.
        DisplayHandles::install(nullptr);
        AwardHooks::resetForTests();
    }
    RecordingHandles handles;
};

TEST_F(DisplayHandlesTest, TheAwardPicturesComeFromTheInstalledHandles) {
    EXPECT_EQ(AwardHooks::makeHeroCard("A_1001_3"), handles.card);
    EXPECT_EQ(AwardHooks::makeFragmentPicture("E_2001", 3), handles.piece);
    EXPECT_EQ(AwardHooks::fragmentPictureOf("E_2002", 0), handles.piece);
    // Comparing the whole log also checks the order and that each call asked exactly once; index 0
    // arrives as 0.
    EXPECT_EQ(handles.asked, (std::vector<std::string>{"card A_1001_3", "piece E_2001 3", "piece E_2002 0"}));
}

TEST_F(DisplayHandlesTest, AFilledAwardSlotComesBeforeTheHandles) {
    const auto own = std::make_shared<Sprite>();
    // The lambda holds its own shared pointer, so the sprite lives as long as the slot does.
    AwardHooks::get().heroCard = [own](const std::string&) { return own; };
    AwardHooks::get().fragmentPicture = [own](const std::string&, int) { return own; };
    EXPECT_EQ(AwardHooks::makeHeroCard("A_1001_3"), own);
    EXPECT_EQ(AwardHooks::makeFragmentPicture("E_2001", 3), own);
    EXPECT_TRUE(handles.asked.empty());
}

TEST_F(DisplayHandlesTest, TheBareHandlesGiveNoPictureAndNoDialog) {
    DisplayHandles::install(nullptr);
    EXPECT_FALSE(DisplayHandles::installed());
    EXPECT_EQ(AwardHooks::makeHeroCard("A_1001_3"), nullptr);
    EXPECT_EQ(AwardHooks::makeFragmentPicture("E_2001", 3), nullptr);
    // get() can still be called with nothing installed, and dropping a null dialog must simply
    // return.
    EXPECT_EQ(DisplayHandles::get().lastPopUp(), nullptr);
    DisplayHandles::get().dropPopUp(nullptr);
    // The fixture's object still exists here; its empty log shows that uninstalling cut it off.
    EXPECT_TRUE(handles.asked.empty());
}

}  // namespace
