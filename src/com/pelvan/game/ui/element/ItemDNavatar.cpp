/*
 * Draws a DN slot from its record and handles the tap on it. init chooses between a hero's card,
 * an open slot and a locked slot, and each path ends in addBonusRow. onTRIGGERED reads the record
 * again: an open slot leads to the detail pop-up, a locked one through a confirmation to
 * sendService and then re_dn_unlock. needsOf serves both the drawing and the tap, so the two apply
 * the same limits. The tile does not redraw itself after an unlock; re_dn_unlock updates the
 * player's data and raises an event for that.
 */
#include "com/pelvan/game/ui/element/ItemDNavatar.h"

#include <cmath>

#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelDetailDN.h"
#include "com/pelvan/game/ui/shape/DNSlotHandOver.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "platform/geom/Rectangle.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;
using platform::ToInt32;
using platform::Value;

namespace {


// What an unlock costs and whether the player meets it. The two flags hold for the moment needsOf
// ran and are not updated afterwards.
struct Needs {
    int level = 0, stones = 0;
    bool levelOK = false, stonesOK = false;
};

// Reads the level from base[2] and the stones from base[3]. Both limits are inclusive: a slot that
// needs level 20 is open to a player at exactly 20.
Needs needsOf(const Value& base) {
    Needs n;
    n.level = base[2].toInt32();
    n.stones = base[3].toInt32();
    const Value& user = GlobalData::s_userData();
    n.levelOK = user["lv"].toNumber() >= n.level;
    n.stonesOK = user["attrs"]["dn_stone"].toNumber() >= n.stones;
    return n;
}

std::shared_ptr<ZAV_TextField> slotText(const std::string& text, int size, std::uint32_t color, bool shadow) {
    auto field = std::make_shared<ZAV_TextField>(text, 100, 24);
    field->style("", size, color, "center");
    if (shadow) field->shadowFilter(0x171717);
    field->setTouchable(false);
    return field;
}

}  // namespace

ItemDNavatar::ItemDNavatar(screen::PanelCenterDNTeam* sp) : _parent(sp) { layoutWH(); }

lattice::controls::renderers::ItemRendererType ItemDNavatar::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemDNavatar>(nullptr); });
}

ItemDNavatar::~ItemDNavatar() = default;

void ItemDNavatar::layoutWH() {
    setWidth(SIZE);
    setHeight(SIZE);
}

void ItemDNavatar::init(const Value& _data) {
    if (!_data.isObject()) return;
    setX(_data["x"].toNumber());
    setY(_data["y"].toNumber());
    const Value& aid = _data["aid"];
    // A slot with a hero shows neither name, picture nor lock, so this path adds the card and the
    // bonus row and leaves before "data_base" is read.
    if (!aid.isNullish()) {
        setAvatar(aid.toString(), 0, Value::null(), false, false, false);
        if (mAvatar) {
            mAvatar->setScaleX(0.9);
            mAvatar->setScaleY(0.9);
            addChild(mAvatar);
        }
        addBonusRow(_data);
        return;
    }
    const Value& base = _data["data_base"];
    const bool locked = _data["lock"].toNumber() == 1;
    mBg = GlobalFunction::createImage("UI_dn_bg_0_0000");
    addChild(mBg);
    mTxt_name = slotText(global::GlobalLanguageStr::getLanguageStr(base[0]), 15, locked ? 0x171717 : 0xFFFFFF, !locked);
    // The text field is 100 wide and centres its own text, so centring the field on the picture
    // centres the name: a picture 110 wide puts it 5 to the right of the picture's edge.
    mTxt_name->setX(ToInt32(mBg->x() + (mBg->width() - 100) * 0.5));
    if (locked) {
        const Needs needs = needsOf(base);
        mImg_lock = GlobalFunction::createImage("UI_dn_lock_0000");
        addChild(mImg_lock);
        mTxt_lv = slotText(global::text(25034, needs.level), 10, needs.levelOK ? 0x00FF66 : 0x990000, needs.levelOK);
        mTxt_stone = slotText(global::text(25035, needs.stones), 10, needs.stonesOK ? 0x00FF66 : 0x990000, needs.stonesOK);
        const bool own = _data["dn_self"].toBoolean();
        // At most one of the two lines is visible. With needs of level 20 and 5 stones, a player
        // at level 18 with 9 stones sees only the level in red; at level 20 the stones line
        // replaces it, in green because 9 is enough.
        mTxt_lv->setVisible(own && !needs.levelOK);
        mTxt_stone->setVisible(own && needs.levelOK);
        addChild(mTxt_lv);
        addChild(mTxt_stone);
        mImg_lock->setX(ToInt32(mBg->x() + (mBg->width() - mImg_lock->width()) * 0.5));
        mImg_lock->setY(ToInt32(mBg->y() + (mBg->height() - mImg_lock->height()) * 0.5));
        mTxt_name->setY(10);
        mTxt_lv->setX(mTxt_name->x());
        mTxt_lv->setY(35);
        mTxt_stone->setX(mTxt_name->x());
        mTxt_stone->setY(55);
        // The mark needs both conditions, the same pair that makes onTRIGGERED offer the unlock
        // instead of an error.
        if (needs.levelOK && needs.stonesOK) {
            mImg_tag = GlobalFunction::createImage("UI_tag_warn_0_0000");
            mImg_tag->setX(-10);
            mImg_tag->setY(-10);
            mImg_tag->setTouchable(false);
            addChild(mImg_tag);
        }
    } else {
        mTxt_name->setY(40);
    }
    addChild(mTxt_name);
    addBonusRow(_data);
}

