// Reward views by award type, their touch actions, award names and the reward pop-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/Scroller.h"

namespace {

using namespace testing_awards;
using engine::display::DisplayObject;

// The picture of a view: `ui` itself, or the first child of the sprite holding it.
DisplayObject* pictureOf(const AwardView& view) {
    // A captioned view wraps its picture in a sprite, with the picture at index 0; without a
    // caption the cast normally fails and `ui` is returned as it is. An empty container or a null
    // `ui` gives null, so callers can compare the result before using it.
    if (auto box = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(view.ui))
        return box->numChildren() ? box->getChildAt(0).get() : nullptr;
    return view.ui.get();
}

// Returns the topmost child, which is where the fragment mark of a soul view lies. The container
// must have at least one child; a `ui` that is no container gives null.
DisplayObject* markOf(const AwardView& view) {
    auto box = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(view.ui);
    return box ? box->getChildAt(box->numChildren() - 1).get() : nullptr;
}

// Sends a one-touch event straight to the target, with no stage or hit test involved. ENDED is the
// default because that is the phase on which the award actions open.
void touch(DisplayObject& target, std::string_view phase = engine::events::TouchPhase::ENDED) {
    auto t = std::make_shared<engine::events::Touch>(0);
    t->setTarget(&target);
    t->setPhase(phase);
    engine::events::TouchEvent e(engine::events::TouchEvent::TOUCH, engine::events::TouchList{t});
    target.dispatchEvent(&e);
}

// A scroller whose scrolling the test switches on and off.
class ScrollingList : public lattice::controls::Scroller {
public:
    using Scroller::completeScroll;
    using Scroller::startScroll;
};

using GetAwardByType = AwardTest;

// The caption puts a space between the amount and a name in an alphabetic script, and none before
// a Chinese name or where the extra text already ends in a space.
TEST_F(GetAwardByType, AmountCaptionSpacing) {
    // The accented row matters because its first letter lies outside ASCII yet still needs the
    // space, so testing for a plain A to Z letter would not be enough. An empty name leaves the
    // bare amount, "5", with no trailing space.
    const struct {
        const char* type;
        int amount;
        std::string info, name, msg;
    } cases[] = {
        {"gold", 3000, "", "Gold", "3000 Gold"},
        {"gold", 3000, "", "\u91d1\u5e63", "3000\u91d1\u5e63"},
        {"gold", 3000, "x ", "Gold", "3000x Gold"},
        {"gold", 3000, " ", "Gold", "3000 Gold"},
        {"gold", 3000, "", "\u00c9clat", "3000 \u00c9clat"},
        {"dn_stone", 4, "", "DN stones", "4 DN stones"},
        {"energy", 10, "", "\u9ad4\u529b", "10\u9ad4\u529b"},
        {"key", 2, "", "Key", "x2 Key"},
        {"gold", 5, "", "", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.name);
        // The four text ids serve the different types in the table. Setting them all for each row
        // lets one loop handle every type and keeps the previous row's name from showing up.
        GlobalLanguageStr::setText("20162", c.name);
        GlobalLanguageStr::setText("25055", c.name);
        GlobalLanguageStr::setText("20164", c.name);
        GlobalLanguageStr::setText("90187", c.name);
        // The extra text goes between amount and name: 3000, "x " and "Gold" give "3000x Gold". A
        // single space as extra text takes the place of the automatic one, so the gap isn't
        // doubled.
        EXPECT_EQ(GlobalFunction::getAwardByType(c.type, c.amount, false, Value::null(), c.info).msg, c.msg);
    }
}

// The multiplication mark's words begin with a space (" x"), for the captions that join it to an
// amount before it; a box or key caption that begins with it does not, so a line that puts it
// after a word ("Aldren got x2 Keys") holds no doubled space.
TEST_F(GetAwardByType, ABoxOrKeyCaptionBeginsWithTheMarkItself) {
    GlobalLanguageStr::setText("20193", " x");
    GlobalLanguageStr::setText("90187", "Keys");
    EXPECT_EQ(GlobalFunction::getAwardByType("key", 2).msg, "x2 Keys");
}

TEST_F(GetAwardByType, AmountTypes) {
    // A count of 1 shows the bare picture, while 2 adds the caption "x2". A negative amount keeps
    // its sign in `num`, switches to the spent text and has no caption; text that is no number
    // counts as 0. Type names are case-sensitive: "Coin" matches nothing and gives an empty view
    // with no picture.
    const struct {
        const char* type;
        Value value;
        std::string info;
        std::string msg;
        int num, vType;
        std::string baseName;
        int width;            // 0: no picture
        std::string caption;  // "": no caption, `ui` is the picture itself
    } cases[] = {
        {"coin", 1, "", "1 Coins", 1, 1, "Coins", 80, ""},
        {"coin", 2, "", "2 Coins", 2, 1, "Coins", 80, "x2"},
        {"coin", -5, "", "coins spent", -5, 1, "Coins", 80, ""},
        {"coin", "abc", "", "0 Coins", 0, 1, "Coins", 80, ""},
        {"gold", 123456, "", "12w Gold", 123456, 0, "Gold", 80, "x12w"},
        {"coin", 123456, "", "12w Coins", 123456, 1, "Coins", 80, "x123456"},
        {"energy", 10, "x", "10 Energy", 10, 1, "Energy", 80, "x10"},
        {"box", 3, "x", "x3 Box", 3, 0, "Box", 80, "x3"},
        {"vip_title", 1, "", "VIP title", 1, 0, "", 80, ""},
        {"Coin", 4, "", "", 0, 0, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value.toString());
        const AwardView view = GlobalFunction::getAwardByType(c.type, c.value, false, Value::null(), c.info);
        EXPECT_EQ(view.type, c.type);
        // Large amounts are shortened to whole ten thousands in the message: 123456 / 10000 is
        // 12.3, shown as "12w". `num` keeps the full 123456.
        EXPECT_EQ(view.msg, c.msg);
        EXPECT_EQ(view.num, c.num);
        EXPECT_EQ(view.vType, c.vType);
        EXPECT_EQ(view.baseName, c.baseName);
        EXPECT_EQ(view.width, c.width);
        EXPECT_EQ(view.height, c.width ? 60 : 0);
        if (c.caption.empty()) {
            EXPECT_EQ(view.text, nullptr);
            // If the picture were wrapped in a sprite, pictureOf would return its child and the
            // comparison would fail. For a type with no picture both sides are null.
            EXPECT_EQ(view.ui.get(), c.width ? pictureOf(view) : nullptr);
        } else {
            ASSERT_NE(view.text, nullptr);
            // Gold's caption is shortened like its message, "x12w", whereas coins spell the amount
            // out, "x123456".
            EXPECT_EQ(view.text->text(), c.caption);
            EXPECT_TRUE(view.text->visible());
            // The caption's middle sits on the picture's lower edge: 60 less half the caption's
            // own height.
            EXPECT_DOUBLE_EQ(view.text->y(), 60 - view.text->height() / 2);
        }
    }
}

TEST_F(GetAwardByType, HeroMaps) {
    // Five heroes: three listed, then the "more" text; the count totals the three; the third decides
    // the rank; the first is pictured.
    Value five = Value::newObject({{"A_1001_5", 1}, {"A_1002_3", 2}, {"A_1003_4", 1}, {"A_1004_2", 1}, {"A_1005_6", 1}});
    AwardView view = GlobalFunction::getAwardByType("avatar", five);
    // The number before each name is the last part of the id, so A_1001_5 reads "5*Ash". A count
    // above 1 follows in brackets, and a count of 1 is left out.
    EXPECT_EQ(view.msg, "5*Ash,3*Bo(2),4*Cy,and more");
    // 1 + 2 + 1 from the three listed heroes; the two behind "and more" add nothing, though the
    // map holds six in all.
    EXPECT_EQ(view.num, 4);
    EXPECT_EQ(view.vType, 1);
    EXPECT_EQ(view.baseName, "Ash");
    EXPECT_EQ(view.width, 100);
    ASSERT_NE(view.text, nullptr);
    EXPECT_EQ(view.text->text(), "x4");
    EXPECT_DOUBLE_EQ(view.text->y(), 120 - view.text->height() / 2 - 10) << "10 higher on hero cards";
    // Each listed hero is built and cleared before the next one is built, so no two are held at
    // once. The fourth and fifth are never built.
    EXPECT_EQ(heroes->log, (Log{"build A_1001_5", "clear A_1001_5", "build A_1002_3", "clear A_1002_3",
                                "build A_1003_4", "clear A_1003_4"}));

    view = GlobalFunction::getAwardByType("avatar", Value::newObject({{"A_1002_3", 3}}));
    EXPECT_EQ(view.msg, "3*Bo(3)");
    EXPECT_EQ(view.num, 3);
    ASSERT_NE(view.text, nullptr);
    EXPECT_EQ(view.text->text(), "x3");

    // A bare template id stands for one hero of that kind: it counts as 1 and so gets no caption.
    view = GlobalFunction::getAwardByType("avatar", "A_1001_5");
    EXPECT_EQ(view.msg, "5*Ash");
    EXPECT_EQ(view.num, 1);
    EXPECT_EQ(view.text, nullptr);

    // Neither a map nor a template id: nothing listed, no picture.
    for (const Value& v : {Value("A1001"), Value::null(), Value(7)}) {
        // "A1001" lacks the underscore-separated parts of an id such as A_1001_5, so it is treated
        // like null or a plain number.
        view = GlobalFunction::getAwardByType("avatar", v);
        EXPECT_EQ(view.msg, "");
        EXPECT_EQ(view.num, 0);
        EXPECT_EQ(view.ui, nullptr);
    }
}

TEST_F(GetAwardByType, EquipmentMapCountsTheLastEntry) {
    const AwardView view = GlobalFunction::getAwardByType("equip", Value::newObject({{"E_1001_3", 2}, {"E_2002_5", 1}}));
    EXPECT_EQ(view.msg, "Sword(2),Axe");
    // Not the sum, which would be 3: each entry overwrites the count, leaving the 1 of E_2002_5.
    // The name and the picture come from the first entry instead.
    EXPECT_EQ(view.num, 1);
    EXPECT_EQ(view.vType, 2);
    EXPECT_EQ(view.baseName, "Sword");
    EXPECT_EQ(view.width, 64) << "the first item is pictured";
    EXPECT_EQ(view.text, nullptr);

    const AwardView one = GlobalFunction::getAwardByType("equip", "E_2002_5");
    EXPECT_EQ(one.msg, "Axe");
    EXPECT_EQ(one.width, 66);
    // An item given as a bare id gets a picture but no touch action; the map form does get one, as
    // the touch tests below show.
    EXPECT_FALSE(one.ui->hasEventListener(engine::events::TouchEvent::TOUCH));
}

TEST_F(GetAwardByType, Dust) {
    // The index is the kind of dust and the value its count, with zeros skipped: 5 at index 1 is
    // Blue, 2 at index 3 is Gold. Count, name and picture are those of the last kind present.
    AwardView view = GlobalFunction::getAwardByType("dust", Value::newArray({0, 5, 0, 2}));
    EXPECT_EQ(view.msg, "5 Blue 2 Gold") << "each count set apart from its name, nothing after the last";
    EXPECT_EQ(view.num, 2);
    EXPECT_EQ(view.baseName, "Gold");
    EXPECT_EQ(view.vType, 2);
    EXPECT_EQ(view.width, 72) << "picture 0015";

    // The second accepted shape names a single kind and its count, here the same as the array {0,
    // 7}. showReward2 uses it to give each kind its own pop-up.
    view = GlobalFunction::getAwardByType("dust", Value::newObject({{"indexID_s", 1}, {"numberIndex", 7}}));
    EXPECT_EQ(view.msg, "7 Blue");
    EXPECT_EQ(view.num, 7);
    EXPECT_EQ(view.vType, 1);
    EXPECT_EQ(view.width, 70) << "picture 0013";

    view = GlobalFunction::getAwardByType("dust", Value::null());
    EXPECT_EQ(view.msg, "");
    EXPECT_EQ(view.ui, nullptr);
}

TEST_F(GetAwardByType, HeroSoulsCarryTheFragmentMark) {
    AwardView view = GlobalFunction::getAwardByType("avatar_soul", Value::newObject({{"A_1002_3", 3}}));
    EXPECT_EQ(view.msg, "3*Bo soul");
    EXPECT_EQ(view.baseName, "Bo soul");
    EXPECT_EQ(view.num, 3);
    ASSERT_NE(view.text, nullptr);
    EXPECT_DOUBLE_EQ(view.text->y(), 120 - view.text->height() / 2 - 10);
    EXPECT_EQ(pictureOf(view)->name(), "avatar_soul");
    DisplayObject* mark = markOf(view);
    // At the sprite's width (the caption from -5 to the card's 100) less the mark's 20.
    EXPECT_DOUBLE_EQ(mark->x(), 105 - 20);
    EXPECT_DOUBLE_EQ(mark->y(), -10);
    // The mark overlaps the hero card, so it must not take touches itself; they belong to the
    // card, which opens the details.
    EXPECT_FALSE(mark->touchable());

    view = GlobalFunction::getAwardByType("avatar_soul", Value::newObject({{"A_1002_3", 1}}));
    EXPECT_EQ(view.text, nullptr);
    mark = markOf(view);
    // Without a caption the mark is placed from the card alone: half of 100, less the mark's 20,
    // plus 46 gives 76, against 85 beside a caption.
    EXPECT_DOUBLE_EQ(mark->x(), 100 / 2 - 20 + 46);
    EXPECT_DOUBLE_EQ(mark->y(), -10);
}

TEST_F(GetAwardByType, ScaleAndHiddenCount) {
    AwardView view = GlobalFunction::getAwardByType("coin", 2, false, Value::null(), "", true, 0.8);
    // Width and height report the unscaled picture, 80 by 60, even at scale 0.8. The caption
    // however is placed from the scaled height, 60 * 0.8 = 48.
    EXPECT_EQ(view.width, 80);
    EXPECT_EQ(view.height, 60);
    EXPECT_DOUBLE_EQ(pictureOf(view)->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(pictureOf(view)->scaleY(), 0.8);
    EXPECT_DOUBLE_EQ(view.text->y(), 48 - view.text->height() / 2) << "placed from the scaled picture";

    view = GlobalFunction::getAwardByType("coin", 4, false, Value::null(), "", false);
    // Switching the count off only hides the caption. The field still exists, so a caller can rely
    // on `text` for any count that would have one.
    ASSERT_NE(view.text, nullptr);
    EXPECT_FALSE(view.text->visible());
}

TEST_F(GetAwardByType, VipTitleHasNoTouchAction) {
    const AwardView view = GlobalFunction::getAwardByType("vip_title", 1);
    ASSERT_NE(view.ui, nullptr);
    EXPECT_FALSE(view.ui->hasEventListener(engine::events::TouchEvent::TOUCH));
    EXPECT_EQ(view.baseName, "");
}

TEST_F(GetAwardByType, GiftRefreshesTheStatusBarAndRecountsHeroes) {
    for (const char* type : {"coin", "gold", "score", "energy", "mark"}) {
        const AwardView view = GlobalFunction::getAwardByType(type, 3, true);
        // With the gift flag set the call applies the award's side effects and builds no picture
        // for these types.
        EXPECT_EQ(view.ui, nullptr) << type;
    }
    // Five types went in but four entries come out: "mark" refreshes nothing. Energy is refreshed
    // with null and undefined where the others pass 0 and a number.
    EXPECT_EQ(log, (Log{"coin 0 @5", "gold 0 @7", "score 0 @9", "energy null @undefined"}));

    // The heroes are in the record already; the count follows the table, whatever it said before.
    GlobalData::s_mUserData.set("avatars", Value::newObject({{"A_1002_3|1", Value::newObject()},
                                                              {"A_1002_3|2", Value::newObject()}}));
    GlobalData::s_mUserData_avatarNum = 40;
    GlobalFunction::getAwardByType("avatar", Value::newObject({{"A_1002_3", 2}}), true);
    // The count is taken from the two entries in the table. Adding the award to the old value
    // would give 42.
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);

    // Without a status bar nothing is refreshed and nothing fails.
    GlobalData::s_mGameClassObject.reset();
    log.clear();
    GlobalFunction::getAwardByType("coin", 3, true);
    EXPECT_TRUE(log.empty());
}

using AwardTouch = AwardTest;

TEST_F(AwardTouch, TipsWaitForTheListToStopExceptExperience) {
    auto list = std::make_shared<ScrollingList>();
    // The list goes in as the last argument, and the touch action asks it at the moment of the
    // touch whether it is scrolling. Both awards share one list, so the same scroll state is put
    // to each.
    const AwardView coin = GlobalFunction::getAwardByType("coin", 1, false, Value::null(), "", true, -1, list);
    const AwardView exp = GlobalFunction::getAwardByType("exp", 1, false, Value::null(), "", true, -1, list);
    list->startScroll();
    ASSERT_TRUE(list->isScrolling());
    touch(*coin.ui);
    EXPECT_TRUE(log.empty());
    touch(*exp.ui);
    // Must be a fatal check, since the next line indexes the log and would read past the end if no
    // tip had opened.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("About exp"), std::string::npos) << log[0];
    list->completeScroll();
    // The list has stopped by now, so the phase is the only thing left that can hold the tip back.
    touch(*coin.ui, engine::events::TouchPhase::BEGAN);
    EXPECT_EQ(log.size(), 1u) << "only an ended touch opens it";
    touch(*coin.ui);
    ASSERT_EQ(log.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(log[1].rfind("tip ", 0), 0u);
    EXPECT_NE(log[1].find("About coins"), std::string::npos) << log[1];
}

TEST_F(AwardTouch, HeroesSoulsAndItemsOpenTheirDetails) {
    const AwardView map = GlobalFunction::getAwardByType("avatar", Value::newObject({{"A_1001_5", 1}, {"A_1002_3", 2}}));
    // The two counts add up to 3, so this view has a caption and its `ui` is the surrounding
    // sprite. The touch has to go to the picture inside, which opens the first hero of the map.
    touch(*pictureOf(map));
    const AwardView soul = GlobalFunction::getAwardByType("avatar_soul", Value::newObject({{"A_1002_3", 1}}));
    touch(*pictureOf(soul));
    const AwardView single = GlobalFunction::getAwardByType("avatar", "A_1003_4");
    touch(*single.ui);
    const AwardView itemSoul = GlobalFunction::getAwardByType("equip_soul", Value::newObject({{"E_1001_3", 1}}));
    touch(*pictureOf(itemSoul));
    const AwardView items = GlobalFunction::getAwardByType("equip", Value::newObject({{"E_2002_5", 1}}));
    touch(*items.ui);
    // The map forms pass an isSoul flag along with the id, while a hero given as a bare id passes
    // the id alone. Heroes and equipment go to different panels.
    EXPECT_EQ(log, (Log{"hero id=A_1001_5,isSoul=false", "hero id=A_1002_3,isSoul=true", "hero id=A_1003_4",
                        "screen panelequipattrs 010 id=E_1001_3,isSoul=true",
                        "screen panelequipattrs 010 id=E_2002_5,isSoul=false"}));
}

TEST_F(AwardTouch, FragmentAndVipLevel) {
    std::vector<std::string> pictures;
    // Both picture hooks write to the local vector by reference, so they may be called only while
    // this test body is running.
    AwardHooks::get().fragmentPicture = [&](const std::string& id, int piece) {
        pictures.push_back(id + "#" + std::to_string(piece));
        return std::make_shared<engine::display::Image>(engine::textures::Texture::fromColor(50, 50, 0xFF000000));
    };
    AwardHooks::get().vipShown = [] { return true; };
    AwardHooks::get().vipImage = [&](int lv, const std::string& uid) {
        pictures.push_back("vip " + std::to_string(lv) + " " + uid);
        return std::make_shared<engine::display::Image>(engine::textures::Texture::fromColor(40, 20, 0xFF000000));
    };
    // The array marks pieces by position. The hook is asked for piece 2, the index of the first 1,
    // and `num` is 1 although two positions are set.
    const AwardView fragment =
        GlobalFunction::getAwardByType("fragment", Value::newObject({{"E_1001_3", Value::newArray({0, 0, 1, 1})}}));
    EXPECT_EQ(fragment.msg, "Fragment");
    EXPECT_EQ(fragment.num, 1);
    EXPECT_EQ(fragment.width, 50);
    touch(*fragment.ui);
    const AwardView vip = GlobalFunction::getAwardByType("_$vip$_", "3");
    EXPECT_EQ(vip.msg, "VIP 3");
    // The level, given as text, goes into the message and to the picture hook as the number 3, but
    // it is not an amount, so `num` stays 0.
    EXPECT_EQ(vip.num, 0);
    touch(*vip.ui);
    EXPECT_EQ(pictures, (Log{"E_1001_3#2", "vip 3 1"}));
    // Touching the fragment hands the whole piece array on to the info screen, not just the piece
    // pictured. The VIP picture opens a tip with no text.
    EXPECT_EQ(log, (Log{"screen center_pvp_chip_info 010 id=E_1001_3,fragmentType=fragment,data_base=0,0,1,1",
                        "tip "}));
    // With the gift flag the fragment makes no picture.
    EXPECT_EQ(GlobalFunction::getAwardByType("fragment", Value::newObject({{"E_1001_3", Value::newArray({1})}}), true).ui,
              nullptr);
}

TEST(AwardNames, CheckAwardName) {
    GlobalLanguageStr::setText("20149", "Coins");
    GlobalLanguageStr::setText("20162", "Gold");
    // @0 takes the last part of the hero id and @1 the configured name, so A_9001_5 with "Zed"
    // becomes "5*Zed".
    GlobalLanguageStr::setText("20205", "@0*@1");
    GlobalData::s_mConfig_avatar = Value::newObject({{"A_9001_5", Value::newObject({{"name", "Zed"}})},
                                                     {"A_9002_4", Value::newObject({{"name", ""}})}});
    // Here the name comes before the amount, the reverse of the award views. With several awards
    // the last one wins, so coin and gold give "Gold 2". A type without a name here, a hero with
    // an empty name, one missing from the configuration and an empty award all give an empty
    // string.
    const struct {
        Value award;
        std::string name;
    } cases[] = {
        {Value::newObject({{"coin", 100}}), "Coins 100"},
        {Value::newObject({{"avatar", Value::newObject({{"A_9001_5", 1}})}}), " 5*Zed"},
        {Value::newObject({{"box", 3}}), ""},
        {Value::newObject({{"coin", 1}, {"gold", 2}}), "Gold 2"},
        {Value::newObject({{"avatar", Value::newObject({{"A_9002_4", 1}})}}), ""},
        {Value::newObject({{"avatar", Value::newObject({{"A_7777_3", 1}})}}), ""},
        {Value::newObject(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalFunction::check_awardNmae(c.award), c.name) << c.name;
    // This test has no fixture, so it must clear the texts and configuration itself. The checks
    // above are non-fatal, which means these two lines are reached even after a mismatch.
    GlobalLanguageStr::resetForTests();
    GlobalData::resetForTests();
}

using ShowReward = AwardTest;

TEST_F(ShowReward, OnePopUpPerHeroKindAndType) {
    GlobalFunction::showReward2(Value::newObject({{"info", "Mail"}, {"icon", "ic"}}),
                                Value::newObject({{"avatar", Value::newObject({{"A_1001_5", 1}, {"A_1002_3", 1}})},
                                                  {"coin", 50}}));
    GlobalFunction::showReward2(Value::newObject({{"info", "Gifts"}}),
                                Value::newObject({{"dust", Value::newArray({0, 3, 0, 5})}, {"culture_book", 3}}));
    // The last field is the icon: a hero pop-up shows the hero's own id, other types use the
    // notice's icon, and null stands where the notice has none. Dust is split by kind, so {0, 3,
    // 0, 5} makes two pop-ups.
    EXPECT_EQ(log, (Log{"award avatar | Mail\nYou got 5*Ash | A_1001_5=1 | - | A_1001_5",
                        "award avatar | Mail\nYou got 3*Bo | A_1002_3=1 | - | A_1002_3",
                        "award coin | Mail\nYou got 50 Coins | 50 | - | ic",
                        "award dust | Gifts\nYou got 3 Blue | indexID_s=1,numberIndex=3 | - | null",
                        "award dust | Gifts\nYou got 5 Gold | indexID_s=3,numberIndex=5 | - | null",
                        "award culture_book | Gifts\nYou got 3 | 3 | - | null"}));
}

TEST_F(ShowReward, AListShowsNoticeAfterNoticeThenPlaysTheSoundOnce) {
    // Starts from an empty table of loaded sounds, so the length checked at the end counts this
    // list's sounds alone.
    com::pelvan::sound::SoundManager::resetForTests();
    GlobalFunction::showReward(Value::newArray(
        {Value::newObject({{"info", "A"}, {"rewards_dict", Value::newObject({{"gold", 1}, {"coin", 2}})}}),
         Value::newObject({{"info", "B"}}),
         Value::newObject({{"info", "C"}, {"rewards_dict", Value::newObject({{"dust", Value::newArray({0, 0})}, {"score", 3}})}})}));
    // Notice B has no rewards and the dust in C is all zeros, so neither shows anything. That
    // leaves gold and coin from A and score from C.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].substr(0, 12), "award gold |");
    EXPECT_EQ(log[1].substr(0, 12), "award coin |");
    EXPECT_EQ(log[2].substr(0, 13), "award score |");
    EXPECT_TRUE(com::pelvan::sound::SoundManager::m_loaded.has("skill2"));
    EXPECT_EQ(com::pelvan::sound::SoundManager::m_loaded.length(), 1u);
    com::pelvan::sound::SoundManager::resetForTests();
}

}  // namespace
