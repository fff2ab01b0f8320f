/*
 * Builds one stage row in two steps and keeps it in line with its list entry. init picks the
 * artwork for the current mode and lays down background and arrow; setUI then fills in everything
 * that depends on the stage record and its definition. The fold state lives in the entry's
 * "status": onTOUCH writes it for the whole list, and changeH with changeUILayout turn it into a
 * height and an attached or detached detail panel. The fight button works from the limit and
 * difficulty stored while building. Tear-down has to treat the detached panel separately.
 */
#include "com/pelvan/game/ui/element/ItemPVEcombat.h"

#include <cmath>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PurchaseChecks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"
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

constexpr const char* kNormal = "status_pve_normal";
constexpr const char* kHard = "status_pve_hard";
constexpr const char* kEvents = "status_pve_activities";
// Besides being a picture name this marks the event look: setUI compares mSrc with it to choose
// the text colours.
constexpr const char* kEventBg = "UI_bg_pve_activity_0_0000";

using utils::intOf;

// The answer can be null for an unknown id, so each caller tests it before use.
std::shared_ptr<command::map::GameMapData> definitionOf(const std::string& id) {
    return command::map::GameMapManager::getOnlyExample()->getData(id);
}

}  // namespace

ItemPVEcombat::ItemPVEcombat() = default;

ItemPVEcombat::~ItemPVEcombat() = default;

lattice::controls::renderers::ItemRendererType ItemPVEcombat::registerRow() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVEcombat>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// The state is read from the entry on each call and not kept in the row, so a row object given
// another entry shows that entry's state.
bool ItemPVEcombat::expanded() const { return intOf(data()["status"]) == 1; }

// ---- Building ----

void ItemPVEcombat::init(const Value& _data) {
    const std::string id = _data["id"].toString();
    const auto definition = definitionOf(id);
    // Returning here leaves the row without the parts built below. layoutWH, changeH and onTOUCH
    // therefore test mImg9_bg before doing anything.
    if (!definition) {
        platform::utils::trace("stage row: stage \"" + id + "\" has no definition; the row stays empty");
        return;
    }
    const std::string mode = GlobalData::s_tempPVE_type;
    if (mode == kHard) {
        mSrc = "UI_bg_pve_hard_0_0000";
        mArrows = "UI_bg_arrows_1_0000";
    } else if (mode == kEvents) {
        mSrc = kEventBg;
        mArrows = "UI_bg_arrows_1_0000";
    } else {
        mSrc = "UI_bg_pve_normal_0_0000";
        mArrows = "UI_bg_arrows_1_0001";
    }
    // This comes after the mode's choice and overrides it: such a stage in normal mode gets the
    // event background, and through mSrc the event text colours too.
    if (definition->isFinnal()) {
        mSrc = kEventBg;
        mArrows = "UI_bg_arrows_1_0000";
    }
    if (id == "M_001_3") screen::PveHubHooks::check("M1_1");
    if (id == "M_002_1") screen::PveHubHooks::check("M1_3");
    diff = intOf(_data["diff"]);

    mBaseSpr = std::make_shared<engine::display::Sprite>();
    addChild(mBaseSpr);
    mImg9_bg = GlobalFunction::createScale9Image(mSrc, 0, 0, platform::geom::Rectangle(30, 30, 10, 18));

    // rndList stays null unless the random hero's entry for this difficulty names this very stage
    // and carries a team array. Only then is mRndSpr made, so the two belong together. The sprite
    // is added before the background and so is drawn behind it.
    rndList = Value::null();
    if (GlobalFunction::hasRndAvatar(diff)) {
        const Value rnd = GlobalFunction::getRndAvatarObj(diff);
        if (rnd["cid"].isString() && rnd["cid"].toString() == id && rnd["random_team"].isArray()) {
            rndList = rnd["random_team"];
            mRndSpr = std::make_shared<engine::display::Sprite>();
            mBaseSpr->addChild(mRndSpr);
        }
    }

    mH_max = HEIGHT_MAX;
    mH_min = HEIGHT_MIN;
    // The width must be set before the arrow and the fight button are placed, since both are
    // positioned from it.
    mImg9_bg->setWidth(570);
    mImg9_bg->setHeight(HEIGHT_MIN);
    mBaseSpr->addChild(mImg9_bg);

    mArrowsSpr = std::make_shared<engine::display::Sprite>();
    mArrowsSpr->setTouchable(false);
    mArrows_bg = GlobalFunction::createImage(mArrows);
    mArrowsSpr->addChild(mArrows_bg);
    mArrows_topbg = GlobalFunction::createImage("UI_bg_arrows_2_0000");
    // changeH mirrors this picture with a vertical scale of -1, and the pivot is the point it
    // turns about. The position below is worked out for the picture's middle: half the plate's
    // width across, and half the picture's own height above the plate's bottom.
    GlobalFunction::setPivot(*mArrows_topbg);
    mArrows_topbg->setX(mArrows_bg->x() + mArrows_bg->width() / 2);
    mArrows_topbg->setY(mArrows_bg->y() + mArrows_bg->height() - mArrows_topbg->height() / 2);
    mArrowsSpr->addChild(mArrows_topbg);
    mArrowsSpr->setX(mImg9_bg->x() + (mImg9_bg->width() - mArrowsSpr->width()) / 2);
    // The arrow keeps 12 above the background's lower edge. changeH repeats this formula, so the
    // two must be changed together.
    mArrowsSpr->setY(mImg9_bg->y() + mImg9_bg->height() - mArrowsSpr->height() - 12);
    mBaseSpr->addChild(mArrowsSpr);

    // This comes last because setUI needs the base sprite, the background, mSrc, diff and rndList,
    // all settled above.
    setUI();
}

