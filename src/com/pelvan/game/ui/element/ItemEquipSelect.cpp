/*
 * Draws an equipment row from its data entry and carries out the put-on or take-off behind its
 * button. init lays the background, then setEquip creates mEquip and mEquipUI, which setOtherUIs
 * and setUsedStatusUI read, so it has to run before them. A press goes from onTRIGGERED_btns to
 * dress, which changes the sets, sends them and tells the screens without waiting for the reply.
 * The dress functions are static and work only on the values passed in and on global state.
 * clearChildren and onREMOVED_FROM_STAGE both take the glow out of the juggler before the fields
 * are dropped.
 */
#include "com/pelvan/game/ui/element/ItemEquipSelect.h"

#include <cmath>

#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/PanelEquipInfoSelect.h"
#include "com/pelvan/game/ui/shape/EquipIcon.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/ValueGraph.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using platform::Value;
using global::GlobalFunction;
using global::GlobalTextStyle;
using module::equip::Equip;

namespace {

// The cast cuts the fraction off: a stage 641 wide with part 0.3 gives 192, from 192.3.
int stageShare(double part) { return static_cast<int>(GlobalData::s_mStageWidth * part); }

// Null and missing values become an empty text here instead of going through toString.
std::string idText(const platform::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

}  // namespace

ItemEquipSelect::ItemEquipSelect() = default;

ItemEquipSelect::~ItemEquipSelect() = default;

lattice::controls::renderers::ItemRendererType ItemEquipSelect::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemEquipSelect>(); });
}

// ---- Building ----

void ItemEquipSelect::init(const Value& _data) {
    _bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", static_cast<int>(GlobalData::s_mStageWidth - 165), 95,
                                            platform::geom::Rectangle(110, 55, 70, 20));
    _bg->setX(108);
    _bg->setY(5);
    addChild(_bg);
    const Value& isHad = _data["isHad"];
    // Without isHad the row stays a bare background and mEquip and mEquipUI remain unset, so
    // updateEquipUI, setUsedStatusUI and setOtherUIs test them first.
    if (isHad.isNullish()) return;
    const std::string id = idText(_data["id"]);
    if (platform::LooseEquals(isHad, Value(2))) {
        // Level -1 leaves out the label on the icon; setOtherUIs writes the level beside the name
        // instead.
        setEquip(id, _data, 8, 7, -1);
        setFunBtnUI(global::text(20268), true, ZAV_Scale9Button::BUTTON_SMALL);
    } else if (platform::LooseEquals(isHad, Value(0))) {
        setEquip(id, _data, 8, 7, -1);
        setFunBtnUI(global::text(20274), true, ZAV_Scale9Button::BUTTON_RED);
    } else {
        return;
    }
    setOtherUIs(GlobalFunction::checkEquipIsBook(idText(_data["eid"])));
    setUsedStatusUI();
}

void ItemEquipSelect::layoutWH() {
    setWidth(BG_WIDTH);
    setHeight(BG_HEIGHT);
    tweenX(true, false);
}

