/*
 * Builds the rows of the ranking pop-ups from their records. In the reward-tier row init() creates
 * the background first, because the strip's right edge and the number's position are measured from
 * it, and layoutWH() later takes the row's size from it. The player row leaves init() and the last
 * part of its removal to ItemPVEfriend and supplies its own setAvatarUI() and setUI(), which read
 * the record through data(). On removal from the stage both rows release what they built.
 */
#include "com/pelvan/game/ui/element/ItemSpendRankRows.h"

#include <algorithm>

#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

using utils::textOf;

}  // namespace

// ---- ItemSpendRankInfo ----

lattice::controls::renderers::ItemRendererType ItemSpendRankInfo::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemSpendRankInfo>(); });
}

// Gives 0 before init() and again after the row has left the stage, when there is no background.
double ItemSpendRankInfo::rowWidth() const { return _bg ? _bg->width() : 0; }

void ItemSpendRankInfo::init(const Value& _data) {
    // Forgets the icons of an earlier record, so that icons() does not list them while the new
    // strip is built.
    mIcons.clear();
    _bg = GlobalFunction::createScale9Image(UI_BG, static_cast<int>(GlobalData::s_mStageWidth - 50), 110,
                                            platform::geom::Rectangle(110, 55, 70, 20));
    addChild(_bg);
    // The rewards stand right-aligned, 90 apart, the last one 100 from the right edge.
    m_uiBox = std::make_shared<engine::display::Sprite>();
    // The strip is measured from the right edge inwards: on a background 590 wide the edge is 580,
    // and with a step of 90 three rewards stand at 490, 400 and 310.
    AwardStripLayout layout;
    layout.from = AwardStripLayout::From::Right;
    layout.edge = _bg->width() - 10;
    layout.startOffset = 0;
    // A tier's AwardSet gives one pair per hero or item, so both shapes draw the same row.
    const std::vector<RewardPair> pairs = rewardPairs(_data["data_base"], true);
    // The scale depends on the reward's class, but y and step are the same for both scales, so a
    // reduced hero next to a full-size reward keeps the same spacing.
    layout.style = [](const RewardClass& c) -> std::optional<AwardStripStyle> {
        const bool item = c.isItem() || c.awardType == "avatar" || c.awardType == "equip";
        return AwardStripStyle{.scale = item ? 0.8 : 1.0, .y = 18, .step = 90};
    };
    // From the right the first pair takes the leftmost slot: lay the pairs out in reverse.
    const std::vector<RewardPair> reversed(pairs.rbegin(), pairs.rend());
    mIcons = buildAwardStrip(*m_uiBox, reversed, layout);
    // Turns the list round again so that icons() follows the record's order: pairs A, B, C are
    // laid out as C, B, A from the right and are listed here as A, B, C.
    std::reverse(mIcons.begin(), mIcons.end());
    addChild(m_uiBox);
    mTxt_num = GlobalTextStyle::getBitmapText(88, 88, textOf(_data["indexID_s"]), 50, 0xFFFF33, "center",
                                              "Font_numAndtag_2");
    mTxt_num->setX(_bg->x() + 15);
    mTxt_num->setY(_bg->y() + 10);
    addChild(mTxt_num);
}

void ItemSpendRankInfo::layoutWH() {
    // Without a background the row keeps the size it had.
    if (_bg) {
        setWidth(_bg->width());
        setHeight(_bg->height());
    }
    tweenX(true, false);
}

void ItemSpendRankInfo::onREMOVED_FROM_STAGE(engine::events::Event*) {
    // The icon list is emptied before the children are cleared, so it holds no entry for a cleared
    // picture. Once the members are released, number() is null.
    mIcons.clear();
    utils::EngineTools::removeChildrenClear(this, true, true);
    _bg.reset();
    mTxt_num.reset();
    m_uiBox.reset();
    clear();
}

// ---- ItemSpendRankList ----

lattice::controls::renderers::ItemRendererType ItemSpendRankList::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemSpendRankList>(); });
}

bool ItemSpendRankList::isOwn(const Value& entry) {
    const std::string uid = textOf(GlobalData::s_userData()["uid"]);
    // The uid and the zone are compared as text, and both must match: uid 7 in zone 3 is not uid 7
    // in zone 4. An empty signed-in uid matches nobody, not even an entry whose uid is empty too.
    return !uid.empty() && textOf(entry["uid"]) == uid && textOf(entry["zone"]) == GlobalData::s_mServiceID;
}

void ItemSpendRankList::init(const Value& _data) { ItemPVEfriend::init(_data); }

void ItemSpendRankList::onTRIGGERED(engine::events::Event*) {}

void ItemSpendRankList::setAvatarUI() {
    const Value& hero = data()["avatar"];
    // An entry without a hero record gets no card; the rest of the row does not depend on it.
    if (!hero.isObject()) return;
    Value record = screen::viewEntry(hero);
    // The entry names its hero under "aid", while the card's record carries it under "id", so it
    // is set here before the card is made.
    record.set("id", hero["aid"]);
    setAvatar(textOf(hero["aid"]), 3, record, false, true, false);
    if (mAvatar) addChild(mAvatar);
}

void ItemSpendRankList::setUI() {
    // Every position below is measured from the background, so nothing is built without it.
    if (!m9x9_bg) return;
    const Value& entry = data();
    mTxt_title = GlobalTextStyle::getTextField(textOf(entry["name"]), 20, 0x111111, "left", 165, 35,
                                               com::pelvan::global::GlobalConfig::FONT_1);
    mTxt_title->setX(static_cast<int>(m9x9_bg->x() + 100));
    mTxt_title->setY(20);
    addChild(mTxt_title);
    mVip = GlobalFunction::getVipImg(platform::ToInt32(platform::ToNumber(entry["vip_lv"])), textOf(entry["uid"]));
    // There may be no badge for this player's VIP level; where there is one, checkIOSvip() decides
    // whether it shows.
    if (mVip) {
        mVip->setVisible(GlobalFunction::checkIOSvip());
        mVip->setX(m9x9_bg->width() - 35);
        // Centred and then lowered by 10: a badge 30 high on a background 110 high stands at 50.
        mVip->setY((m9x9_bg->height() - mVip->height()) / 2 + 10);
        addChild(mVip);
    }
    mTxt_lvUser = GlobalTextStyle::getTextField(global::text(20004, entry["lv"]), 20, 0x4B2C1B, "left", 220, 35);
    mTxt_lvUser->setX(mTxt_title->x());
    mTxt_lvUser->setY(50);
    addChild(mTxt_lvUser);
    mTxt_num = GlobalTextStyle::getBitmapText(88, 88, textOf(entry["indexID_s"]), 50, 0xFFFF33, "center",
                                              "Font_numAndtag_2");
    mTxt_num->setX(m9x9_bg->x() + 10);
    mTxt_num->setY(m9x9_bg->y() + 10);
    addChild(mTxt_num);
    // Cleared before the test, so that a row filled again for another player does not keep the
    // highlight and ownMark() is null for everyone else.
    mOwn.reset();
    if (isOwn(entry)) {
        mOwn = GlobalFunction::createImage(UI_OWN, false);
        mOwn->setX(m9x9_bg->x() + m9x9_bg->width() - mOwn->width() - 15);
        mOwn->setY(2);
        addChild(mOwn);
    }
}

void ItemSpendRankList::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    // The members of this class are released first; the inherited handler then does the rest of
    // the removal with the same event.
    mTxt_title.reset();
    mTxt_num.reset();
    mOwn.reset();
    ItemPVEfriend::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::element