void ItemPVEcombat::setUI() {
    if (!mBaseSpr || !mImg9_bg) return;
    const Value& record = data();
    const std::string id = record["id"].toString();
    const auto definition = definitionOf(id);
    if (!definition) return;
    const bool eventLook = mSrc == kEventBg;
    const std::uint32_t titleColour = eventLook ? 0xFFCC66 : 0x171717;
    const std::uint32_t detailColour = eventLook ? 0xFFFFFF : 0x990000;
    const std::uint32_t descColour = eventLook ? 0xFFCC66 : 0x4B2C1B;
    const std::string mode = GlobalData::s_tempPVE_type;

    // Portrait.
    mBossId = definition->bossId();
    setAvatar(mBossId, 0, Value::null(), false, false, false);
    if (mAvatar) {
        mAvatar->setTouchable(false);
        mAvatar->setX(30);
        mAvatar->setY(15);
        mBaseSpr->addChild(mAvatar);
    }

    // Separator, just below the portrait.
    _quad = utils::Tools::newQuad(510, 2, 0, 0, 0);
    _quad->setAlpha(0.7);
    _quad->setColor(0x9A6E3D);
    _quad->setVisible(false);
    _quad->setX(27);
    _quad->setY(112);
    // The index puts the line directly under the topmost child, which is the portrait when one was
    // made. The max keeps the index from going negative. The line stays hidden until changeH finds
    // the row open.
    mBaseSpr->addChildAt(_quad, std::max(0, mBaseSpr->numChildren() - 1));

    // Stars.
    const std::int32_t earned = platform::ToInt32(Value(GlobalFunction::getCombatStarById(id)).toNumber());
    double starX = 305;
    for (int i = 0; i < 3; ++i) {
        auto star = GlobalFunction::createImage(i < earned ? "UI_icon_avatarStar_0_0000" : "UI_icon_avatarStar_0_0002");
        star->setTouchable(false);
        star->setScaleX(0.35);
        star->setScaleY(0.35);
        star->setX(starX);
        star->setY(33);
        starX = star->x() + star->width();
        mBaseSpr->addChild(star);
        (i == 0 ? mFirstStar : i == 1 ? mSecondStar : mThirdStar) = star;
    }

    // Title.
    const Value& name = record["name"];
    mTxt_title = GlobalTextStyle::getTextField(name.isNullish() ? std::string() : name.toString(), 25, titleColour,
                                               "left", 160, 35, "");
    mTxt_title->setX(130);
    mTxt_title->setY(33);
    mBaseSpr->addChild(mTxt_title);

    // Fights left (a record without today's fights counts none) and energy.
    mLimit = std::max(0, intOf(definition->limit[static_cast<std::size_t>(std::max(diff, 0))]) -
                             GlobalFunction::getUserCombat(mode, id));

    mTxt_str0 = GlobalTextStyle::getTextField(text(20032, definition->getEnergy(diff)), 20, titleColour, "left", 140, 35, "");
    mTxt_str0->setTouchable(false);
    mTxt_str0->setX(mTxt_title->x());
    mTxt_str0->setY(mTxt_title->y() + 45);
    mBaseSpr->addChild(mTxt_str0);

    mTxt_num = GlobalTextStyle::getTextField(text(20031, mLimit), 20, titleColour, "left", 200, 35, "");
    mTxt_num->setTouchable(false);
    mTxt_num->setX(mTxt_str0->x() + 145);
    mTxt_num->setY(mTxt_str0->y());
    // A count of 20 is still shown; at 21 the field is not added and its reference is given up.
    if (mLimit <= LIMIT_SHOWN_MAX)
        mBaseSpr->addChild(mTxt_num);
    else
        mTxt_num = nullptr;

    // Fight button.
    mBtn_fight = std::make_shared<ZAV_Scale9Button>(
        text(20033), 126, 47, mode == kHard ? "UI_btn_enterGame_1_0000" : "UI_btn_enterGame_0_0000", true, true);
    // The button ends 30 short of the background's right edge: with a width of 126 on 570, x is
    // 414.
    mBtn_fight->setX(mImg9_bg->width() - mBtn_fight->width() - 30);
    mBtn_fight->setY(29);
    mBtn_fight->addEventListener(Event::TRIGGERED, listen(this, &ItemPVEcombat::onTRIGGERED_btn));
    mBaseSpr->addChild(mBtn_fight);
    const Value current = GlobalFunction::current_battle_main(diff);
    if (current.isString() && current.toString() == id) mBtn_fight->showGlow(0, 0);

    // Event badge.
    const std::int32_t badge = intOf(record["status_activity"]);
    // Values 1 to 3 choose the icon at badge - 1 and the matching caption; another value shows no
    // badge. The second icon is halved before the label is placed, because the label starts at the
    // icon's scaled width. The plate is added first so that it lies behind icon and label.
    if (badge >= 1 && badge <= 3) {
        const char* icons[] = {"UI_money_gold_0_0000", "UI_money_exp_0_0000", "UI_money_energy_0_0000"};
        auto plate = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
        plate->setWidth(120);
        auto icon = GlobalFunction::createImage(icons[badge - 1]);
        if (badge == 2) {
            icon->setScaleX(0.5);
            icon->setScaleY(0.5);
        }
        icon->setX(mBtn_fight->x() + 15);
        icon->setY(mBtn_fight->y() + mBtn_fight->height());
        plate->setX(icon->x());
        plate->setY(icon->y());
        const std::string caption = badge == 1 ? text(25042) : badge == 2 ? text(25043) : text(25044);
        auto label = std::make_shared<ZAV_TextField>(caption, 100, 30, true);
        label->setFontSize(15);
        label->setX(icon->x() + icon->width());
        label->setY(icon->y() + 8);
        mBaseSpr->addChild(plate);
        mBaseSpr->addChild(icon);
        mBaseSpr->addChild(label);
    }

    // Power, with the random hero's share.
    double power = definition->getUserPower(diff);
    std::vector<std::uint32_t> powerColours{detailColour, detailColour, detailColour, detailColour};
    // The team array is read by position: 1 is the hero id, 2 and 3 the level values, 6 the leader
    // mark and 10 the bubble's text. The hero object exists only to work out the extra power, so
    // the leader mark is set before that is asked for. Its definition and picture are fetched
    // before clearData.
    if (rndList.isArray() && mRndSpr) {
        auto hero = std::make_shared<Avatar>(rndList[1].toString(),
                                             Value::newObject({{"lv", rndList[2]}, {"slv", rndList[3]}}), false);
        hero->isLeader = intOf(rndList[6]) == 1;
        const double extra = definition->getAvatarPower(*hero, diff);
        const auto heroDefinition = hero->avatarData();
        auto picture = map::EffectLayer::newAvatarImgById(heroDefinition ? heroDefinition->id : rndList[1].toString(), 0, 0);
        hero->clearData();
        if (picture) {
            // The picture sticks out above the background: at 200 by 200 it stands at x 490, y
            // -60, and the bubble at y -60 - 20 - 55 = -135. changeH makes room for this by moving
            // the whole base down.
            picture->setX(550 - 0.3 * picture->width());
            picture->setY(-0.3 * picture->height());
            mRndSpr->addChild(picture);
            m_infoTf = std::make_shared<ZAV_TextPop>(300, 120, "textpop_right");
            m_infoTf->setFontSize(20);
            m_infoTf->show(rndList[10].isNullish() ? std::string() : rndList[10].toString(), 0, 0, 0);
            m_infoTf->setTouchable(false);
            m_infoTf->setX(5);
            m_infoTf->setY(picture->y() - 0.1 * picture->height() - 55);
            mRndSpr->addChild(m_infoTf);
        }
        // The third colour of the power line turns yellow to mark a total that includes the random
        // hero. This and the addition apply even when no picture could be made.
        powerColours[2] = 0xFFFF00;
        power += extra;
    }

    // Detail panel.
    mDetails = std::make_shared<engine::display::Sprite>();
    mDetails->setX(30);
    mDetails->setY(121);
    mTxt_power = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_power->setText(utils::Tools::formatLineX(
        text(20177, utils::Tools::formateNum(power), GlobalData::s_tempTeamPower), powerColours, 1000, 20, false, "left"));
    mDetails->addChild(mTxt_power);
    mTxt_win = GlobalTextStyle::getTextField(text(20178, module::map::GameMapTools::getWinStr(id, true)), 20,
                                             detailColour, "left", static_cast<int>(GlobalData::s_mStageWidth), 35, "");
    mTxt_win->setY(25);
    mDetails->addChild(mTxt_win);
    mTxt_desc = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_desc->setY(55);
    mDetails->addChild(mTxt_desc);

    // The drop column begins 250 before the background's right edge, so with the background at x 0
    // it is 320.
    const double columnX = std::trunc(mImg9_bg->x() + mImg9_bg->width() - 250);
    mTxt_drop = GlobalTextStyle::getTextField(text(90090), 20, titleColour, "left", 90, 35, "");
    mTxt_drop->setX(columnX);
    mTxt_drop->setY(0);
    addDrops(columnX, 0);

    // addDrops must have run by now, because its count decides the layout. Without drops the
    // description may use 31 characters a line and the drop label is left out; with drops it
    // breaks at 19 to stay clear of the icons.
    mDescLine = mDropCount == 0 ? 31 : 19;
    if (mDropCount == 0)
        mTxt_drop = nullptr;
    else
        mDetails->addChild(mTxt_drop);
    const std::vector<std::uint32_t> descColours{descColour};
    const Value& info = record["info"];
    mTxt_desc->setText(utils::Tools::formatLineX(info.isNullish() ? std::string() : info.toString(), descColours,
                                                 mDescLine, 16, false, "left"));

    addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemPVEcombat::onTOUCH));
}

