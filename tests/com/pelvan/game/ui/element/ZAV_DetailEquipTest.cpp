// The equipment card over a small equipment table: which base and extra attribute lines it shows
// (at most two of each, positive values only), their colours by halo level, the other points, a
// skill book's content, the soul icon's hint, the empty card after removal, and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ZAV_DetailEquip.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/HeadlessHost.h"
#include "platform/utils/ManualClock.h"

namespace {

using com::pelvan::game::module::equip::Equip;
using com::pelvan::game::ui::element::ZAV_DetailEquip;
using com::pelvan::game::ui::element::ZAV_TextField;
using platform::Value;
using screentest::GlobalData;

// One attribute line as the panel holds it; x and y are in the panel's own coordinates, so the
// holder's scale does not enter into them.
struct Line {
    std::string text;
    double x, y;
    std::uint32_t color;
};

// A template: [hp, attack, physical and magic defence, speed, range, the two extra attributes, the
// book's skill, the book's factor].
Value equipDef(const char* id, const char* name, Value pl) {
    // All templates share the one picture id; pl is taken by value and moved in, since the caller
    // always passes a temporary.
    return Value::newObject({{"id", id}, {"name", name}, {"res", "E_1001"}, {"pl", std::move(pl)}});
}
// a1 and a2 use the same words as the keys of new_4attrs ("hit", "flee", "crit", "tough") and
// choose which two of them get a line. The factor at the end is always 0 here.
Value pl(double hp, double ap, double ph, double ma, int speed, int range, const char* a1, const char* a2,
         const char* skill = "") {
    return Value::newArray({hp, ap, ph, ma, speed, range, a1, a2, skill, 0});
}

// Sets up the global tables, the scene and an alert recorder for every test. A test then calls
// owned() before it builds a card, so that the card finds its user data in place.
struct EquipCard : screentest::ScreenFixture {
    std::shared_ptr<engine::display::Sprite> holder = std::make_shared<engine::display::Sprite>();
    std::vector<std::string> alerts;

