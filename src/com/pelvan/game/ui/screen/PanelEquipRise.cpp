/*
 * Raises one item's level: it draws the item's values and price, sends the press to the server and
 * animates the answer. The level on screen (mShownLv) is kept apart from the one in the player
 * record, because applyRise writes the record at once while the columns must show the old level
 * until the slide-in ends. A reply runs applyRise, then re_equip_rise, which has updateAttUIs
 * build the second column; tweenComplete then takes over the record's level and rebuilds with one
 * column. The tween and banner callbacks run on mSteps, so it has to exist before anything is
 * animated.
 */
#include "com/pelvan/game/ui/screen/PanelEquipRise.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ActionPipeline.h"
#include "com/pelvan/game/ui/shape/FrameSteps.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/animation/Transitions.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "engine/display/Stage.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::screen {

using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {
constexpr const char* METHOD = "user.equip_rise";
constexpr const char* METHOD_DATA = "user.equip_rise: data";

// Takes the pointer by reference so the member itself ends up null; a second call, or a call
// before the box was ever built, does nothing.
void clearBox(std::shared_ptr<Sprite>& box) {
    if (!box) return;
    utils::EngineTools::removeChildrenClear(box.get(), true, true);
    box->removeFromParent(true);
    box.reset();
}
}  // namespace

PanelEquipRise::PanelEquipRise() = default;

PanelEquipRise::~PanelEquipRise() = default;

// Read from the global on each call and not stored, so the columns, the price and the request
// follow whatever item is selected at that moment.
std::string PanelEquipRise::itemId() const { return GlobalData::s_tempEquipCurrSelected; }

void PanelEquipRise::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(90411), 730, 640, true);
    initOtherUIs();
}

void PanelEquipRise::initOtherUIs() {
    mPrice_num = 0;
    mCurr_lv = 0;
    mStatus_up = false;
    // Made before the early return below and before the first updateAttUIs, which uses it without
    // a null check when it animates.
    mSteps = std::make_unique<shape::FrameSteps>(*this);
    mBox_equip = std::make_shared<Sprite>();
    mBox_equip->setX(75);
    mBox_equip->setY(220);
    addChild(mBox_equip);

    const shape::FunItem item = shape::readFunItem(itemId());
    mEntry = item.entry;
    mCurrEquip = shape::makeFunCard(mEntry, *mBox_equip);
    // Without a record only the card and the glow are shown. The base image and the button stay
    // null, and that is what makes updateAttUIs stop early for such an item.
    if (item.missing()) {
        setChangeStatusUI();
        return;
    }
    // -1 stands for a record without a level; getAttBase and the price then fall back to the level
    // that Equip holds.
    mShownLv = item.record["lv"].isNullish() ? -1 : item.record["lv"].toInt32();
    mImg9_base = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 490, 350, platform::geom::Rectangle(25, 25, 10, 10));
    mBox_equip->addChild(mImg9_base);

    mBtn_to = std::make_shared<element::ZAV_Scale9Button>(global::text(20259), 155, 70,
                                                         element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
    // Places the button's right edge 70 past the base's: with the base at x 0 and 490 wide and a
    // button 155 wide, x is 405.
    mBtn_to->setX(mImg9_base->x() + mImg9_base->width() - mBtn_to->width() + 70);
    mBtn_to->setY(600);
    mBtn_to->addEventListener(Event::TRIGGERED, listen(this, &PanelEquipRise::onTRIGGERED_up));
    addChild(mBtn_to);

    _mTxt_currentCoin = std::make_shared<element::ZAV_MutilTextFieldIcon>(global::text(90444), "0", "UI_money_gold_0_0000",
                                                                          0xFFFFFF, 0xFFFFFF, 20);
    _mTxt_currentCoin->setX(mCurrEquip->x() + 80);
    _mTxt_currentCoin->setY(mBtn_to->y() + 20);
    addChild(_mTxt_currentCoin);

    _spRule = shape::addHelpLink(*this, 90517, com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_ADD_RISE);
    // No gain is on show yet (mStatus_up is false), so this draws the current column only and sets
    // the price and the button.
    updateAttUIs(false, 0, 1);
}

void PanelEquipRise::setChangeStatusUI() {
    if (!mBox_equip) return;
    mGlow = shape::showNoItem(*mBox_equip, 0x66FF99);
    checkGuide();
}

// Without a card an empty Value is passed on, so the call is also valid from the no-item path.
void PanelEquipRise::checkGuide() { shape::riseGuideArrow(mCurrEquip ? mCurrEquip->data() : Value(), mStatus_up); }