// Fills at most two places, in the order hero, equipment, stone. mDropCount rises only when an
// icon was really made, so a failed one leaves its place to the next kind.
void ItemPVEcombat::addDrops(double columnX, double labelY) {
    mDropCount = 0;
    const std::string id = data()["id"].toString();
    const auto definition = definitionOf(id);
    const std::string mode = GlobalData::s_tempPVE_type;
    const std::string drop = definition ? definition->dropId() : std::string();
    if (!drop.empty()) {
        auto view = GlobalFunction::getAwardByType("avatar", Value(drop), false, Value::null(), "", true, -1);
        if (view.ui) {
            view.ui->setScaleX(0.8);
            view.ui->setScaleY(0.8);
            view.ui->setX(columnX + 5);
            view.ui->setY(labelY + 30);
            mDetails->addChild(view.ui);
            ++mDropCount;
        }
        columnX += 90;
    }
    // Only the hard and event modes have an equipment list, each from its own configuration table.
    // In other modes the list stays null and the loop is passed over.
    Value list = Value::null();
    if (mode == kHard)
        list = GlobalData::s_config_combat_main()[id]["equip_drop"];
    else if (mode == kEvents)
        list = GlobalData::s_mConfig["combat_ploy"][id]["equip_drop"];
    if (list.isArray()) {
        for (std::size_t j = 0; j < list.length() && mDropCount < 2; ++j) {
            const Value& item = list[j];
            // An entry is either an array whose first element is the equipment id, or the id
            // itself.
            const Value key = item.isArray() ? item[std::size_t{0}] : item;
            if (key.isNullish()) continue;
            auto view = GlobalFunction::getAwardByType("equip", Value::newObject({{key.toString(), 1}}), false,
                                                       Value::null(), "", true, 0.8);
            if (!view.ui) continue;
            // The step between icons is one icon width plus 15. With columnX 320 and icons 70
            // wide, list positions 0 and 1 land at 325 and 410. The position in the list counts,
            // not the number of icons shown.
            view.ui->setX(columnX + 5 + static_cast<double>(j) * view.ui->width());
            view.ui->setY(labelY + 35);
            mDetails->addChild(view.ui);
            mEquip = view.ui;
            ++mDropCount;
            columnX += 15;
        }
    }
    if (mode == kEvents && mDropCount < 2) {
        const Value& ploy = GlobalData::s_mConfig["combat_ploy"][id];
        if (ploy.isObject() && !ploy["dn_stone"].isNullish()) {
            auto view = GlobalFunction::getAwardByType("dn_stone", Value(""), false, Value::null(), "", true, -1);
            if (view.ui) {
                view.ui->setX(columnX + 5);
                view.ui->setY(labelY + 35);
                mDetails->addChild(view.ui);
                ++mDropCount;
            }
        }
    }
}

