/*
 * Lays out a candidate row and turns taps into the helper choice kept in GlobalData. init reads
 * the entry's isF first, then builds the card, the background and the texts in that order, because
 * setUI measures from the background and reads the skill through the card's data. A row tap and a
 * card tap take separate paths: the first ends in the formation panel, the second in the detail
 * pop-up, and both hand the entry over through s_tempHelpAvatar.
 */
#include "com/pelvan/game/ui/element/ItemPVEfriend.h"

#include <cmath>

#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;
using screen::removeAndDispose;

namespace {

using utils::intOf;

using utils::textOf;

// Both ways of choosing call this last, once GlobalData holds their result.
void showFormation() {
    GlobalFunction::showPanel_Center("center_pve_embattle", false, true, Value::null(), false);
}

}  // namespace

ItemPVEfriend::ItemPVEfriend() = default;

ItemPVEfriend::~ItemPVEfriend() = default;

lattice::controls::renderers::ItemRendererType ItemPVEfriend::registerRow() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVEfriend>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// ---- Building ----

void ItemPVEfriend::init(const Value& _data) {
    // Set before any part is built: the card, the tag, the leader mark, the points and the skill
    // line all branch on it. An isF of 0 or -1 counts as not a friend.
    isFriend = intOf(_data["isF"]) == 1;
    setAvatarUI();
    m9x9_bg = GlobalFunction::getUI_BG_9SLICE_0();
    m9x9_bg->setWidth(468);
    m9x9_bg->setHeight(110);
    m9x9_bg->setX(100);
    m9x9_bg->setY(0);
    addChild(m9x9_bg);
    // The rulers are the background's right and bottom edges in row coordinates: 100 + 468 = 568
    // and 0 + 110 = 110.
    mRight_ruler = m9x9_bg->x() + m9x9_bg->width();
    mBottom_ruler = m9x9_bg->y() + m9x9_bg->height();
    setUI();
    addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemPVEfriend::onTOUCH));
}

// An entry without an avatar record gets no card. setUI checks for missing card data and onTOUCH
// for a missing card, so the row still works as a choice.
void ItemPVEfriend::setAvatarUI() {
    const Value& hero = data()["avatar"];
    if (!hero.toBoolean()) return;
    // The card reads the lent hero's record, given its "id" (which stays on the record).
    Value record = screen::recordRow(hero);
    record.set("id", hero["aid"]);
    setAvatar(textOf(hero["aid"]), 3, record, false, isFriend, false);
    if (mAvatar) addChild(mAvatar);
}

// Positions are chained: the leader mark is placed from the status tag, the level from the VIP
// badge, the points from the level and the skill from the points. Moving one part therefore moves
// those that follow it.
void ItemPVEfriend::setUI() {
    if (!m9x9_bg) return;
    const Value& record = data();
    mBox_info = std::make_shared<engine::display::Sprite>();
    mBox_info->setTouchable(false);
    addChild(mBox_info);

    mTag_status = GlobalFunction::createImage(isFriend ? "UI_bg_bar_1_1_0000" : "UI_bg_bar_1_1_0001");
    mTag_status->setX(mRight_ruler - mTag_status->width());
    mTag_status->setY(m9x9_bg->y() - 3);
    mBox_info->addChild(mTag_status);

    auto leader = GlobalFunction::createImage("UI_tag_leader_0_0001");
    // A stranger keeps the leader mark in a dimmed form, in step with the fixed text that replaces
    // the skill name further down.
    if (!isFriend) {
        auto grey = engine::filters::ColorMatrixFilter::create();
        grey->adjustBrightness(-0.2);
        grey->adjustContrast(-0.2);
        grey->adjustSaturation(-0.8);
        leader->setFilter(grey);
    }
    leader->setX(mTag_status->x() - leader->width() + 5);
    leader->setY(m9x9_bg->y() + 25);
    mBox_info->addChild(leader);

    mTxt_title = GlobalTextStyle::getTextField(textOf(record["name"]), 20, 0x171717, "left", 165, 35,
                                               com::pelvan::global::GlobalConfig::FONT_1);
    mTxt_title->setX(m9x9_bg->x() + 20);
    mTxt_title->setY(15);
    mBox_info->addChild(mTxt_title);

    mVip = GlobalFunction::getVipImg(intOf(record["vip_lv"]), textOf(record["uid"]));
    mVip->setX(mTxt_title->x() + mVip->width() / 2);
    mVip->setY(mBottom_ruler - 44);
    // The badge is created and placed even when it stays hidden, because the level text takes its
    // position from it.
    mVip->setVisible(GlobalFunction::checkIOSvip());
    mBox_info->addChild(mVip);

    mTxt_lvUser = GlobalTextStyle::getTextField(text(20004, intOf(record["lv"])), 20, 0x4B2C1B, "left", 220, 35, "");
    mTxt_lvUser->setX(mVip->x() + 47);
    mTxt_lvUser->setY(mVip->y() - 12);
    mBox_info->addChild(mTxt_lvUser);

    // Entry 0 of score_config holds the points for a friend, entry 1 those for a stranger.
    const Value& points = GlobalData::s_mConfig_simple["score_config"];
    mTxt_num = GlobalTextStyle::getTextField(text(20036, points[std::size_t{isFriend ? 0u : 1u}]), 20, 0x003300,
                                             "left", 140, 35, "");
    // Puts the field's right edge at 468 + 85 = 553, which is 15 short of the right ruler at 568.
    // A field 140 wide starts at 413.
    mTxt_num->setX(m9x9_bg->width() - mTxt_num->width() + 85);
    mTxt_num->setY(mTxt_lvUser->y());
    mBox_info->addChild(mTxt_num);

    // Three outcomes: a stranger shows text 20037, a friend whose card has a first skill with set
    // data shows that skill's name in the second colour, and a friend without one shows text 20139
    // in the first colour.
    std::string skill = text(20037);
    std::uint32_t skillColour = 0x4B2C1B;
    if (isFriend) {
        const auto data = mAvatarData && mAvatarData->skill1 ? mAvatarData->skill1->skillSetData() : nullptr;
        if (data) {
            skill = data->name;
            skillColour = 0x003300;
        } else {
            skill = text(20139);
        }
    }
    mTxt_str0 = GlobalTextStyle::getTextField(skill, 20, skillColour, "left", 145, 35, "");
    mTxt_str0->setX(mTxt_num->x());
    mTxt_str0->setY(mTxt_num->y() - 24);
    mBox_info->addChild(mTxt_str0);

    const Value& rank = record["current_rank"];
    // The title check counts from one and the pictures from zero, so a result of 3 gives
    // "UI_pvp_icon_0_0002". An entry without a rank takes picture 6. The name pattern has room for
    // a single digit.
    const int tier = rank.isNullish() ? 6 : GlobalFunction::check_pvp_list_title(intOf(rank)) - 1;
    mImg_title = GlobalFunction::createImage("UI_pvp_icon_0_000" + std::to_string(tier));
    GlobalFunction::setPivot(*mImg_title);
    mImg_title->setScaleX(0.25);
    mImg_title->setScaleY(0.25);
    mImg_title->setX(mTxt_lvUser->x() + 130);
    mImg_title->setY(mTxt_lvUser->y() - 5);
    mBox_info->addChild(mImg_title);
}