void ItemDNavatar::addBonusRow(const Value& _data) {
    const bool locked = _data["lock"].toNumber() == 1;
    // The level goes in as the first element of an array in both cases: a locked slot passes 1 and
    // null, an open slot at level 7 passes just 7.
    const Value entry = locked ? Value::newArray({1, Value::null()}) : Value::newArray({_data["dnlv"]});
    const Value bonus = panel::PanelDetailDN::getDNaddValue(_data["indexID_s"].toString(), entry);
    mImg_status = GlobalFunction::createImage(getAttrBgByType(bonus["type"].toString()));
    mImg_status->setTouchable(false);
    mImg_status->setX(ToInt32((80 - mImg_status->width()) * 0.5));
    mImg_status->setY(80);
    addChild(mImg_status);
    // The type's name is joined with a space only when there is one, so a bonus without a name
    // leaves no trailing space to upset the centring.
    mTxt_status = std::make_shared<ZAV_TextField>(
        global::text(25053) + module::map::Position::toPercentage(bonus["currP"].toNumber()) +
            (bonus["attrStr"].toString().empty() ? std::string() : " " + bonus["attrStr"].toString()),
        ToInt32(mImg_status->width()), 24);
    mTxt_status->style("", 12, 0xFFFFFF, "center");
    mTxt_status->shadowFilter(0x171717);
    mTxt_status->setTouchable(false);
    mTxt_status->setX(mImg_status->x());
    mTxt_status->setY(mImg_status->y() - 1);
    addChild(mTxt_status);
}

std::string ItemDNavatar::getAttrBgByType(const std::string& _type) {
    const char* digit = _type == "all" ? "0" : _type == "ap" ? "1" : _type == "hp" ? "2" : _type == "de_ph" ? "4" : "3";
    return std::string("UI_dn_tag_000") + digit;
}