// ---- Height and folding ----

void ItemPVEcombat::layoutWH() {
    if (!mImg9_bg) return;
    setWidth(mImg9_bg->width());
    changeH();
}

// Applies the fold state to height, separator, arrow and detail panel. It can be called
// repeatedly, since each value is set afresh and not added to the last one.
void ItemPVEcombat::changeH() {
    if (!mImg9_bg) return;
    const bool open = expanded();
    if (_quad) _quad->setVisible(open);
    const double h = open ? mH_max : mH_min;
    mImg9_bg->setHeight(h);
    double rowH = h;
    if (mArrowsSpr) mArrowsSpr->setY(mImg9_bg->y() + mImg9_bg->height() - mArrowsSpr->height() - 12);
    if (mArrows_topbg) mArrows_topbg->setScaleY(open ? -1 : 1);
    // The base moves down by 0.8 of the random hero sprite's height and the row grows by the same
    // amount. A sprite 200 high gives a lift of 160, so a folded row becomes 142 + 160 = 302 high.
    if (mRndSpr && mBaseSpr) {
        const double lift = 0.8 * mRndSpr->height();
        mBaseSpr->setY(lift);
        rowH += lift;
    }
    setHeight(rowH);
    changeUILayout();
    if (!open) return;
    auto* list = getOwner();
    if (!list || !list->dataProvider()) return;
    const int last = list->dataProvider()->length() - 1;
    // Opening the last row extends it past the end of what was visible, so the list scrolls to it.
    if (last >= 0 && index() == last) list->scrollToDisplayIndex(last, 0);
}