void ItemEquipSelect::setEquip(const std::string& _id, const Value& _data, double _x, double _y, std::int32_t _lv) {
    // Earlier values are replaced here without being taken off the row, so the row has to be
    // cleared before a second call.
    mEquip = std::make_shared<Equip>(_id, _data);
    mEquipUI = mEquip->getRes(nullptr, 1.0);
    mEquipUI->setX(_x);
    mEquipUI->setY(_y);

    // A skill book's level comes from the player's own record of it.
    const Value& records = GlobalData::s_userData()["my_equips"];
    const Value mine = Equip::getMyEquipData(_id);
    // When the player has no record of this id, the record of the currently selected item stands
    // in.
    const Value record = mine.toBoolean() ? mine : records[GlobalData::s_tempEquipCurrSelected];
    const auto definition = mEquip->equipData();
    const bool book = definition && GlobalFunction::checkEquipIsBook(definition->id);
    // n matters only for the level label of a book: with slv 3 in the record and 1 in mEquip, the
    // label shows 3. Without a record it falls back to mEquip->slv.
    const std::int32_t n = book && record.toBoolean() ? record["slv"].toInt32() : mEquip->slv;

    // A halo level of 0 or less gives no glow, and mEquip_clip stays null; the tear-down methods
    // allow for that.
    if (mEquip->haloLv > 0) {
        mEquip_clip = map::EffectLayer::newMc(GLOW_CLIP, 0, 0, 30, false);
        if (mEquip_clip) {
            mEquip_clip->setAlpha(shape::haloGlowAlpha(mEquip->haloLv));
            // Without a tint for this halo level the clip keeps its own colours.
            if (const auto tint = shape::haloGlowColor(mEquip->haloLv)) mEquip_clip->setColor(*tint);
            mEquip_clip->setPivotX(0);
            mEquip_clip->setPivotY(0);
            mEquip_clip->setScaleX(2.1);
            mEquip_clip->setScaleY(2.1);
            // The juggler plays the clip. Whatever is added here must be removed in both
            // clearChildren and onREMOVED_FROM_STAGE, or the juggler would go on advancing the
            // glow of a row that is gone.
            if (auto* juggler = global::gameJuggler()) juggler->add(mEquip_clip);
            // The scaled glow starts 18 units left of and above the icon to surround it: an icon
            // at (8, 7) puts it at (-10, -11).
            mEquip_clip->setX(mEquipUI->x() - 18);
            mEquip_clip->setY(mEquipUI->y() - 18);
            mEquip_clip->setTouchable(false);
            addChild(mEquip_clip);
        }
    }
    // The icon is added after the glow so that it is drawn over it.
    addChild(mEquipUI);
    if (_lv < 0) return;

    mTxt_lv = std::make_shared<engine::display::Sprite>();
    const std::string s = global::text(20017, book ? n : mEquip->lv);
    // The width is 10 for each byte of the text, not for each character: five ASCII characters
    // give 50, while a character stored in three bytes counts for 30 by itself.
    auto label = std::make_shared<ZAV_TextField>(s, static_cast<int>(10 * s.size()), 35, true);
    label->style("", 20, 0xFFFFFF, "center");
    label->shadowFilter(0x171717);
    mTxt_lv->addChild(label);
    mTxt_lv->setTouchable(false);
    mTxt_lv->setX((mEquipUI->width() - label->width()) / 2 + 3);
    // The label hangs near the icon's lower edge. For an icon at y 7 and 100 high it lands at 88
    // when symp is negative and at 85 otherwise.
    mTxt_lv->setY(mEquipUI->y() + mEquipUI->height() - (mEquip->symp < 0 ? 19 : 22));
    addChild(mTxt_lv);
}

void ItemEquipSelect::setFunBtnUI(const std::string& _str, bool _enable, const std::string& _ui) {
    mBtn_fun = std::make_shared<ZAV_Scale9Button>(_str, 84, 45, _ui, true, false);
    // onTRIGGERED_btns is virtual, so a press reaches the override of a subclass although the base
    // method is named here.
    mBtn_fun->addEventListener(Event::TRIGGERED, listen(this, &ItemEquipSelect::onTRIGGERED_btns));
    mBtn_fun->setEnabled(_enable);
    // For a button 84 by 45 this gives y = (105 - 45 + 26) / 2 = 43. The x below is 580 - 84 - 10
    // = 486, moved to 503 when tag is 0 and to 484 otherwise.
    mBtn_fun->setY(std::trunc((BG_HEIGHT - mBtn_fun->height() + 26) * 0.5));
    const bool tagZero = platform::LooseEquals(data()["tag"], Value(0));
    mBtn_fun->setX(BG_WIDTH - mBtn_fun->width() - 10 + (tagZero ? 17 : -2));
    addChild(mBtn_fun);
}

// Puts an empty box and a tick on the same spot and shows the tick only if the data is marked as
// selected. Both images ignore touches, so a touch on them can reach the background, where
// bg_Touch listens. Call setEquip first, since the tick is positioned only when mEquipUI exists.
void ItemEquipSelect::setFunSelect() {
    select_Bg = GlobalFunction::createImage("UI_tag_sell_to_book_0000", false);
    select_Bg->setTouchable(false);
    select_Bg->setX(BG_WIDTH - select_Bg->width() - 30);
    select_Bg->setY(std::trunc((BG_HEIGHT - select_Bg->height()) * 0.5) - 2);
    addChild(select_Bg);
    mUI_select = GlobalFunction::createImage("UI_tag_sell_to_book_0001", false);
    mUI_select->setTouchable(false);
    addChild(mUI_select);
    if (mEquipUI) {
        mUI_select->setX(BG_WIDTH - mUI_select->width() - 30);
        mUI_select->setY(std::trunc((BG_HEIGHT - mUI_select->height()) * 0.5) - 2);
    }
    mUI_select->setVisible(data()["selected"].toBoolean());
    if (_bg) _bg->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemEquipSelect::bg_Touch));
}

void ItemEquipSelect::updateEquipUI() {
    if (!mEquipUI || !mEquip) return;
    // The sprite is emptied and handed back to getRes instead of being replaced, so the icon keeps
    // its position and its place in the drawing order.
    utils::EngineTools::removeChildrenClear(mEquipUI.get(), true, true);
    mEquip->getRes(mEquipUI, 1.0);
}