// Both columns are thrown away and built anew on each call, which is also how the risen column
// disappears after the slide-in. With `_onlyClear` nothing is rebuilt, but the price, the button
// and the arrow are still refreshed.
void PanelEquipRise::updateAttUIs(bool _onlyClear, std::int32_t _upLvGrade, std::int32_t _lvTimes) {
    clearBox(mBox_data);
    clearBox(mBox_dataUp);
    if (!_onlyClear) {
        if (!mImg9_base) return;
        mBox_data = getAttBase(itemId(), false, mShownLv);
        mBox_data->setTouchable(false);
        mBox_data->setX(mImg9_base->x() + 50);
        mBox_data->setY(mImg9_base->y() + 50);
        mBox_equip->addChild(mBox_data);
        // The second column needs a rise in progress and a shown level below the cap. Its level is
        // the shown one plus the gain: 10 with a gain of 2 gives a column for level 12.
        if (mStatus_up && mShownLv < GlobalFunction::getEquipRiseMaxLv()) {
            mBox_dataUp = getAttBase(itemId(), true, mShownLv + _lvTimes);
            mBox_dataUp->setTouchable(false);
            mBox_dataUp->setX(mBox_data->x() + COLUMN_GAP);
            mBox_dataUp->setY(mBox_data->y());
            mBox_equip->addChild(mBox_dataUp);
            // A pivot of 30 draws the column 30 to the left of its place, and alpha 0 hides it.
            // The tween takes both to their end values, so the column fades in while moving right.
            mBox_dataUp->setPivotX(30);
            mBox_dataUp->setAlpha(0);
            // Taken before the tween starts; tweenComplete, bannerDone and the tear-down each
            // release it.
            mTouchLock.take();
            if (_upLvGrade > 0) {
                // A banner left from an earlier rise is taken off first, so two never stand on top
                // of each other.
                if (mSpr_) mSpr_->removeFromParent(true);
                mSpr_.reset();
                // Grade 1 gets style 1 with word 50004; grade 2 and above share style 2 with word
                // 50003. Grades 0 and -1 never get here.
                const int style = _upLvGrade == 1 ? 1 : 2;
                mSpr_ = stage::OverlayHooks::superWord(style == 1 ? "50004" : "50003", style, 0.65, 0, 0);
                // The banner removes itself at its end; six frames later the game takes touches
                // again, should the slide-in still run.
                if (mSpr_) {
                    // Held weakly so that the waiting step does not keep the banner alive. mSpr_
                    // may still own it after it has left the stage, hence the test for a stage as
                    // well as for an expired pointer.
                    std::weak_ptr<engine::display::DisplayObject> banner = mSpr_;
                    mSteps->afterFrames(BANNER_FRAMES, [this] { bannerDone(); }, [banner] {
                        const auto shown = banner.lock();
                        return !shown || !shown->stage();
                    });
                }
            }
            mSteps->tween(Value(mBox_dataUp), 1.0, std::string(engine::animation::Transitions::EASE_OUT),
                          {{"alpha", 1}, {"pivotX", 0}}, [this] { tweenComplete(); });
        }
    }
    // The price and the button, from the level the current column shows.
    const Value record = GlobalData::s_userData()["my_equips"][itemId()];
    // The level is stored in mCurr_lv together with the price worked out for it, so a press sends
    // the same level the player saw the price for.
    if (record.isObject()) {
        const module::equip::Equip equip(itemId(), record);
        const std::int32_t level = mShownLv >= 0 ? mShownLv : equip.lv;
        mPrice_num = equip.getRiseGold(level);
        mCurr_lv = level;
        if (_mTxt_currentCoin) _mTxt_currentCoin->setTxt2(std::to_string(mPrice_num));
    }
    // A price of 0 means there is no rise to buy, so the button is disabled.
    if (mBtn_to) mBtn_to->setEnabled(mPrice_num != 0);
    checkGuide();
}

// The flag has to fall before the rebuild, otherwise updateAttUIs would build a second column and
// start the slide-in again. The touch lock is released only once the new level stands on the
// screen.
void PanelEquipRise::tweenComplete() {
    mStatus_up = false;
    const Value record = GlobalData::s_userData()["my_equips"][itemId()];
    if (record.isObject() && !record["lv"].isNullish()) mShownLv = record["lv"].toInt32();
    updateAttUIs(false, 0, 1);
    mTouchLock.release();
    // The callback uses this screen, so it is wrapped by the screen's subscriptions before it is
    // handed to the guide.
    global::RuleHooks::guideCheck(stage::GuideTools::EQUIP_RISE_END_SPEAK, subscriptions().guard([this] { checkGuide(); }));
}

void PanelEquipRise::bannerDone() {
    mSpr_.reset();
    mTouchLock.release();
}