void ItemPVEcombat::changeUILayout() {
    if (!mDetails || !mBaseSpr) return;
    if (expanded()) {
        // The parent is tested first, so repeated layouts do not add the panel again.
        if (mDetails->parent() != mBaseSpr.get()) mBaseSpr->addChild(mDetails);
    } else if (mDetails->parent()) {
        mDetails->removeFromParent();
    }
}

void ItemPVEcombat::onTOUCH(engine::events::TouchEvent* _event) {
    if (!_event || !mImg9_bg) return;
    if (!_event->getTouch(mImg9_bg.get(), engine::events::TouchPhase::ENDED)) return;
    auto* list = getOwner();
    // A touch that ends while the list scrolls belongs to the scrolling and must not fold a row.
    if (!list || list->isScrolling()) return;
    const auto& collection = list->dataProvider();
    if (!collection) return;
    // The new state is worked out before the loop, because the loop rewrites this row's own entry
    // as well. Entries are matched by id, so two with the same id would open together.
    const std::int32_t status = expanded() ? 0 : 1;
    const std::string id = data()["id"].toString();
    // The entries are the list's own view entries: marking them changes no configuration row.
    for (int i = 0; i < collection->length(); ++i) {
        Value entry = collection->getItemAt(i);
        if (!entry.isObject()) continue;
        entry.set("status", entry["id"].toString() == id ? status : 0);
        collection->updateItemAt(i);
    }
    collection->dispatchEventWith(Event::CHANGE);
}

void ItemPVEcombat::onTRIGGERED(Event*) {}

// ---- The fight button ----