std::int32_t ItemEquipSelect::setUsedStatusUI() {
    if (!mEquip || !mEquipUI) return -1;
    const std::int32_t k = GlobalFunction::checkEquipHasUsed(idText(data()["id"]));
    if (k < 0) return k;
    // The last digit is dropped to get the team position: 23 gives 2 and 7 gives 0. A negative k
    // has already been returned, so callers can test the answer with >= 0.
    const std::int32_t p = k / 10;
    mUsedBar = utils::Tools::newQuad(82, 16, 0, 0, 0x000000);
    mUsedBar->setTouchable(false);
    mUsedTxt = std::make_shared<ZAV_TextField>("", 82, 20, true);
    mUsedTxt->style("", 15, 0xFFFFFF, "center");
    mUsedTxt->setTouchable(false);
    // The bar goes in before its text, and both after the icon, so that the text lies on top.
    addChild(mUsedBar);
    addChild(mUsedTxt);
    mUsedBar->setX(mEquipUI->x() + 5);
    mUsedBar->setY(mEquipUI->y() + mEquipUI->height() - mUsedBar->height() - 10);
    mUsedTxt->setX(mUsedBar->x());
    mUsedTxt->setY(mUsedBar->y() - 2);
    // Position 0 has a text of its own without a number; the others fill their number into text
    // 10131.
    mUsedTxt->setText(p != 0 ? global::text(10131, p) : global::text(10130));
    return p;
}

void ItemEquipSelect::setOtherUIs(bool _isBook) {
    if (!mEquip) return;
    const int w = stageShare(0.3);
    // An item without a definition still gets its line, with an empty name.
    const auto definition = mEquip->equipData();
    auto name = GlobalTextStyle::getTextField(definition ? definition->name : std::string(), 20, 0x111111, "left", w, 46, "");
    name->setX(130);
    name->setY(15);
    auto level = GlobalTextStyle::getTextField(global::text(20079, _isBook ? mEquip->slv : mEquip->lv), 20, 0x4B2C1B,
                                               "left", w, 46, "");
    level->setY(15);
    // In languages other than English the level moves 50 closer to the name: with a name 192 wide
    // it starts at 272 instead of 322.
    level->setX(name->x() + name->width() - (com::pelvan::global::MainConfig::s_isEnglish ? 0 : 50));
    addChild(name);
    addChild(level);
    // A book shows its skill's text where other items show attributes, so it returns before the
    // attribute lines and the magic box.
    if (_isBook) {
        const auto skill = mEquip->getBookSkill(nullptr);
        auto info = GlobalTextStyle::getTextField(skill ? skill->getInfo() : std::string(), 16, 0x4B2C1B, "left", 360, 48, "");
        info->setTouchable(false);
        info->setX(130);
        info->setY(45);
        addChild(info);
        return;
    }
    // The order of the six calls is a ranking, because createAttTxt stops after two lines. With no
    // hit points, damage 12 and a third value of 5, texts 20284 and 20285 appear and the rest are
    // left out.
    mAttBaseNum = 0;
    createAttTxt(20283, mEquip->getHpMax(-1, false), nullptr);
    createAttTxt(20284, mEquip->getDamage(-1, false), nullptr);
    createAttTxt(20285, mEquip->getDePh(-1), nullptr);
    createAttTxt(20286, mEquip->getDeMa(-1), nullptr);
    createAttTxt(20287, mEquip->getRange(), nullptr);
    createAttTxt(20288, mEquip->getSpeed(), nullptr);
    mAttNewNum = 0;
    // The same point value is added to each extra attribute the item has: hit 4 with point 3 shows
    // 7. Here too the first two positive results win.
    const std::int32_t point = mEquip->getPoint(-1);
    if (mEquip->hasHit()) createAttNewTxt(30021, mEquip->hit + point, nullptr);
    if (mEquip->hasFlee()) createAttNewTxt(30022, mEquip->flee + point, nullptr);
    if (mEquip->hasCrit()) createAttNewTxt(30023, mEquip->crit + point, nullptr);
    if (mEquip->hasTough()) createAttNewTxt(30024, mEquip->tough + point, nullptr);
    // A negative symp means there is no magic box to draw.
    if (mEquip->symp < 0) return;
    // An old box is emptied and taken off first, so calling this again does not stack two boxes.
    if (mBox_magic) {
        utils::EngineTools::removeChildrenClear(mBox_magic.get(), true, true);
        mBox_magic->removeFromParent(true);
    }
    mBox_magic = getMagicUIs(mEquip->symp, mEquip->magic, true, 1.0);
    mBox_magic->setX(level->x() - 10);
    mBox_magic->setY(level->y() + 30);
    addChild(mBox_magic);
}

