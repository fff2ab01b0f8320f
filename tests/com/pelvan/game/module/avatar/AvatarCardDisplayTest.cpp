// The hero's card: its layers by name, order, place, tint and touch flag; the card built once; the
// battle scale; the icon's colour filter; the release of what a hero shows; the detail pop-up
// a card's touch opens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/module/avatar/HeroDisplayFixture.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/display/Sprite.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/filters/ColorMatrixFilter.h"

namespace herodisplaytest {
namespace {

using engine::display::Image;
using engine::display::Sprite;

// Suite of the card tests. It adds one helper to the shared fixture, so that a card's content can
// be checked with a single comparison.
class Card : public HeroDisplayFixture {
protected:
    // Reads the children from index 0 upwards, the order they are drawn in, so one vector
    // comparison covers the number of layers, their order and their pictures. A surplus or swapped
    // layer fails it.
    std::vector<std::string> pictures(const std::shared_ptr<Sprite>& card) const {
        std::vector<std::string> out;
        for (const auto& child : card->children()) out.push_back(pictureOf(child));
        return out;
    }
};

// The plain card sets the base case: three layers, with the icon at the back. The other tests in
// this suite add to this list or change it.
TEST_F(Card, AHeroWithoutMorphOrPhaseShowsIconDamageTagAndSignTag) {
    auto a = hero("A_1001_2");
    auto card = a->getAvatarRes();
    EXPECT_EQ(pictures(card), (std::vector<std::string>{"A_1001_2_icon0000", "UI_tag_0_0000", "UI_tag_1_0001"}));
    EXPECT_TRUE(card->isFlattened());
    // m_icon is the very object in the card, not a second image, so moving, filtering or touching
    // m_icon acts on what the card shows.
    EXPECT_EQ(card->getChildAt(0), a->m_icon);
    EXPECT_TRUE(a->m_icon->touchable());
    EXPECT_DOUBLE_EQ(a->m_icon->x(), 0);
    // Damage tag at x 28, its bottom 11 above the icon's; the sign tag centred on it, 1 higher.
    auto damage = card->getChildAt(1), sign = card->getChildAt(2);
    // The icon is 90 high and the tag 20, so the tag's top is at 90 - 20 - 11 = 59. The sign tag
    // below is placed from this result.
    EXPECT_DOUBLE_EQ(damage->x(), 28);
    EXPECT_DOUBLE_EQ(damage->y(), 90 - 20 - 11);
    // The widths 30 and 21 leave 9 over. Half of that is 4.5, cut to 4, which puts the sign tag at
    // the whole pixel x 32.
    EXPECT_DOUBLE_EQ(sign->x(), 28 + std::trunc((30 - 21) * 0.5));
    // Half of the height difference 20 - 16 is 2, so y is 2 + 59 - 1 = 60.
    EXPECT_DOUBLE_EQ(sign->y(), std::trunc((20 - 16) * 0.5) + 59 - 1);
    EXPECT_FALSE(damage->touchable());
    EXPECT_FALSE(sign->touchable());
}

// Covers the optional layers at once. Morph and phase come between the icon and the two tags, and
// the highlight requested by the last argument goes on top, so it can cover the rest once it is
// shown.
TEST_F(Card, MorphPhaseAndHighlightLayers) {
    auto a = hero("A_1001_2");
    a->morph = 1;
    a->phase = 3;
    auto card = a->newAvatarRes(nullptr, false, false, true);
    EXPECT_EQ(pictures(card), (std::vector<std::string>{"A_1001_2_icon0000", "UI_bg_card_4_2_ 0000", "UI_tag_0_1_0002",
                                                        "UI_tag_0_0000", "UI_tag_1_0001", "UI_btn_over_20_0000"}));
    EXPECT_DOUBLE_EQ(card->getChildAt(1)->x(), -3);
    EXPECT_DOUBLE_EQ(card->getChildAt(1)->y(), -1);
    // The phase tag is placed relative to the damage tag's 28 and 59, which gives x 2 and y 66.
    // Moving the damage tag means checking this layer too.
    EXPECT_DOUBLE_EQ(card->getChildAt(2)->x(), 28 - 26);
    EXPECT_DOUBLE_EQ(card->getChildAt(2)->y(), 59 + 7);
    auto highlight = card->getChildAt(5);
    // The highlight is built hidden and refuses touches, so it neither changes the look of a new
    // card nor takes touches from the icon under it. Its name is the picture's name, so it can be
    // looked up by that.
    EXPECT_FALSE(highlight->visible());
    EXPECT_EQ(highlight->name(), "UI_btn_over_20_0000");
    EXPECT_FALSE(highlight->touchable());
    EXPECT_EQ(a->m_avatarRes, nullptr);   // newAvatarRes does not keep the card
    EXPECT_EQ(card->getChildAt(0), a->m_icon);
}

// The last number of the id picks the frame while morph stays at 2. Up to 5 the frame is 0000,
// then it rises by one: 6 gives 0001 and 7 gives 0002. The rows 1, 4 and 5 pin the lower limit.
TEST_F(Card, MorphFrameIndexByStars) {
    const std::pair<const char*, const char*> cases[] = {
        {"A_1003_1", "UI_bg_card_4_2_ 0000"}, {"A_1003_4", "UI_bg_card_4_2_ 0000"},
        {"A_1003_5", "UI_bg_card_4_2_ 0000"}, {"A_1003_6", "UI_bg_card_4_2_ 0001"},
        {"A_1003_7", "UI_bg_card_4_2_ 0002"}};
    for (const auto& [id, frame] : cases) {
        auto a = hero(id);
        a->morph = 2;
        EXPECT_EQ(pictureOf(a->newAvatarRes()->getChildAt(1)), frame) << id;
    }
}

// The second argument of newAvatarRes asks for the battle form. What it builds depends on the
// hero: one kind gets a tinted backdrop, the other its full picture without a backdrop.
TEST_F(Card, BattleCards) {
    // A walking hero: the backdrop below the icon, tinted by side.
    const std::pair<int, std::uint32_t> tints[] = {{1, 0x003366}, {2, 0x800000}, {3, 0x800000}};
    for (const auto& [team, tint] : tints) {
        auto a = hero("A_1001_2", team);
        auto card = a->newAvatarRes(nullptr, true);
        // color() belongs to Image, not to the general child type, hence the cast. The assertion
        // stops the test before a null pointer is used.
        auto backdrop = std::dynamic_pointer_cast<Image>(card->getChildAt(0));
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(pictureOf(backdrop), "UI_bg_card_2_0005");
        EXPECT_EQ(backdrop->color(), tint) << team;
        EXPECT_DOUBLE_EQ(backdrop->x(), -5);
        EXPECT_DOUBLE_EQ(backdrop->y(), -2);
        EXPECT_FALSE(backdrop->touchable());
        // The backdrop takes index 0 and moves the icon to index 1. Code that wants the icon of a
        // battle card has to go through m_icon and not through a fixed index.
        EXPECT_EQ(card->getChildAt(1), a->m_icon);
    }
    // A standing hero: no backdrop, its full picture at 0.4 centred on the card side, 12 down.
    auto s = hero("A_1002_2", 2);
    auto card = s->newAvatarRes(nullptr, true);
    EXPECT_EQ(pictures(card), (std::vector<std::string>{"A_1002_2", "UI_tag_0_0002", "UI_tag_1_0000"}));
    EXPECT_DOUBLE_EQ(s->m_icon->scaleX(), 0.4);
    EXPECT_DOUBLE_EQ(s->m_icon->scaleY(), 0.4);
    EXPECT_DOUBLE_EQ(s->m_icon->pivotX(), 0);
    EXPECT_DOUBLE_EQ(s->m_icon->pivotY(), -12);
    // The picture is 120 wide and shrinks to 48 at 0.4, so (94 - 48) / 2 places it at x 23.
    EXPECT_DOUBLE_EQ(s->m_icon->x(), (94 - 120 * 0.4) / 2);
    EXPECT_DOUBLE_EQ(s->m_icon->y(), 0);
    EXPECT_TRUE(s->m_icon->touchable());
}

// The two heroes sit on both sides of a strict limit: a picture of exactly 100 stays at 0, 0, and
// a wider one is moved by -5 on both axes.
TEST_F(Card, AnIconWiderThanAHundredPixelsSitsFiveUpAndLeft) {
    auto wide = hero("A_1004_2")->newAvatarRes();
    EXPECT_DOUBLE_EQ(wide->getChildAt(0)->x(), -5);
    EXPECT_DOUBLE_EQ(wide->getChildAt(0)->y(), -5);
    auto hundred = hero("A_1005_2")->newAvatarRes();
    EXPECT_DOUBLE_EQ(hundred->getChildAt(0)->x(), 0);
    EXPECT_DOUBLE_EQ(hundred->getChildAt(0)->y(), 0);
}

// getAvatarRes returns the stored card when there is one, and the flags count for the first build
// alone. A caller that needs other layers has to build with newAvatarRes.
TEST_F(Card, TheCardIsBuiltOnceAndLaterFlagsChangeNothing) {
    auto a = hero("A_1001_2");
    auto first = a->getAvatarRes();
    auto second = a->getAvatarRes(true, true, true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(pictures(second), (std::vector<std::string>{"A_1001_2_icon0000", "UI_tag_0_0000", "UI_tag_1_0001"}));
}

TEST_F(Card, ABuildIntoAnOldCardDisposesItsChildren) {
    auto a = hero("A_1001_2");
    auto card = a->getAvatarRes();
    // This copy keeps the old icon alive after the rebuild, so its parent can still be read and
    // the new icon cannot turn up at the same address.
    auto oldIcon = a->m_icon;
    auto rebuilt = a->newAvatarRes(card, false, false, true);
    EXPECT_EQ(rebuilt, card);
    EXPECT_EQ(oldIcon->parent(), nullptr);
    EXPECT_NE(a->m_icon, oldIcon);
    // Icon, two tags and highlight make 4. Had the three old children stayed, the reused card
    // would hold 7.
    EXPECT_EQ(card->numChildren(), 4);
}

TEST_F(Card, AHeroWhoseTemplateIsMissingShowsTheEmptyTemplatesCard) {
    // The picture of the empty template has to be registered before the card is built, because the
    // unknown id A_9999_3 falls back to A_0000_0 for its icon.
    add("A_0000_0_icon0000", 77, 77);
    auto a = hero("A_9999_3");
    // Declared outside the assertion because the macro runs its statement in a scope of its own,
    // and the card is read afterwards.
    std::shared_ptr<Sprite> card;
    ASSERT_NO_THROW(card = a->getAvatarRes());
    EXPECT_EQ(pictures(card), (std::vector<std::string>{"A_0000_0_icon0000", "UI_tag_0_0000", "UI_tag_1_0000"}));
}

// The cases separate a missing buff table from an empty one: without a table a hero has 0.8, with
// a table 1.0, and a summon entry brings it back to 0.8. A boss keeps 1.3 in both of its rows, so
// the boss flag outranks the buffs.
TEST_F(Card, ScaleOnTheBattleScene) {
    using com::pelvan::game::module::skill::Buff;
    // Fills the table directly, one entry per kind, without going through a hero. An empty list
    // still yields a table, not null.
    auto withBuffs = [](std::vector<const char*> kinds) {
        auto table = std::make_shared<Avatar::BuffTable>();
        for (const char* k : kinds) table->emplace_back(k, std::make_shared<Buff>(k, 2));
        return table;
    };
    struct Case {
        bool boss;
        std::shared_ptr<Avatar::BuffTable> buffs;
        double scale;
    };
    const Case cases[] = {
        {false, nullptr, 0.8},
        {false, withBuffs({}), 1.0},
        {false, withBuffs({"stun"}), 1.0},
        {false, withBuffs({"stun", "summon"}), 0.8},
        {true, nullptr, 1.3},
        {true, withBuffs({"summon"}), 1.3},
    };
    for (const auto& c : cases) {
        auto a = hero("A_1001_2");
        a->isBoss = c.boss;
        a->buffs = c.buffs;
        EXPECT_DOUBLE_EQ(a->getScale(), c.scale);
    }
}

TEST_F(Card, TheColourFilterIsTheSameForEveryMorph) {
    auto one = Avatar::getColorMatrixFilter(1);
    auto five = Avatar::getColorMatrixFilter(5);
    // Two calls give two filter objects. With one shared object, the comparison of the matrices
    // below would prove nothing.
    ASSERT_NE(one, five);
    EXPECT_EQ(one->matrix(), five->matrix());
    // Not the identity: the base matrix and the three adjustments.
    auto identity = engine::filters::ColorMatrixFilter::create();
    EXPECT_NE(one->matrix(), identity->matrix());
    // The caller owns the filters it asked for and has to dispose them itself.
    one->dispose();
    five->dispose();
    identity->dispose();
}

TEST_F(Card, ReleasingTwiceAndReleasingNothingAreHarmless) {
    auto fresh = hero("A_1001_2");
    EXPECT_NO_THROW(fresh->allClear());

    auto a = hero("A_1001_2");
    a->actionNum = 0;
    // The figure is built before the card because both set m_icon, and the filter below must land
    // on the icon of the card.
    auto figure = a->fightRes();
    auto card = a->getAvatarRes();   // m_icon: the latest card's
    a->m_icon->setFilter(Avatar::getColorMatrixFilter());
    // clearRes sets the member to null, so a copy is needed to see that the filter was taken off
    // the icon itself.
    auto icon = a->m_icon;
    a->clearRes();
    EXPECT_EQ(figure->numChildren(), 0);
    EXPECT_EQ(icon->filter(), nullptr);
    for (bool gone : {a->m_icon == nullptr, a->m_fightRes == nullptr, a->m_avatarRes == nullptr, a->m_tf == nullptr,
                      a->m_hpSlotMask == nullptr, a->m_hpSlotGlowImg == nullptr, a->m_buff == nullptr})
        EXPECT_TRUE(gone);
    // A second release finds those members null and must pass over them.
    EXPECT_NO_THROW(a->clearRes());
    // clearRes forgets the card without disposing it; clearUI disposes a card it still holds.
    auto b = hero("A_1001_2");
    auto bCard = b->getAvatarRes();
    // The card gets a parent so that its removal from the display tree can be seen, besides the
    // loss of its children.
    auto parent = std::make_shared<Sprite>();
    parent->addChild(bCard);
    b->clearUI();
    EXPECT_EQ(b->m_avatarRes, nullptr);
    EXPECT_EQ(bCard->parent(), nullptr);
    EXPECT_EQ(bCard->numChildren(), 0);
    EXPECT_NO_THROW(b->clearUI());
    // clear: the card disposed, the figure forgotten, the skills and the buffs gone.
    auto c = hero("A_1001_2");
    auto cCard = c->getAvatarRes();
    // Figure and buffs are created first, so that the null checks after clear() show a release and
    // not a state that was never filled.
    c->fightRes();
    c->initbuffs();
    c->clear();
    EXPECT_EQ(c->m_avatarRes, nullptr);
    EXPECT_EQ(cCard->numChildren(), 0);
    EXPECT_EQ(c->m_fightRes, nullptr);
    EXPECT_EQ(c->skill0, nullptr);
    EXPECT_EQ(c->buffs, nullptr);
}

}  // namespace
// The detail pop-up from a card: requests of the centre layer, recorded.
class DetailRequests : public com::pelvan::game::ui::stage::LayoutUICenter::Router {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the router.
    explicit DetailRequests(std::vector<std::pair<std::string, Value>>& out) : mOut(out) {}
    void init(com::pelvan::game::ui::stage::LayoutUICenter&) override {}
    void showPanel(com::pelvan::game::ui::stage::LayoutUICenter&, const std::string& id, bool, bool, const Value& data,
                   bool) override {
        // Panel id and data are stored in call order; the flags of the request are dropped.
        mOut.emplace_back(id, data);
    }
    void clearListener(com::pelvan::game::ui::stage::LayoutUICenter&) override {}

private:
    std::vector<std::pair<std::string, Value>>& mOut;
};

TEST_F(Card, OnlyAnEndedTouchOnTheCardOpensTheHerosDetail) {
    using com::pelvan::game::ui::stage::LayoutUICenter;
    std::vector<std::pair<std::string, Value>> requests;
    // The factory is set before the layer is created, so the layer can get the recording router.
    // The test keeps no handle on the router and sees its work through the captured list.
    LayoutUICenter::setRouterFactory([&requests] { return std::make_unique<DetailRequests>(requests); });
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->mLayoutUICenter = std::make_shared<LayoutUICenter>();
    // The hero is given no layer. Its request reaches the centre layer through this global game
    // object.
    GlobalData::s_mGameClassObject = game;

    auto a = hero("A_1001_2");
    a->lv = 7;
    auto card = a->getAvatarRes();
    // The listener captures a plain pointer. The hero holds the card and the card holds the
    // listener, so a shared pointer here would close a circle and keep the hero alive.
    card->addEventListener(engine::events::TouchEvent::TOUCH,
                           [owner = a.get()](engine::events::Event* e) { owner->touchDetaiAvatar(e); });
    // Sends one touch of the given phase from the icon. The listener sits on the card, so the
    // event has to bubble up from child to parent to be heard.
    auto touch = [&](const char* phase) {
        auto t = std::make_shared<engine::events::Touch>(0);
        t->setTarget(a->m_icon.get());   // the icon takes the touches
        t->setPhase(phase);
        engine::events::TouchEvent e(engine::events::TouchEvent::TOUCH, engine::events::TouchList{t});
        a->m_icon->dispatchEvent(&e);
    };
    touch("began");
    touch("moved");
    // Checked before the last phase, so a request sent too early cannot be mistaken for the right
    // one.
    EXPECT_TRUE(requests.empty());
    touch("ended");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, "panel_detail_avatar");
    const Value& data = requests[0].second;
    EXPECT_FALSE(data["isLock"].toBoolean());
    // The id sent is the template id under both keys, while lv is taken from the hero as it stands
    // at the touch.
    EXPECT_EQ(data["data"]["id"].toString(), data["data"]["aid"].toString());
    EXPECT_EQ(data["data"]["aid"].toString(), "A_1001_2");
    EXPECT_EQ(data["data"]["lv"].toInt32(), 7);

    // The global reference goes first, so the local reset drops the last one held here. The
    // factory captured a local list by reference and must not outlast this test.
    GlobalData::s_mGameClassObject.reset();
    game.reset();
    LayoutUICenter::resetForTests();
}

}  // namespace herodisplaytest
