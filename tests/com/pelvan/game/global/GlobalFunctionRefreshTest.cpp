// Player-record updates with their status-bar refreshes, the refreshers, and the rating prompt
// after a level-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace {

using namespace testing_awards;

// Gives the base award fixture a device store as well, because the rating test keeps an answer
// through GlobalLocalStore. The log compared in these tests holds one text per refresh; where a
// part follows "@", it is the record's value at the moment of that refresh.
class RecordUpdate : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        // The directory object is a member, so it already exists when SetUp runs and its path can
        // be used here.
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
    }
    testing_store::TestStoreDir dir;
};

// The whole change set is written first, then each written figure is shown (twice for both VIP
// keys), so every refresh shows the final record.
TEST_F(RecordUpdate, EachWrittenFigureIsShownFromTheUpdatedRecord) {
    // One hero is present from the start, so that the change set below can name both a known and a
    // new one.
    GlobalData::s_mUserData = Value::newObject({{"coin", 100},
                                                {"vip_lv", 1},
                                                {"vip_exp", 10},
                                                {"avatars", Value::newObject({{"A_1|1", 1}})},
                                                {"my_equips", Value::newObject()},
                                                {"attrs", Value::newObject()}});
    // The record was assigned directly, so the separate hero count has to be brought in line with
    // it; it starts at 1 here.
    GlobalData::s_recountAvatars();
    // VIP level and experience both change so that the order shows: refreshing right after the
    // level was written would log "vip @2/10" first instead of "vip @2/40" twice. Coin 0 is a real
    // figure and is shown, while "mark" has no refresh.
    GlobalFunction::update_UserData(Value::newObject(
        {{"new_avatars", Value::newObject({{"A_1|1", Value::newObject({{"lv", 2}})}, {"A_2|2", Value::newObject({{"lv", 3}})}})},
         {"new_equips", Value::newObject({{"e9", Value::newObject({{"eid", "E_1001_3"}})}})},
         {"coin", 0},
         {"mark", 4},
         {"vip_lv", 2},
         {"vip_exp", 40},
         {"energy", "2026-12-18"},
         {"fragment_energy", 77}}));
    // An energy time stamp as text is no date: it is skipped, and so is its refresh.
    EXPECT_EQ(log, (Log{"coin 0 @0", "vip @2/40", "vip @2/40", "fragment_energy 77"}));
    const Value& user = GlobalData::s_userData();
    // A_1|1 is overwritten and A_2|2 added, giving two entries.
    EXPECT_EQ(user["avatars"].length(), 2u);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2) << "a hero already there is not counted twice";
    EXPECT_EQ(user["my_equips"]["e9"]["eid"].toString(), "E_1001_3");
    // New equipment is merged into "my_equips"; no second table appears beside it.
    EXPECT_FALSE(user.has("equips"));

    // The whole table replaced: the count follows it.
    log.clear();
    // Unlike "new_avatars", which merges, "avatars" drops the two earlier heroes and leaves A_5|5
    // alone. A null gold counts as not written.
    GlobalFunction::update_UserData(
        Value::newObject({{"avatars", Value::newObject({{"A_5|5", Value::newObject({{"lv", 1}})}})}, {"gold", Value::null()}}));
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 1);
    EXPECT_TRUE(log.empty()) << "no figure written, none refreshed";

    // Without a status bar the record is still written.
    GlobalData::s_mGameClassObject.reset();
    GlobalFunction::update_UserData(Value::newObject({{"coin", 9}}));
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 9);
}

TEST_F(RecordUpdate, Refreshers) {
    // Coin, gold, VIP and energy are left out on purpose: their refreshers must cope with a
    // missing figure, hence "undefined" after the "@". The fragment figure is read from attrs, and
    // level and experience are passed on as the texts they are.
    GlobalData::s_mUserData = Value::newObject(
        {{"lv", "12"}, {"exp", "30.5"}, {"attrs", Value::newObject({{"fragment_energy", 55}})}});
    GlobalFunction::updateCoin();
    GlobalFunction::updateGlod();
    GlobalFunction::updateVip();
    GlobalFunction::updateEn();
    GlobalFunction::updateFragmentEn();
    GlobalFunction::updateExp();
    EXPECT_EQ(log, (Log{"coin 0 @undefined", "gold 0 @undefined", "vip @undefined/undefined",
                        "energy null @undefined", "fragment_energy 55", "exp 12 30.5"}));
}

TEST_F(RecordUpdate, RatingPromptAtMultiplesOfTheStepUntilTakenOrAnswered) {
    // The step is the first element of "pf_comment_lv". With step 5, levels 5 and 10 prompt, 4
    // does not, and 0 is refused although it divides evenly. A gift of 1 counts as taken like
    // true, and a step that is 0 or missing turns the prompt off.
    const struct {
        Value step;      // "pf_comment_lv"
        Value level;
        Value gift;      // attrs.comment_gift
        bool prompt;
    } cases[] = {
        {Value::newArray({5}), 4, Value(), false},
        {Value::newArray({5}), 5, Value(), true},
        {Value::newArray({5}), 10, Value(), true},
        {Value::newArray({5}), "10", Value(), true},
        {Value::newArray({5}), 0, Value(), false},
        {Value::newArray({5}), 10, true, false},
        {Value::newArray({5}), 10, 1, false},
        {Value::newArray({5}), 10, false, true},
        {Value::newArray({0}), 10, Value(), false},
        {Value::newArray({}), 10, Value(), false},
        {Value(), 10, Value(), false},
        {Value(""), 10, Value(), false},
    };
    for (const auto& c : cases) {
        log.clear();
        GlobalData::s_mConfig_simple = Value::newObject({{"pf_comment_lv", c.step}});
        GlobalData::s_mUserData = Value::newObject({{"lv", c.level}, {"attrs", Value::newObject({{"comment_gift", c.gift}})}});
        GlobalFunction::levelup();
        EXPECT_EQ(log, c.prompt ? Log{"rating"} : Log{})
            << c.step.toString() << " at " << c.level.toString() << " gift " << c.gift.toString();
    }
    // An answer stored on the device: never again.
    com::pelvan::game::global::GlobalLocalStore::setIOSComment("no");
    // The same step and level prompted in the table, so only the stored answer can explain the
    // silence. This part has to come last, since the answer would also mute the rows above.
    log.clear();
    GlobalData::s_mConfig_simple = Value::newObject({{"pf_comment_lv", Value::newArray({5})}});
    GlobalData::s_mUserData = Value::newObject({{"lv", 5}});
    GlobalFunction::levelup();
    EXPECT_TRUE(log.empty());
}

}  // namespace