void ItemEquipSelect::createAttTxt(std::int32_t _strId, std::int32_t _attValue, engine::display::DisplayObject*) {
    // A skipped value leaves the counter alone, so the lines close up without a gap: the first is
    // at y 39, the second at 58.
    if (_attValue <= 0 || mAttBaseNum >= 2) return;
    // A line takes its halo's colour; without a halo it takes the row's text colour, since the halo
    // rule's white does not read on the light row.
    const std::string text = global::text(_strId) + " " + std::to_string(_attValue);
    const std::int32_t halo = mEquip ? mEquip->haloLv : 0;
    auto line = GlobalTextStyle::getTextField(text, 15, halo > 0 ? shape::haloTextColor(halo) : 0x4B2C1B, "left",
                                              stageShare(0.3), 29, com::pelvan::global::GlobalConfig::FONT_1);
    line->setTouchable(false);
    line->setX(130);
    line->setY(39 + 19 * mAttBaseNum);
    addChild(line);
    ++mAttBaseNum;
}

// Works like createAttTxt with a counter and a column of its own, at x 230 instead of 130, so the
// two groups stand side by side and neither uses up the other's two lines.
void ItemEquipSelect::createAttNewTxt(std::int32_t _strId, std::int32_t _attValue, engine::display::DisplayObject*) {
    if (_attValue <= 0 || mAttNewNum >= 2) return;
    auto line = GlobalTextStyle::getTextField(global::text(_strId) + " " + std::to_string(_attValue), 15, 0x4B2C1B,
                                              "left", stageShare(0.3), 29, com::pelvan::global::GlobalConfig::FONT_1);
    line->setTouchable(false);
    line->setX(230);
    line->setY(39 + 19 * mAttNewNum);
    addChild(line);
    ++mAttNewNum;
}

// Builds a new box from the plan of shape::magicBox: first the icons, then a label with the sum
// for each row in use. The result is never null, but it is empty when the plan has no icons.
std::shared_ptr<engine::display::Sprite> ItemEquipSelect::getMagicUIs(std::int32_t, const Value& _magic, bool _min,
                                                                       double _number) {
    auto box = std::make_shared<engine::display::Sprite>();
    const double d = _min ? 67 : 109;
    const int fontSize = _min ? 14 : 20;
    const double step = _min ? 17 : 23;
    const shape::MagicBox plan = shape::magicBox(_magic);
    std::shared_ptr<engine::display::Image> last;
    for (const auto& icon : plan.icons) {
        auto image = GlobalFunction::createImage("UI_magic_icon_lv_000" + std::to_string(icon.index), false);
        image->setScaleX(_number);
        image->setScaleY(_number);
        // x is taken from the width before the compact scale is set. An image 40 wide at _number 1
        // goes to 107 and is then drawn 22.8 wide.
        image->setX(image->width() + d);
        if (_min) {
            // This replaces the scale from _number, so in the compact form _number affects only
            // the icon's x.
            image->setScaleX(0.57);
            image->setScaleY(0.57);
        }
        image->setY(icon.row * step);
        image->setName("magicIcon" + std::to_string(icon.index));
        box->addChild(image);
        last = image;
    }
    const int labels[2] = {20283, 20284};
    const double ys[2] = {-4, _min ? 13.0 : 19.0};
    for (int row = 0; row < 2; ++row) {
        // The labels are placed against the last icon, so without one no label is drawn even for a
        // used row.
        if (!plan.rowUsed[row] || !last) continue;
        auto label = GlobalTextStyle::getTextField(global::text(labels[row]) + " +" + std::to_string(plan.sums[row]), fontSize,
                                                   0x4B2C1B, "left", static_cast<int>(d + 20), 35, "");
        label->setName("magicTxt" + std::to_string(row));
        // Both rows start at the right edge of the same icon, which keeps their labels aligned.
        label->setX(last->x() + last->width());
        label->setY(ys[row]);
        box->addChild(label);
    }
    return box;
}

void ItemEquipSelect::setEquip(ItemEquip& icon, const std::string& _id, const Value& _data, double _x, double _y,
                               std::int32_t _lv) {
    icon.showItem(_id, _data, _x, _y, _lv);
}

// ---- Putting on and taking off ----