    EquipCard() {
        // Must come first: the lines below take the scenario's simple table, change three entries
        // and store it again, which leaves the other entries as the scenario set them.
        useScenarioConfiguration();
        Value simple = GlobalData::s_mConfig_simple;
        // No level growth, 2 points per level and star, 10 more potential per star, no halo growth: the
        // values stand as given.
        simple.set("equip_config", Value::newArray({100, 0, 2, 10}));
        simple.set("equipwash", Value::newArray({100, 2, 0, 0, 0, 5}));
        // Soul prices indexed by star: Iron Blade (E_1001_2, two stars) costs entry 2, which is
        // 10. The soul icon test counts on this number.
        simple.set("soul_exchange", Value::newObject({{"equip", Value::newArray({0, 5, 10, 20})}}));
        GlobalData::s_mConfig_simple = simple;
        // Replaces the whole equipment table, so these three templates are the only ones a card
        // can find.
        GlobalData::s_mConfig_equip = Value::newObject({
            {"E_1001_2", equipDef("E_1001_2", "Iron Blade", pl(0, 120, 40, 0, 10, 0, "hit", "crit"))},
            {"E_3001_2", equipDef("E_3001_2", "Oak Mail", pl(300, 0, 0, 0, 0, 0, "flee", "tough"))},
            {"E_6001_1", equipDef("E_6001_1", "Book of Flames", pl(0, 0, 0, 0, 0, 0, "", "", "S_1001"))},
        });
        // The managers are emptied once the tables are in place, so that nothing they keep from an
        // earlier test reaches this one.
        com::pelvan::game::command::equip::EquipManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        // At half scale a 640 wide layout fits the 320 wide backdrop. Positions read from a card's
        // children stay unscaled; only bounds taken against the root are halved.
        holder->setScaleX(0.5);
        holder->setScaleY(0.5);
        holder->setX(16);
        holder->setY(60);
        // Added before the holder so that it is drawn behind the card.
        gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36));
        gpu.root().addChild(holder);
        gpu.engine->start();  // takes touches
        // Records the text of each alert instead of opening a dialog; the null result means there
        // is no display object to show.
        com::pelvan::game::global::GlobalFunction::s_alertFactory =
            [this](const std::string&, const std::string& info, auto) -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back(info);
            return nullptr;
        };
    }
    // The alert factory is global and its lambda captures this fixture, so it has to be dropped
    // before the fixture's members go away.
    ~EquipCard() override {
        com::pelvan::game::global::GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::game::command::equip::EquipManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
    }

    // Replaces the user data as a whole. Items are keyed by the owned item's id ("e1") and name
    // their template in eid, while souls are counted per template id.
    static void owned(Value items, Value souls = Value::newObject()) {
        GlobalData::s_userData(Value::newObject({{"my_equips", std::move(items)}, {"equip_soul", std::move(souls)}}));
    }
    // The holder keeps its own reference, so letting go of the returned pointer does not take the
    // card off the stage. Tests that build several cards remove each one before the next.
    std::shared_ptr<ZAV_DetailEquip> card(const Value& data) {
        auto c = std::make_shared<ZAV_DetailEquip>(data);
        holder->addChild(c);
        return c;
    }
    // The attribute lines on the panel (its plain text children), in order.
    static std::vector<Line> lines(const ZAV_DetailEquip& c) {
        // Needs a panel: _bg is null once a card has been removed, so this is for cards on the
        // stage only.
        std::vector<Line> out;
        for (int i = 0; i < c._bg->numChildren(); ++i)
            if (auto* t = dynamic_cast<engine::text::TextField*>(c._bg->getChildAt(i).get()))
                out.push_back({t->text(), t->x(), t->y(), t->color()});
        return out;
    }
    // The texts of the labels (ZAV_TextField) on the card and on its panel.
    static std::vector<std::string> labels(const ZAV_DetailEquip& c) {
        std::vector<std::string> out;
        // Looks at direct children only, the card's first and then the panel's. Text nested
        // deeper, such as a button's caption, is not found. The casts give both list entries one
        // type.
        for (const engine::display::DisplayObjectContainer* box : {static_cast<const engine::display::DisplayObjectContainer*>(&c),
                                                                   static_cast<const engine::display::DisplayObjectContainer*>(c._bg.get())})
            for (int i = 0; i < box->numChildren(); ++i)
                if (auto* t = dynamic_cast<ZAV_TextField*>(box->getChildAt(i).get())) out.push_back(t->text());
        return out;
    }
    // The bounds are taken against the root because the injected mouse positions are in its space.
    // Press and release each get a step, so the engine sees them in two separate frames.
    void tapOn(engine::display::DisplayObject& object) {
        const auto b = object.getBounds(&gpu.root());
        gpu.host.injectMouseDown(b.x + b.width / 2, b.y + b.height / 2);
        step();
        gpu.host.injectMouseUp(b.x + b.width / 2, b.y + b.height / 2);
        step();
    }
    // One frame of 16 ms: the clock moves first, then the waiting input is handed out, then the
    // engine advances by the same time.
    void step() {
        gpu.host.manualClock().advance(16);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(0.016);
    }
};

TEST_F(EquipCard, TwoBaseLinesOfPositiveValuesInTheHalosColour) {
    struct Case {
        int halo;
        std::uint32_t color;
    };
    // Halo colours are indexed from level 1, so level 2 takes entry 1; level 0 has no entry and
    // falls back to the plain brown.
    for (const Case c : {Case{0, 0x4B2C1B}, Case{2, Equip::haloColor[1]}}) {
        SCOPED_TRACE(c.halo);
        owned(Value::newObject({{"e1", Value::newObject({{"eid", "E_1001_2"}, {"lv", 1},
                                                          {"halo", Value::newObject({{"lv", c.halo}, {"exp", 0}})}})}}));
        auto shown = card(Value::newObject({{"id", "e1"}}));
        const auto all = lines(*shown);
        // Stops here if there are fewer, since the lines below index 0 and 1. More are allowed
        // because extra attribute lines may follow the base ones.
        ASSERT_GE(all.size(), 2u);
        // HP 0 makes no line, speed 10 would be the third.
        EXPECT_EQ(all[0].text, text(20284) + " 120");
        EXPECT_EQ(all[0].y, 19);
        EXPECT_EQ(all[1].text, text(20285) + " 40");
        EXPECT_EQ(all[1].y, 48);
        for (int i : {0, 1}) {
            EXPECT_EQ(all[i].x, 60);
            EXPECT_EQ(all[i].color, c.color);
        }
        // Text 20288 is the label for speed; looking through every line shows that it was left
        // out, not merely moved further down.
        for (const Line& l : all) EXPECT_EQ(l.text.find(text(20288)), std::string::npos) << l.text;
        EXPECT_EQ(shown->mAttBaseNum, 2);
        shown->removeFromParent(true);
    }
}