void ItemPVEcombat::onTRIGGERED_btn(Event*) {
    const std::string id = data()["id"].toString();
    const auto definition = definitionOf(id);
    if (!definition) return;
    const Value& player = GlobalData::s_userData();
    const std::string mode = GlobalData::s_tempPVE_type;

    // The stored hero count is refreshed from the player's data before it is compared. A count
    // equal to the limit is already full: 50 of 50 stops here. Written as a negated "less than",
    // the test also stops on a limit that is not a number.
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(player["avatars"]));
    if (!(GlobalData::s_userData_avatarNum() < player["attrs"]["avatar_len"].toNumber())) {
        GlobalFunction::popAvatarLen();
        return;
    }
    if (mode == kHard || mode == kEvents) {
        // The first configuration element is the equipment limit, and reaching it counts as full.
        // Without an array there this check is skipped.
        const Value& bag = GlobalData::s_mConfig_simple["equip_config"];
        if (bag.isArray() &&
            utils::Tools::getElementNum(player["my_equips"]) >= intOf(bag[std::size_t{0}])) {
            GlobalFunction::popEquipFull();
            return;
        }
    }
    const std::int32_t cost = definition->getEnergy(diff);
    const auto e = GlobalFunction::getEnergy();
    if (e.energy >= cost && mLimit > 0 && e.max >= cost) {
        showNextFriend();
        return;
    }
    // From here on some condition has failed, and the fights come first because energy cannot help
    // a stage with none left. Cost 10 with energy 4 and 2 fights left passes this test and goes on
    // to the energy offer.
    if (mLimit < 1) {
        GlobalFunction::popError(text(90031), false, "");
        return;
    }
    const global::PurchaseRules::EnergyOffer offer = global::PurchaseChecks::energyOffer();
    if (offer.left < 1) {
        GlobalFunction::popError(text(90032, offer.limit), false, "");
        return;
    }
    if (e.maxExtra < cost) {
        GlobalFunction::popError(text(90052), false, "");
        return;
    }
    GlobalFunction::AlertButtonGroup buttons;
    // The callbacks capture nothing from the row, so they stay valid if the row is gone before the
    // player answers.
    buttons.ok = [] { GlobalFunction::service_energy(); };
    buttons.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert(text(20095),
                             utils::Tools::formatLineX(text(90002, offer.price, offer.limit, offer.left), GlobalTextStyle::COLOR_W_Y_Y_G,
                                                       21, 20, false, "left"),
                             buttons, true);
}

void ItemPVEcombat::showNextFriend() {
    const std::string id = data()["id"].toString();
    // The stage is named before either panel opens, so that the panel can find it.
    GlobalData::s_tempPVE_combatID = id;
    if (module::map::GameMap::canHelp(id)) {
        GlobalFunction::showPanel_Center("center_pve_friend", false, true, Value::null(), false);
        return;
    }
    // Without an assisting friend both values are set, so a helper chosen for an earlier stage is
    // not carried into this one.
    GlobalData::s_isNoFriendToPVE = true;
    GlobalData::s_tempHelpAvatar = Value::null();
    GlobalFunction::showPanel_Center("center_pve_embattle", false, true, Value::null(), false);
}

// ---- Tear-down ----

void ItemPVEcombat::forgetParts() {
    screen::forget(mBaseSpr, mImg9_bg, mArrowsSpr, mArrows_bg, mArrows_topbg, _quad, mFirstStar, mSecondStar,
                   mThirdStar, mEquip, mRndSpr, m_infoTf, mBtn_fight, mTxt_power, mTxt_desc, mTxt_win, mTxt_drop);
    // The detail panel is no child while the row is folded: dispose it here.
    if (mDetails) {
        if (!mDetails->parent()) mDetails->dispose();
        mDetails = nullptr;
    }
    rndList = Value::null();
    mDropCount = 0;
}

void ItemPVEcombat::clear() {
    // The folded row's panel is disposed before the base class clears, as it is outside the child
    // tree. A panel still attached is only released later, in forgetParts.
    if (mDetails && !mDetails->parent()) {
        mDetails->dispose();
        mDetails = nullptr;
    }
    ItemPVEmain::clear();
    forgetParts();
}

void ItemPVEcombat::onREMOVED_FROM_STAGE(Event* _event) {
    // These parts are removed while their references still exist; forgetParts has to come last
    // because it clears them.
    removeAndDispose(mEquip, mFirstStar, mSecondStar, mThirdStar);
    ItemPVEmain::onREMOVED_FROM_STAGE(_event);
    forgetParts();
}

}  // namespace com::pelvan::game::ui::element