// Builds a detached column; the caller places it and adds it to the box. A negative `_lv` means
// the item's own level.
std::shared_ptr<Sprite> PanelEquipRise::getAttBase(const std::string& _eid, bool _isUp, std::int32_t _lv) {
    auto column = std::make_shared<Sprite>();
    const int width = static_cast<int>(GlobalData::s_mStageWidth * 0.5);
    const int height = 46;
    const std::uint32_t colour = _isUp ? NEW_COLUMN_COLOUR : 0xFFFFFF;
    auto field = [&](const std::string& text, int size, std::uint32_t c) {
        return GlobalTextStyle::getTextField(text, size, c, "left", width, height);
    };
    const Value record = GlobalData::s_userData()["my_equips"][_eid];
    if (!record.isObject()) {
        auto missing = field(global::text(90084), 24, colour);
        missing->setY(-49);
        column->addChild(missing);
        return column;
    }
    const module::equip::Equip equip(_eid, record);
    const std::int32_t level = _lv >= 0 ? _lv : equip.lv;
    auto upIcon = [&](const engine::display::DisplayObject& row) {
        if (!_isUp) return;
        auto tag = GlobalFunction::createImage("UI_equip_tag_0_0000");
        if (!tag) return;
        tag->setX(row.x() - tag->width() - 10);
        tag->setY(row.y() + 2);
        column->addChild(tag);
    };
    // Only the current column carries the name; its y of -170 lifts it far above the value rows.
    if (!_isUp) {
        const auto definition = equip.equipData();
        auto name = field(definition ? definition->name : std::string(), 20, colour);
        name->setX(65);
        name->setY(-170);
        column->addChild(name);
    }
    // The level line lands at -15 and leaves y at 19. Each row is drawn 20 below y and then moves
    // it on by 34, so the first rows stand at 39, 73 and 107.
    double y = 5;
    auto levelLine = field(global::text(20079, level), 20, colour);
    levelLine->setY(y - 20);
    column->addChild(levelLine);
    upIcon(*levelLine);
    y = levelLine->y() + ROW_STEP;
    // A value of 0 or less is skipped without using up a row, so the next one closes the gap.
    // `keep` forces the row and drops the plus sign from its label. The risen column shows bare
    // numbers, as the labels already stand beside it.
    auto row = [&](int textId, std::int32_t value, bool keep) {
        if (value <= 0 && !keep) return;
        const std::string text = _isUp ? std::to_string(value)
                                       : global::text(textId) + (keep ? " " : " +") + std::to_string(value);
        auto line = field(text, 20, _isUp ? NEW_VALUE_COLOUR : 0xFFFFFF);
        line->setY(y + 20);
        y += ROW_STEP;
        column->addChild(line);
        upIcon(*line);
    };
    row(20283, equip.getHpMax(level, false), false);
    row(20284, equip.getDamage(level, false), false);
    row(20285, equip.getDePh(level), false);
    row(20286, equip.getDeMa(level), false);
    row(20287, equip.getRange(), false);
    row(20288, equip.getSpeed(), false);
    // The second group starts at a fixed height, its first row at 160, however many rows were
    // drawn above.
    y = EXTRA_ROWS_Y;
    bool extra = false;
    // `extra` is set by the attribute's presence and not by its value, so the closing total
    // appears even if the attribute's own row was skipped for being 0.
    if (equip.hasHit()) extra = true, row(30021, equip.getHit(level), false);
    if (equip.hasFlee()) extra = true, row(30022, equip.getFlee(level), false);
    if (equip.hasCrit()) extra = true, row(30023, equip.getCrit(level), false);
    if (equip.hasTough()) extra = true, row(30024, equip.getTough(level), false);
    if (extra) row(20273, equip.getPoteNow(level), true);
    return column;
}

// Each check gives a condition that stops the press, paired with the message for it. Id and level
// are copied here, so the request describes the item and level at the time of the press.
void PanelEquipRise::onTRIGGERED_up(Event*) {
    const std::string id = itemId();
    const std::int32_t level = mCurr_lv;
    shape::ActionPipeline(*this)
        .check([this] { return GlobalData::s_userData()["gold"].toNumber() < mPrice_num; },
               [] { GlobalFunction::popError(global::text(10023), false, "A_6999_3"); })
        .check([level] { return level >= GlobalFunction::getEquipRiseMaxLv(); },
               [] { GlobalFunction::popError(global::text(90083), false, ""); })
        .check([id] { return !GlobalData::s_userData()["my_equips"][id].isObject(); },
               [] { GlobalFunction::popError(global::text(90084), false, ""); })
        .run([this, id, level] {
            // The reply is split in two: applyRise is static and touches only the player's data,
            // while the second function needs this screen for the animation.
            net::SendServiceRPCFun::send_user_equip_rise(
                guardedReply(*this, [](const Value& re) { return applyRise(re); },
                             [this](const Value&, const std::optional<Rise>& rise) {
                                 if (rise) re_equip_rise(*rise);
                             }),
                Value::newObject({{"eqid", id}, {"lv", level}}));
        });
}