Value ItemEquipSelect::dressSets(const Value& _data) {
    const Value& isHad = _data["isHad"];
    if (isHad.isNullish()) return Value::null();
    // Position and slot come from global state at the moment of the press, so they must be set
    // before the list is used.
    const std::int32_t position = ZAV_TeamSet::s_mCurrIndex;
    const std::int32_t slot = GlobalData::s_tempEquipChangeIndex;
    if (platform::LooseEquals(isHad, Value(2)))
        return GlobalFunction::changeEquipGroup(idText(_data["id"]), position, slot, false);
    if (platform::LooseEquals(isHad, Value(0))) return GlobalFunction::changeEquipGroup("", position, slot, true);
    return Value::null();
}

bool ItemEquipSelect::applyDress(const Value& _re) {
    const utils::ReplyFields fields(_re, net::SendServiceRPCFun::ACTION_5000);
    const utils::ReplyFields params = fields.fields("params");
    const Value* sets = params.list("data");
    // A reply without a list at params.data leaves the records as they are and answers false,
    // which also keeps sendDress from opening the team screen.
    if (!sets) return false;
    if (!GlobalData::s_userData().isObject()) return false;
    global::EquipRecords::equipDress(*sets);
    return true;
}

void ItemEquipSelect::sendDress(const Value& _sets, const Value& _eventData) {
    // Neither callback captures the row, so both can run after it has been removed.
    global::OptimisticRecordChange::send(
        global::OptimisticRecordChange::EQUIPS, &net::SendServiceRPCFun::send_user_equip_dress,
        Value::newObject({{"data", _sets}}),
        [](const Value& re) {
            if (applyDress(re)) GlobalFunction::showPanel_Center("equip_fun_change", false, false, Value::null(), false);
        },
        [eventData = _eventData] {
            // The dispatcher is tested when the callback runs, not when the request is sent.
            if (GlobalData::s_mEventDispatcher)
                GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_PANELEQUIP, false, eventData);
        });
}

void ItemEquipSelect::dress(const Value& _data) {
    const Value sets = dressSets(_data);
    if (!sets.isNullish()) sendDress(sets, _data);
    // The event goes out even when dressSets answered null and nothing was sent, for example with
    // isHad 1.
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_PANELEQUIP, false, _data);
}

void ItemEquipSelect::onTRIGGERED_btns(Event*) {
    dress(data());
    if (screen::PanelBase* panel = getPanelBase()) {
        // Only the change list closes itself; a row in another panel leaves that panel open.
        if (dynamic_cast<screen::PanelEquipInfoSelect*>(panel)) panel->onCLOSE_PANEL_SELF(nullptr);
    }
}

// Empty on purpose for rows that do not select; setFunSelect registers it, and a subclass supplies
// the action.
void ItemEquipSelect::bg_Touch(engine::events::TouchEvent*) {}

// ---- Tear-down ----

void ItemEquipSelect::clearChildren() {
    // This has to come before the base call and the resets below, while the clip can still be
    // reached.
    if (mEquip_clip)
        if (auto* juggler = global::gameJuggler()) juggler->remove(mEquip_clip.get());
    if (mEquip) mEquip->clear();
    ItemBase::clearChildren();
    mBtn_fun = nullptr;
    mEquip = nullptr;
    mImg_null = nullptr;
    mEquipUI = nullptr;
    mEquip_clip = nullptr;
    mBox_magic = nullptr;
    mUsedBar = nullptr;
    mUsedTxt = nullptr;
    _bg = nullptr;
    select_Bg = nullptr;
    // The next item's attribute lines start again at the top.
    mAttBaseNum = 0;
    mAttNewNum = 0;
}

void ItemEquipSelect::onREMOVED_FROM_STAGE(Event*) {
    if (mBox_magic) {
        utils::EngineTools::removeChildrenClear(mBox_magic.get(), true, true);
        mBox_magic->removeFromParent(true);
    }
    if (mEquip_clip) {
        if (auto* juggler = global::gameJuggler()) juggler->remove(mEquip_clip.get());
        mEquip_clip->removeFromParent(true);
    }
    if (mBtn_fun) mBtn_fun->removeFromParent(true);
    if (mEquip) mEquip->clear();
    if (mEquipUI) mEquipUI->removeFromParent(true);
    if (mImg_null) mImg_null->removeFromParent(true);
    // The fields are still set while clear runs and are dropped only afterwards.
    clear();
    mBtn_fun = nullptr;
    mEquip = nullptr;
    mImg_null = nullptr;
    mEquipUI = nullptr;
    mEquip_clip = nullptr;
    mBox_magic = nullptr;
    mUsedBar = nullptr;
    mUsedTxt = nullptr;
    _bg = nullptr;
    select_Bg = nullptr;
}

}  // namespace com::pelvan::game::ui::element