TEST_F(EquipCard, TheNamedExtraAttributesAndTheOtherPoints) {
    struct Case {
        const char* what;
        const char* templateId;
        // Each attribute shows its own value plus the 4 points. In the first case hit is 5 + 4 = 9
        // and crit 0 + 4 = 4; the two unnamed ones are summed as others, flee 3 + 4 and tough 0 +
        // 4, giving 11.
        int hit, flee, crit, tough;
        std::vector<std::string> extra;  // the extra lines
        int others;
    };
    // getPoint at level 1 of a two-star item: 1 x 2 x 2 = 4.
    const std::vector<Case> cases = {
        {"hit and crit, flee carries points", "E_1001_2", 5, 3, 0, 0, {text(30021) + " 9", text(30023) + " 4"}, 11},
        {"hit and crit, the others none", "E_1001_2", 5, 0, 0, 0, {text(30021) + " 9", text(30023) + " 4"}, 8},
        {"flee and tough", "E_3001_2", 1, 2, 3, 4, {text(30022) + " 6", text(30024) + " 8"}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        owned(Value::newObject({{"e1", Value::newObject({{"eid", c.templateId}, {"lv", 1},
                                                          {"new_4attrs", Value::newObject({{"hit", c.hit}, {"flee", c.flee},
                                                                                            {"crit", c.crit}, {"tough", c.tough}})}})}}));
        auto shown = card(Value::newObject({{"id", "e1"}}));
        std::vector<std::string> extra;
        // Colour tells the extra lines from the base ones, which are 0x4B2C1B here because the
        // item has no halo.
        for (const Line& l : lines(*shown))
            if (l.color == 0x171717) {
                extra.push_back(l.text);
                // 192 + 81 = 273, the second column.
                EXPECT_EQ(l.x, static_cast<int>(0.3 * 640) + 81);
                // The line has already been pushed, hence the minus one: the first extra line is
                // at 19 and the second at 48, level with the two base lines.
                EXPECT_EQ(l.y, 19 + 29 * (extra.size() - 1));
            }
        // Comparing the whole list also catches a third line or a swapped order.
        EXPECT_EQ(extra, c.extra);
        const auto all = labels(*shown);
        EXPECT_NE(std::find(all.begin(), all.end(), text(20321) + " " + std::to_string(c.others)), all.end());
        shown->removeFromParent(true);
    }
}

TEST_F(EquipCard, ASkillBookShowsItsSkillAndNoAttributes) {
    owned(Value::newObject());
    // The card accepts a plain string as well as an object with an id, and needs no owned item for
    // it.
    auto shown = card(Value("E_6001_1"));  // a bare template id
    EXPECT_TRUE(lines(*shown).empty());
    const auto all = labels(*shown);
    auto has = [&all](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); };
    EXPECT_TRUE(has(text(90410)));
    // The expected label is language text 20489 filled with the skill's name and level 1.
    EXPECT_TRUE(has(com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(20489), "Flame Cut", 1)));
    // This caption sits on a button, which labels() does not look into, so the panel is searched
    // for it separately.
    bool label = false;
    for (int i = 0; i < shown->_bg->numChildren(); ++i)
        if (auto* b = dynamic_cast<com::pelvan::game::ui::element::ZAV_Scale9Button*>(shown->_bg->getChildAt(i).get()))
            label = label || b->text() == text(90409);
    EXPECT_TRUE(label);
    EXPECT_EQ(all.size(), 4u) << "title, name and level, effect, warm-up";
}