void ItemDNavatar::onTRIGGERED(engine::events::Event*) {
    // The screen counts as at rest while its x is from 0 to 5; at -1 or 6 the tap is dropped. A
    // tile made through registerRow has a null _parent and skips this test.
    if (_parent && (_parent->x() < 0 || _parent->x() > 5)) return;
    const Value item = data();
    if (!item.isObject() || !item["dn_self"].toBoolean()) return;
    if (item["lock"].toNumber() == 1) {
        const Value& base = item["data_base"];
        // Worked out again at the tap, because the player's level or stones may have changed since
        // the tile was drawn.
        const Needs needs = needsOf(base);
        if (needs.levelOK && needs.stonesOK) {
            panel::AlertButtonGroup group;
            group.ok = [this] { sendService(); };
            group.no = [] {};
            GlobalFunction::popAlert("",
                                     utils::Tools::formatLineX(global::text(90425, needs.level, needs.stones),
                                                               global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false,
                                                               "left"),
                                     group, true);
        } else if (!needs.levelOK) {
            // The level is tested before the stones, so a player short of both is told about the
            // level only.
            GlobalFunction::popError(global::text(90428, needs.level));
        } else {
            GlobalFunction::popError(global::text(90429, needs.stones));
        }
        return;
    }
    shape::openWith(shape::DNSlotCtx{item}, "panel_detailDN");
}

// Sends the slot id as "key" and leaves the rest to the reply. The tile must be owned by a
// shared_ptr when this runs, because shared_from_this is called on it. On failure the handler
// given here does nothing.
void ItemDNavatar::sendService() {
    const Value item = data();
    if (!item.isObject()) return;
    // The destiny team screen replaces every tile on "update_dn_team_ui", so the effect over this
    // one plays before the event (and only while the tile is still shown).
    std::weak_ptr<ItemDNavatar> self = std::static_pointer_cast<ItemDNavatar>(shared_from_this());
    // The success handler holds the tile weakly: it does not keep the tile alive, and the effect
    // is left out once the tile is gone.
    net::SendServiceRPCFun::send_user_dn_unlock(
        screen::guardedReply(
            *this,
            [self](const Value& re) {
                re_dn_unlock(re, [self] {
                    if (auto tile = self.lock()) tile->popUnlockEffect();
                });
            },
            [](const Value&) {}),
        Value::newObject({{"key", item["indexID_s"].toString()}}));
}

// Static, so it touches no tile: whatever belongs to one comes in through _effect, which may be
// empty.
void ItemDNavatar::re_dn_unlock(const Value& _re, const std::function<void()>& _effect) {
    // The reply's slots are the player's whole DN data, the unlocked one among them: slots without
    // it are no answer to this unlock (the player is told, nothing changes).
    const Value& data = _re[net::SendAndSelect::DATA];
    const Value& key = _re[net::SendAndSelect::PARAMS]["key"];
    const Value& slots = data["dn"];
    // A reply that names a key must hold an array under it: key "3" with slots "1" and "2" only is
    // turned down. When the params carry no key, it is enough that "dn" is an object.
    if (!slots.isObject() || (!key.isNullish() && !slots[key.toString()].isArray())) {
        utils::ReplyFields::noteUnreadable("user.dn_unlock: dn holds no slot " + (key.isNullish() ? std::string() : key.toString()));
        return;
    }
    global::EquipRecords::dnSlots(data);
    // Has to come after the new slots are stored and before the event below, since the tiles made
    // on that event ask PanelDetailDN for their bonuses.
    panel::PanelDetailDN::forgetDNTotals();
    if (_effect) _effect();
    sound::SoundManager::getOnlyExample().playSound("doorOpen", -1);
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_dn_team_ui");
}

// Places the effect in stage coordinates, 42% across and 40% down the tile's bounds. Bounds of 104
// x 104 at (200, 100) give (243, 141) after the fractions are cut. Off the stage there is nothing
// to measure against, so it returns.
void ItemDNavatar::popUnlockEffect() {
    if (!stage()) return;
    const platform::geom::Rectangle b = getBounds(stage());
    stage::OverlayHooks::effect("E_4009", ToInt32(b.x + b.width * 0.42), ToInt32(b.y + b.height * 0.4), 1, -1, 0.75, 0);
}

// The list names each picture and text that init and addBonusRow can create; a new member of that
// kind belongs here too. Those that the drawn variant did not use are simply null.
void ItemDNavatar::onREMOVED_FROM_STAGE(engine::events::Event*) {
    screen::forget(mBg, mImg_lock, mImg_tag, mTxt_name, mTxt_lv, mTxt_stone, mImg_status, mTxt_status);
    clear();
}

}  // namespace com::pelvan::game::ui::element