// The height of 130 exceeds the background's 110, which leaves a gap of 20 between rows.
void ItemPVEfriend::layoutWH() {
    setWidth(GlobalData::s_mStageWidth - 50);
    setHeight(ITEM_PVE_FRIEND_HEIGHT);
    tweenX(true, false);
}

// ---- Choosing ----

void ItemPVEfriend::fightAlone() {
    // The flag and the helper change together, so a helper picked earlier does not go along into a
    // fight alone.
    GlobalData::s_isNoFriendToPVE = true;
    GlobalData::s_tempHelpAvatar = Value::null();
    showFormation();
}

// The flag is lowered before the branch because fightAlone raises it again. For isF -1 it goes
// false, then true; for other entries it stays false.
void ItemPVEfriend::onTRIGGERED(Event*) {
    GlobalData::s_isNoFriendToPVE = false;
    if (intOf(data()["isF"]) == -1) {
        fightAlone();
        return;
    }
    onTRIGGERED_select();
}

void ItemPVEfriend::onTRIGGERED_select() {
    soundTriggered(false);
    GlobalData::s_tempHelpAvatar = data();
    showFormation();
}

// The listener sits on the whole row, so the touch is narrowed to the card here. Lifting the
// finger while the list scrolls is not a tap, and a row outside a list ignores touches on its
// card.
void ItemPVEfriend::onTOUCH(engine::events::TouchEvent* _event) {
    if (!_event || !mAvatar) return;
    auto* list = getOwner();
    if (!list || list->isScrolling()) return;
    if (!_event->getTouch(mAvatar.get(), engine::events::TouchPhase::ENDED)) return;
    onTRIGGERED_avatar();
}

void ItemPVEfriend::onTRIGGERED_avatar() {
    // While a guide step is set, the card tap stops here, before the stored helper is replaced.
    if (!GlobalData::s_currentGuide.empty()) return;
    GlobalData::s_tempHelpAvatar = data();
    GlobalFunction::popAvatarInfo("type_pve_friend");
}

// ---- Tear-down ----

void ItemPVEfriend::onREMOVED_FROM_STAGE(Event*) {
    // The level text, VIP badge and title badge sit inside mBox_info but have fields of their own,
    // so they go first. The box is then emptied of its remaining children and removed.
    removeAndDispose(m9x9_bg, mBtn_goto, mTxt_friend, mTxt_lvUser, mBtn_add, UI_btn_smallFun_0, mImg_grade, mVip,
                     mImg_title);
    if (mBox_info) {
        utils::EngineTools::removeChildrenClear(mBox_info.get(), true, true);
        removeAndDispose(mBox_info);
    }
    removeAndDispose(mImg_iconNull);
    ItemBase::clear();
    // NaN is the unset state a new row starts with; init fills both rulers again.
    mRight_ruler = mBottom_ruler = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace com::pelvan::game::ui::element