// With keys 1, 2 and 10, a gain of 1 gives 0, 2 gives 1, 10 gives 2 and 3 gives -1. Only results
// above 0 lead to a banner, so the smallest configured gain passes without one.
std::int32_t PanelEquipRise::riseGrade(const Value& equipMultiple, std::int32_t gain) {
    if (!equipMultiple.isObject() || !equipMultiple.object()) return -1;
    std::vector<std::int32_t> keys;
    for (const auto& [key, value] : equipMultiple.object()->members()) keys.push_back(Value(key).toInt32());
    // As numbers: with gains 1, 2 and 10 the largest is the last.
    std::sort(keys.begin(), keys.end());
    const auto at = std::find(keys.begin(), keys.end(), gain);
    return at == keys.end() ? -1 : static_cast<std::int32_t>(at - keys.begin());
}

std::optional<PanelEquipRise::Rise> PanelEquipRise::applyRise(const Value& _re) {
    const utils::ReplyFields reply(_re, METHOD);
    // The new level and the gold total: without them, or with a level that is no whole count, the
    // reply cannot be read (the player is told) and nothing is written.
    const Value* data = reply.list("data");
    if (!data || data->length() < 2) {
        utils::ReplyFields::noteUnreadable(METHOD_DATA);
        return std::nullopt;
    }
    const Value& level = (*data)[std::size_t{0}];
    const Value& gold = (*data)[std::size_t{1}];
    if (!utils::ReplyFields::isCount(level) || !gold.isNumber()) {
        utils::ReplyFields::noteUnreadable(METHOD_DATA);
        return std::nullopt;
    }
    const Value* params = reply.object("params", utils::ReplyFields::Optional);
    // The item named in the reply's own params comes first, since the selection may have moved on
    // since the press; the selection serves only if the params name none.
    const std::string id = params && !(*params)["eqid"].isNullish() ? (*params)["eqid"].toString()
                                                                  : GlobalData::s_tempEquipCurrSelected;
    Rise rise;
    // This refers to the live record, so the old level has to be read before equipRise below
    // writes the new one.
    const Value& record = GlobalData::s_userData()["my_equips"][id];
    if (record.isObject()) {
        rise.shown = true;
        rise.before = record["lv"].toInt32();
        rise.after = level.toInt32();
    }
    // Called even when the item has no record, because the gold total must be stored in that case
    // too.
    global::EquipRecords::equipRise(id, level, gold);
    // The rise tutorial's progress grows with every rise.
    stage::GuideTools::doModuleGuide(stage::GuideTools::EQUIP_RISE_GUIDE_TYPE, 20);
    return rise;
}

void PanelEquipRise::re_equip_rise(const Rise& rise) {
    mStatus_up = true;
    if (!rise.shown) {
        // The item is gone: the gold was taken, there is nothing to show rising.
        mStatus_up = false;
        return;
    }
    const std::int32_t gain = rise.after - rise.before;
    // The record already holds the new level; setting the old one back here keeps the current
    // column at the start of the rise. From 10 to 12, the columns show 10 and 12 with a gain of 2.
    mShownLv = rise.before;
    updateAttUIs(false, riseGrade(GlobalData::s_mConfig_simple["equip_multiple"], gain), gain);
    sound::SoundManager::getOnlyExample().playSound("E_9008", -1);
    // The rise bursts over the card at twice its size.
    if (stage() && mCurrEquip) {
        const platform::geom::Rectangle b = mCurrEquip->getBounds(stage());
        stage::OverlayHooks::effect("E_4014", std::trunc(b.x + 51), std::trunc(b.y + 51), 2.0, -1, 1, 0);
    }
}

void PanelEquipRise::onTRIGGERED_closePanel(Event*) { shape::closeFunPopup(*this); }

void PanelEquipRise::onREMOVED_FROM_STAGE(Event* _event) {
    // The lock covers the whole game, so it is given back first; a slide-in cut short by closing
    // would otherwise leave touches blocked.
    mTouchLock.release();
    // Dropped before the boxes, since its pending steps move the risen column and call back into
    // this screen.
    mSteps.reset();
    if (mSpr_) mSpr_->removeFromParent(true);
    mSpr_.reset();
    clearBox(mBox_data);
    clearBox(mBox_dataUp);
    if (mCurrEquip) mCurrEquip->clear();
    if (mBox_equip) utils::EngineTools::removeChildrenClear(mBox_equip.get(), true, true);
    removeAndDispose(mBox_equip, mCurrEquip, mBtn_to, mImg9_base, _spRule, _mTxt_currentCoin);
    forget(mGlow);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