TEST_F(EquipCard, TheSoulIconSaysHowManySoulsAreMissing) {
    struct Case {
        int have;
        std::string expect;
    };
    // With a price of 10, holding 3 leaves 7 missing. Exactly 10 is already enough, and 12 gives
    // the same message.
    for (const Case& c : {Case{3, "needed for Iron Blade: 7"}, Case{10, "You have the souls"}, Case{12, "You have the souls"}}) {
        SCOPED_TRACE(c.have);
        owned(Value::newObject(), Value::newObject({{"E_1001_2", c.have}}));
        // Drops the previous round's alert, so that the count of one below belongs to this tap
        // alone.
        alerts.clear();
        // Here id is the template's id, not an owned item's, and isSoul is what brings in the
        // icon; the card without it at the end of the test has none.
        auto shown = card(Value::newObject({{"id", "E_1001_2"}, {"isSoul", true}}));
        ASSERT_TRUE(shown->_soulIcon);
        tapOn(*shown->_soulIcon);
        ASSERT_EQ(alerts.size(), 1u);
        std::string said = alerts[0];  // the words without the dialog's line breaks, made at spaces
        std::replace(said.begin(), said.end(), '\n', ' ');
        EXPECT_NE(said.find(c.expect), std::string::npos) << said;
        EXPECT_NE(said.find("Iron Blade"), std::string::npos) << said;
        shown->removeFromParent(true);
    }
    auto plain = card(Value::newObject({{"id", "E_1001_2"}}));
    EXPECT_FALSE(plain->_soulIcon);
}

// The card takes the icon's place from the title of the panel it is added to, so the title must be
// set and placed before the card goes in.
TEST_F(EquipCard, TheSoulIconStandsByThePopUpsTitle) {
    owned(Value::newObject());
    auto popUp = std::make_shared<com::pelvan::game::ui::screen::PanelBase>();
    popUp->mTxt_titile = std::make_shared<ZAV_TextField>("Iron Blade", 300, 40);
    popUp->mTxt_titile->setY(200);
    popUp->addChild(popUp->mTxt_titile);
    holder->addChild(popUp);
    // Built by hand because card() would put it into the plain holder, which has no title.
    auto shown = std::make_shared<ZAV_DetailEquip>(Value::newObject({{"id", "E_1001_2"}, {"isSoul", true}}));
    popUp->addChild(shown);
    ASSERT_TRUE(shown->_soulIcon);
    const auto bounds = popUp->mTxt_titile->textBounds();
    // Measured from the right end of the drawn text, not from the 300 wide field, so a longer
    // title moves the icon to the right.
    EXPECT_EQ(shown->_soulIcon->x(), bounds.x + bounds.width - 50);
    EXPECT_EQ(shown->_soulIcon->y(), 200 - 110);
    popUp->removeFromParent(true);
}

// The test's own pointer keeps the card alive after removal, which makes it possible to look at it
// and add it a second time.
TEST_F(EquipCard, RemovedTheCardIsEmptyAndIsNotBuiltAgain) {
    owned(Value::newObject());
    auto shown = card(Value::newObject({{"id", "E_1001_2"}}));
    EXPECT_GT(shown->numChildren(), 5);
    // Removed without the dispose flag: leaving the parent is enough to drop the children and the
    // panel.
    shown->removeFromParent();
    EXPECT_EQ(shown->numChildren(), 0);
    EXPECT_FALSE(shown->_bg);
    holder->addChild(shown);
    EXPECT_EQ(shown->numChildren(), 0);
    shown->removeFromParent(true);
}

TEST_F(EquipCard, AnOwnedWeaponMatchesItsPicture) {
    // One destiny names the weapon: Tide Caller's defence row.
    Value avatars = GlobalData::s_mConfig_avatar;
    avatars.set("A_2001_5", Value::newObject({{"id", "A_2001_5"}, {"name", "Tide Caller"}}));
    GlobalData::s_mConfig_avatar = avatars;
    // The table is keyed by the avatar's id without its last part (A_2001 for A_2001_5), and the
    // inner list names the equipment the row asks for, here Iron Blade.
    GlobalData::s_mConfig_destiny = Value::newObject(
        {{"A_2001", Value::newArray({Value::newArray({95003, Value::newArray({"E_1001_2"}), Value::newArray({"de_ph", 5, 1})})})}});
    // The same hit and flee as in the first case of the extra attribute test, with crit and tough
    // left out.
    owned(Value::newObject({{"e1", Value::newObject({{"eid", "E_1001_2"}, {"lv", 1},
                                                      {"new_4attrs", Value::newObject({{"hit", 5}, {"flee", 3}})}})}}));
    card(Value::newObject({{"id", "e1"}}));
    // Lets some frames pass before the picture is compared.
    settle(5);
    compareFrame("com/equipment-card.png");
}

}  // namespace
