/*
 * Shows one hero as a card: background, portrait layer, destiny text, equipment icons, lock
 * button, power line and the popups that taps open. The constructor only records its arguments;
 * joining the stage runs init() to build the frame and then bind(), which passes the hero data to
 * update() for the team type or updateAll() for the others. Leaving the stage runs clear(), which
 * empties the layers and sets mCleared so the card is not built again. The layers _roleMain,
 * _uiMain and _euqipMain hold the replaceable content, and mContent holds the listeners of its
 * buttons. Panels opened from here receive their hero through GlobalData fields set just before
 * the call.
 */
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"

#include <cmath>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Boxed.h"

namespace com::pelvan::game::ui::element {

using com::pelvan::display::ScrollScreenForTxt;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::utils::EngineTools;
using com::pelvan::utils::Tools;
using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Quad;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using platform::ToInt32;
using platform::Value;
using platform::geom::Rectangle;

namespace {


// Null, undefined and the empty string count as unset. The number 0 counts as set.
bool isSet(const Value& v) { return !v.isNullish() && !(v.isString() && v.asString().empty()); }

// Part `index` of the "|"-separated text, or "".
std::string part(const std::string& text, int index) {
    // Callers pass a one-based type minus one, so a type of 0 arrives as -1 and gives an empty
    // text.
    if (index < 0) return {};
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('|', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // For "a|b|c" and index 1, start is 2 and the next bar is at 3, so one character, "b", is
    // returned. For the last part find() gives npos, and substr() cuts the huge count down to the
    // end of the text.
    return text.substr(start, text.find('|', start) - start);
}

// Does nothing while the game object or its centre layout does not exist yet.
void openPanel(const std::string& id, bool noSave, bool closeAll) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel(id, false, noSave, Value::null(), closeAll);
}

// The hook may be empty, and calling an empty function would throw.
void clearTutorialOverlay() {
    if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(false);
}

}  // namespace

// Creates no display objects, since these wait for ADDED_TO_STAGE. The data may wrap a ready
// Avatar or be a plain record with an "id"; with neither, _avatar stays null and the methods that
// need a hero have to check for it.
ZAV_DetailAvatar::ZAV_DetailAvatar(const Value& data, int w, int h, const Value& type, bool isShowLock,
                                   bool playRoleSound)
    : _juggler(std::make_shared<engine::animation::Juggler>()) {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &ZAV_DetailAvatar::ADDED_TO_STAGE));
    _data = data;
    _width = w;
    _height = h;
    _type = type.isNullish() ? std::string() : type.toString();
    _isShowLock = isShowLock;
    _playRoleSound = playRoleSound;
    if (hasId(data)) {
        if (auto avatar = data.refAs<Avatar>())
            _avatar = avatar;
        else
            _avatar = std::make_shared<Avatar>(idOf(data), data, false);
    }
}

// Drops the content listeners bound to this card, even if it was destroyed without passing through
// clear().
ZAV_DetailAvatar::~ZAV_DetailAvatar() { mContent.clear(); }

// Accepts both forms of hero data. The wrapped Avatar is tried first, because its id is a field of
// the object and not an entry of the record.
bool ZAV_DetailAvatar::hasId(const Value& data) const {
    if (auto avatar = data.refAs<Avatar>()) return !avatar->id.empty();
    return isSet(data["id"]);
}

std::string ZAV_DetailAvatar::idOf(const Value& data) const {
    if (auto avatar = data.refAs<Avatar>()) return avatar->id;
    return data["id"].toString();
}

// Follows the constructor's rule for choosing the Avatar, but also sets _avatar to null when the
// new data has no id, so the previous hero does not stay on a reused card.
void ZAV_DetailAvatar::resolveHero(const Value& data) {
    _data = data;
    if (hasId(data)) {
        if (auto avatar = data.refAs<Avatar>())
            _avatar = avatar;
        else
            _avatar = std::make_shared<Avatar>(idOf(data), data, false);
    } else {
        _avatar = nullptr;
    }
}

namespace {
// A hero is locked by its instance number, the part after "|": an id without one ("A_1001_3")
// offers no lock.
bool hasInstanceNumber(const std::string& id) {
    // "A_1001_3|7" passes. "A_1001_3|" and "A_1001_3||7" do not, because nothing stands between
    // the first bar and the end or the next bar.
    const std::size_t bar = id.find('|');
    return bar != std::string::npos && bar + 1 < id.size() && id[bar + 1] != '|';
}
}  // namespace

// Own heroes are found by their full id among the player's avatars. A true result also proves that
// _avatar is not null, which update_Lock() and update_Power() rely on.
bool ZAV_DetailAvatar::isOwnHero() const {
    return _avatar && GlobalData::s_userData()["avatars"].has(_avatar->id);
}

// The role handlers ignore taps unless the card's x is from 0 up to, but not including, 5, so a
// card that is placed or moving elsewhere does not open a panel.
bool ZAV_DetailAvatar::atRest() const { return x() >= 0 && x() < 5; }

// Turns undefined into null, so readers have one empty value to test for.
Value ZAV_DetailAvatar::data() const { return _data.isUndefined() ? Value::null() : _data; }

// The two stage listeners are added directly on the card and not through mContent, so they are
// counted separately.
std::size_t ZAV_DetailAvatar::listenerCount() const {
    std::size_t n = mContent.size();
    if (hasEventListener(Event::ADDED_TO_STAGE)) ++n;
    if (hasEventListener(Event::REMOVED_FROM_STAGE)) ++n;
    return n;
}

// Types count from 1 and picture names from 0: damage type 1 gives "UI_tag_0_0000".
std::string ZAV_DetailAvatar::damageTagName(int damageType) { return "UI_tag_0_000" + std::to_string(damageType - 1); }

// Same shift as for the damage tag: sign type 3 gives "UI_tag_1_0002".
std::string ZAV_DetailAvatar::signTagName(int signType) { return "UI_tag_1_000" + std::to_string(signType - 1); }

std::string ZAV_DetailAvatar::portraitName(const std::string& resId) {
    std::string name = resId;
    if (name.find('.') != std::string::npos && !name.empty()) name.pop_back();
    // Without a bar find() returns npos, and the whole name is kept.
    return name.substr(0, name.find('|'));
}

// ---- Building ----

void ZAV_DetailAvatar::ADDED_TO_STAGE(Event*) {
    // The frame is built once, so this listener goes before anything else happens.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &ZAV_DetailAvatar::ADDED_TO_STAGE));
    // clear() may have been called before the card reached the stage; without this check the
    // layers would be created after the tear-down.
    if (mCleared) return;
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_DetailAvatar::REMOVED_FROM_STAGE));
    // init() has to come first, because bind() returns at once while _uiMain is null.
    init();
    bind(_data, _playRoleSound);
}

// Each position builds on earlier ones: _topXY places the background, the bottom panel places the
// destiny icon, and the icon places the text box. Moving one piece therefore moves those after it,
// and the order of the addChild calls decides what is drawn on top.
void ZAV_DetailAvatar::init() {
    _topXY.reset();
    _bg1 = GlobalFunction::createImage(UI_BG, true);
    _bg1->setTouchable(false);
    const double bg1W = _bg1->width();
    const double bg1H = _bg1->height();

    // Only these two types have a bar at the top. _topXY records the area it takes, and later code
    // measures from its lower edge.
    if (_type == SHOW_TYPE_DYNAMIC || _type == SHOW_TYPE_TEAM) {
        _topBg = GlobalFunction::createImage(UI_TOP);
        _topBg->setX(0);
        _topBg->setY(25);
        _topBg->setWidth(_width);
        addChild(_topBg);
        _topXY = Rectangle(0, 25, _topBg->width(), _topBg->height());
        if (_type == SHOW_TYPE_DYNAMIC)
            _bgY = 150;
        else
            _bgY = ToInt32((static_cast<double>(GlobalData::s_center_height_curr) - 121 - _topXY->height - bg1H) / 2 - 20);
    } else {
        // With no bar the area has zero height, so y + height still gives a usable lower edge,
        // here 25.
        _topXY = Rectangle(0, 25, _width, 0);
        // Picks how far down the image the visible part starts. With an image 960 high and a card
        // 700 high this is (960 - 190 - 140) / 2 - 120 = 195.
        _bgY = ToInt32((bg1H - (_height - 510) - 140) / 2 - 120);
    }

    _bg1Spr = std::make_shared<Sprite>();
    _bg1Spr->addChild(_bg1);
    // The clip is a window into the image, centred across and starting _bgY down. The sprite is
    // then shifted back by the same amounts: with an image 720 wide and a card 640 wide, the clip
    // starts at x 40 and the sprite sits at -40, so the window begins at the card's left edge,
    // right below the top area. Clip and shift must change together.
    const Rectangle clip((bg1W - _width) / 2, _bgY, _width, 640);
    _bg1Spr->setClipRect(&clip);
    _bg1Spr->setX(-(bg1W - _width) / 2);
    _bg1Spr->setY(_topXY->y + _topXY->height - _bgY);
    addChild(_bg1Spr);

    // Lies along the bottom edge of the card. The inner rectangle is the part that stretches, so
    // the corners keep their shape at any width.
    _bg2 = GlobalFunction::createScale9Image(UI_PANEL, ToInt32(_topXY->width), 180, Rectangle(110, 55, 70, 20));
    _bg2->setX((_width - _bg2->width()) * 0.5 + 1);
    _bg2->setY(_height - _bg2->height());
    _bg2->setTouchable(false);
    addChild(_bg2);

    // Being inside _bg1Spr, the portrait is cut by the same clip and takes the background's shift,
    // so its coordinates are those of the image and not of the card.
    _roleMain = std::make_shared<Sprite>();
    _bg1Spr->addChild(_roleMain);

    // Stands on the upper edge of the bottom panel. updateEquip() uses its y as the lower limit of
    // the room for the equipment icons.
    _icon = GlobalFunction::createImage(UI_DESTINY_ICON);
    _icon->setX(_bg2->x() + 5);
    _icon->setY(_bg2->y() - _icon->height());
    _icon->setTouchable(false);
    addChild(_icon);

    // Takes the width left beside the icon less 30, which covers the gaps of 5 and 10 on the left
    // and a similar margin on the right.
    _iconBg = GlobalFunction::createScale9Image(UI_DESTINY_BOX, ToInt32(_width - _icon->width() - 30), 95,
                                                Rectangle(30, 20, 50, 30));
    _iconBg->setX(_icon->x() + _icon->width() + 10);
    _iconBg->setY(_icon->y() + 2);
    _iconBg->setTouchable(false);
    addChild(_iconBg);

    mTxt_destiny = std::make_shared<ScrollScreenForTxt>("", _iconBg->width() - 20, _iconBg->height() - 25, true);
    mTxt_destiny->setX(_iconBg->x() + 15);
    mTxt_destiny->setY(_iconBg->y() + 10);
    // The frame pictures around it are closed to touch, but the text has to receive drags in order
    // to scroll.
    mTxt_destiny->setTouchable(true);
    addChild(mTxt_destiny);

    // Added after the frame, so buttons and equipment icons are drawn above it. They are separate
    // layers so that updateEquip() can empty the icons without removing the buttons.
    _uiMain = std::make_shared<Sprite>();
    addChild(_uiMain);
    _euqipMain = std::make_shared<Sprite>();
    addChild(_euqipMain);
}

// A fixed area of 430 by 310, offset from the given point. For (0, 0) it starts at (90, 75) once
// init() has set the top to 25, and at (90, 50) before that.
Rectangle ZAV_DetailAvatar::getRoleRect(int xx, int yy) const {
    const double top = _topXY ? _topXY->y : 0;
    return Rectangle(xx + 90, yy + top + 50, 430, 310);
}

void ZAV_DetailAvatar::bind(const Value& data, bool playRoleSound) {
    // Stored before the frame check, so a choice made before the card is on the stage still
    // reaches the bind() call in ADDED_TO_STAGE().
    _playRoleSound = playRoleSound;
    if (!_uiMain) return;   // no frame: not yet on the stage, or cleared
    if (_type == SHOW_TYPE_TEAM)
        update(data);
    else
        updateAll(data);
}

// ---- Shared pieces ----

std::shared_ptr<ZAV_Scale9Button> ZAV_DetailAvatar::makeSkillButton(int textId, const std::string& skillId,
                                                                  std::uint32_t colour) {
    auto button = std::make_shared<ZAV_Scale9Button>(global::text(textId), 86, 35, UI_SKILL_BUTTON, false, true);
    // The name carries the skill id: onTRIGGERED_btn() reads it back from the tapped button to
    // know which skill to explain.
    button->setName(skillId);
    button->style(com::pelvan::global::GlobalConfig::FONT_0, 20, colour, "center", "center");
    _uiMain->addChild(button);
    mContent.listen(button, Event::TRIGGERED, listen(this, &ZAV_DetailAvatar::onTRIGGERED_btn));
    return button;
}

// Needs a hero, since _avatar is used unchecked. pivotShare says which height of the picture rests
// on y: 0 is its top edge, 0.5 its middle and 1 its bottom edge.
void ZAV_DetailAvatar::placePortrait(double y, double pivotShare) {
    auto portrait = std::make_shared<ZAV_Button>("", portraitName(_avatar->resId()), false, true);
    portrait->setName("_role");
    portrait->setPivotX(portrait->width() / 2);
    portrait->setPivotY(portrait->height() * pivotShare);
    portrait->setX(GlobalData::s_mStageWidth / 2);
    portrait->setY(y);
    _roleMain->addChild(portrait);
    mRoleBtn = portrait;
    // The mark is added after the portrait so that it lies on top, and is closed to touch so that
    // taps still reach the portrait button.
    if (_avatar->morph != 0) {
        auto mark = ui::map::EffectLayer::newImg(UI_MORPH);
        mark->setScaleX(0.75);
        mark->setScaleY(0.75);
        mark->setX(GlobalData::s_mStageWidth / 2);
        mark->setY(portrait->y() + 10);
        mark->setAlpha(1);
        mark->setTouchable(false);
        _roleMain->addChild(mark);
    }
}

// Leaves the box untouched when the hero has no avatar data.
void ZAV_DetailAvatar::placeTags(Sprite& box, int textWidth) {
    const auto d = _avatar->avatarData();
    if (!d) return;
    auto tag0 = GlobalFunction::createImage(damageTagName(d->damageType));
    tag0->setX(10);
    tag0->setY(0);
    tag0->setTouchable(false);
    box.addChild(tag0);
    auto tag1 = GlobalFunction::createImage(signTagName(d->signType));
    // Centres the sign inside the damage tag: widths of 60 and 40 give 10 + 10 = 20.
    tag1->setX(tag0->x() + ToInt32((tag0->width() - tag1->width()) * 0.5));
    tag1->setY(tag0->y() + ToInt32((tag0->height() - tag1->height()) * 0.5) - 1);
    tag1->setTouchable(false);
    box.addChild(tag1);
    // Text 20166 holds the action names separated by bars, so action type 2 takes the second one.
    auto label = std::make_shared<ZAV_TextField>(part(global::text(20166), d->actionType - 1), textWidth, 30, true);
    label->setX(tag0->width() + 15);
    label->setY(tag0->y() + 1);
    label->setFontSize(20);
    label->setFontColor(0xFFFFFF);
    label->shadowFilter(0x171717);
    label->setTouchable(false);
    box.addChild(label);
    box.setTouchable(false);
}

// ---- Equipment and destiny ----

void ZAV_DetailAvatar::updateEquip() {
    // Rebuilds the icons from nothing. The type first decides whose equipment is read, then the
    // hero is brought up to date, the destiny text is written, and the icons are made last. For a
    // type other than team or rival, worn stays an empty array and level stays 0.
    if (!_euqipMain) return;
    EngineTools::removeChildrenClear(_euqipMain.get(), true);
    const Value equipShow = GlobalData::s_mConfig["system_simple"]["equip_show"];

    int slot = 0;
    int level = 0;
    Value worn = Value::newArray();
    Value records = Value::null();
    Value rivalTeam = Value::null();
    if (_type == SHOW_TYPE_TEAM) {
        slot = ToInt32(platform::ToNumber(GlobalData::s_tempTeamSelect["indexID_s"]));
        level = ToInt32(platform::ToNumber(GlobalData::s_userData()["lv"]));
        // A negative slot would turn into a huge index when cast to size_t, so it is raised to 0.
        worn = GlobalData::s_userData()["as_equips"][static_cast<std::size_t>(std::max(slot, 0))];
        records = GlobalData::s_userData()["my_equips"];
    } else if (isDynamic()) {
        const Value& rival = GlobalData::s_pvp_rival;
        slot = ToInt32(platform::ToNumber(GlobalData::s_tempTeamSelect_Other["indexID_s"]));
        level = ToInt32(platform::ToNumber(rival["lv"]));
        // The rival's "data" is preferred, with "data_base" standing in when it is absent. A robot
        // rival is given an empty equipment list, whatever its entry holds.
        const Value teamArr = rival["data"].isNullish() ? rival["data_base"] : rival["data"];
        rivalTeam = GlobalFunction::setOtherCfgAvatarsObj(teamArr);
        const bool robot = rival["isRobot"].toBoolean();
        const Value& entry = teamArr[static_cast<std::size_t>(std::max(slot, 0))];
        const Value list = robot ? Value::newArray() : (entry[10].isUndefined() ? Value::null() : entry[10]);
        const Value enemy = GlobalFunction::getPVPenemyEquip(list, robot);
        worn = enemy["as_equips"];
        records = enemy["my_equips"];
        if (_avatar) {
            _avatar->setEquips(worn, false, records);
            _avatar->setDestinyAndDN(entry[0].toString(), rivalTeam["team"], worn, records, rivalTeam["dn"], false);
            _avatar->initFightAttr();
        }
    }
    if (_type == SHOW_TYPE_TEAM && _avatar) {
        _avatar->setEquips(Value::null(), true, Value::null());
        _avatar->setDestinyAndDN();
        _avatar->initFightAttr();
    }

    // Both destiny displays are emptied before one of them is filled, so text from the previous
    // hero cannot remain. A name list becomes separate labels at the scroller's position;
    // otherwise the single string goes into the scroller. Without a hero both stay blank.
    setDestinyTxts(Value::null());
    mTxt_destiny->reInit("");
    if (_avatar) {
        const Value shown = screen::PanelCenterDNTeam::destinyLinesOf(_avatar->mDestiny);
        const Value& names = shown["nameArr"];
        if (names.isNullish()) {
            const Value& line = shown["nameStr"];
            mTxt_destiny->reInit(line.isString() ? line.asString() : std::string());
        } else
            setDestinyTxts(names, mTxt_destiny->x(), mTxt_destiny->y());
    }

    if (worn.isNullish() || !worn.isArray()) return;
    // An empty list still shows six empty slots, that is three rows of two. Otherwise the number
    // of icons follows the list.
    const std::size_t count = worn.length() == 0 ? 6 : worn.length();
    const int freeH = ToInt32(_icon->y() - (_topXY->y + _topXY->height));
    for (std::size_t i = 0; i < count; ++i) {
        const Value& wornId = worn.length() == 0 ? Value::null() : worn[i];
        Value record = Value::newObject();
        if (isSet(wornId) && records[wornId.toString()].isObject()) record = records[wornId.toString()];
        // A slot is occupied only if it names an item and that item has a record. An id without a
        // record is shown as an empty slot.
        const bool occupied = isSet(wornId) && records[wornId.toString()].isObject();
        record.set("id", occupied ? wornId : Value::null());
        record.set("indexID_s", static_cast<int>(i));
        record.set("status", isDynamic() ? -1 : (occupied ? 5 : 0));
        record.set("isPVP", 0);
        record.set("lvMax", 1);
        record.set("teamNum", slot);
        // The rival's check is given the rival's own lists, while the other call passes only the
        // item, its value and the slot.
        bool symp = false;
        if (occupied && isSet(record["symp"]))
            symp = isDynamic() ? GlobalFunction::checkIsSympSame(wornId.toString(), Value(ToInt32(platform::ToNumber(record["symp"]))),
                                                                 slot, worn, records)
                               : GlobalFunction::checkIsSympSame(wornId.toString(), Value(ToInt32(platform::ToNumber(record["symp"]))),
                                                                 slot);
        record.set("sympClip", symp);
        const Value& opens = equipShow[i];
        // A rival's slots are not locked. On other cards a slot is locked while the level is below
        // the configured one or when none is configured: with 10 configured, level 9 gives 1 and
        // level 10 gives 0.
        int lock = 0;
        if (!isDynamic()) lock = (opens.isNullish() || level < platform::ToNumber(opens)) ? 1 : 0;
        record.set("lock", lock);
        record.set("lockdesc", opens);

        auto item = std::make_shared<ItemEquip>();
        item->setData(record);
        item->setScaleX(0.8);
        item->setScaleY(0.8);
        // Even positions go to the left column and odd ones to the right, so item 3 is the second
        // on the right. On a card 640 wide the columns start at 8 and 553 for a rival and at 17
        // and 542 otherwise.
        const int col = static_cast<int>(i % 2);
        const int row = static_cast<int>(i / 2);
        int block = 245, step = 100;
        if (isDynamic()) {
            item->setX(col * (_width - 170) + 10 + col * 75 - 2);
            block = 215;
            step = 85;
        } else {
            item->setX(col * (_width - 190) + 20 + col * 75 - 3);
        }
        // Centres a block of three rows between the top area and the destiny icon. With 445 free,
        // a block of 245 and a top edge at 25, the rows start at 125, 225 and 325. A longer list
        // adds rows below without moving the first.
        const int top = ToInt32((freeH - block) / 2.0 + _topXY->y + _topXY->height);
        item->setY(top + row * step);
        _euqipMain->addChild(item);
    }
}

void ZAV_DetailAvatar::setDestinyTxts(const Value& _arr, double _x, double _y, bool _updateXY) {
    // A pure move keeps the labels and uses the position as given, while filling the box puts it
    // 15 further left. If there is no box yet, the call goes on and fills one.
    if (_updateXY && mDestinyBox) {
        mDestinyBox->setX(_x);
        mDestinyBox->setY(_y);
        return;
    }
    // The box is created once and then reused, only its labels being replaced.
    if (!mDestinyBox) {
        mDestinyBox = std::make_shared<Sprite>();
        addChild(mDestinyBox);
    } else {
        EngineTools::removeChildrenClear(mDestinyBox.get(), true);
    }
    // A null list leaves the box empty, which is how updateEquip() wipes the old labels.
    if (_arr.isNullish()) return;
    for (std::size_t i = 0; i < _arr.length(); ++i) {
        const Value& entry = _arr[i];
        auto label = std::make_shared<ZAV_TextField>(entry["txt"].isNullish() ? std::string() : entry["txt"].toString(),
                                                     155, 30, true);
        // Labels whose entry is marked isOK are bright blue, the others grey.
        label->setFontColor(entry["isOK"].toBoolean() ? 0x00CCFF : 0x888888);
        label->setHAlign("left");
        label->setVAlign("center");
        // Three labels to a row: entry 4 lands at x 160, y 29.
        label->setX(static_cast<double>(i % 3) * 160);
        label->setY(static_cast<double>(i / 3) * 29);
        mDestinyBox->addChild(label);
    }
    mDestinyBox->setX(_x - 15);
    mDestinyBox->setY(_y);
}


// ---- Lock and power ----

std::shared_ptr<ZAV_Button> ZAV_DetailAvatar::makeLockButton() {
    // The picture is chosen from _lock, so callers must set that field first.
    auto button = GlobalFunction::createButton_5("", _lock ? UI_LOCKED : UI_UNLOCKED, true, false, 25);
    button->setScaleX(0.8);
    button->setScaleY(0.8);
    // Sits to the left of the last equipment icon, so updateEquip() has to run before this for
    // that place to be found. With no icons it falls back to a fixed distance from the right edge.
    const int icons = _euqipMain ? _euqipMain->numChildren() : 0;
    if (icons > 0) {
        const auto last = _euqipMain->getChildAt(icons - 1);
        button->setX(last->x() - button->width());
    } else {
        button->setX(_width - 100);
    }
    button->setY(_iconBg->y() - button->height());
    button->setName("_lockImg1");
    return button;
}

void ZAV_DetailAvatar::dropLockButton() {
    if (!_lockImg) return;
    _lockImg->removeFromParent(true);
    _lockImg.reset();
}

void ZAV_DetailAvatar::update_Lock() {
    // The ownership test must stay first, because it is what keeps _avatar->id from being read on
    // a null hero.
    if (!isOwnHero() || !_isShowLock || !hasInstanceNumber(_avatar->id)) return;
    dropLockButton();
    // Reads the stored state before the button is made, as its picture depends on it.
    _lock = GlobalFunction::checkLock(_avatar->id);
    _lockImg = makeLockButton();
    mContent.listen(_lockImg, Event::TRIGGERED, listen(this, &ZAV_DetailAvatar::onTRIGGERED_lock));
    _uiMain->addChild(_lockImg);
}

// Flips the state and replaces the button with one showing the other picture. changeLock() is
// called before the row's callback and the redraws, so these run with the new state passed on.
void ZAV_DetailAvatar::onTRIGGERED_lock(Event*) {
    if (!_avatar) return;
    _lock = !_lock;
    dropLockButton();
    _lockImg = makeLockButton();
    GlobalFunction::changeLock(_avatar->id, _lock);
    const Value& row = GlobalData::s_tempLockItem;
    if (!row.isNullish()) {
        // Whoever set s_tempLockItem may have left a callback to be told of the change. Both the
        // box and the function inside it can be empty, and calling an empty function would throw.
        if (auto fun = row["fun"].refAs<platform::Boxed<std::function<void()>>>())
            if (fun->value) fun->value();
    }
    if (mFoster2) placeAptitude(*mFoster2, _quadFoster2.get(), true);
    if (mFoster) placeAptitude(*mFoster, _quadFoster1.get(), true);
    ui::stage::OverlayHooks::words(global::text(_lock ? 90455 : 90456), 2, 0.5, 0);
    // The listener belonged to the button just dropped, so the new one needs its own or the next
    // tap would do nothing.
    mContent.listen(_lockImg, Event::TRIGGERED, listen(this, &ZAV_DetailAvatar::onTRIGGERED_lock));
    _uiMain->addChild(_lockImg);
}

void ZAV_DetailAvatar::update_Power(bool _isLeader, bool _hasEquip) {
    if (!isOwnHero()) return;
    // Removes the earlier line first, so that repeated calls do not stack texts on each other.
    if (_powerTxt) {
        _powerTxt->removeFromParent(true);
        _powerTxt.reset();
    }
    _powerTxt = std::make_shared<ZAV_IconText>(global::text(10133) + std::to_string(_avatar->getPower(_isLeader, -1, _hasEquip)),
                                               0xFFFFFF, 20);
    _powerTxt->setBgWidth(_width - 190);
    _powerTxt->setX(90);
    _powerTxt->setY(_topXY->y + _topXY->height + 10);
    _uiMain->addChild(_powerTxt);
}

// Reports how the team's power changed since the last call. The new value is stored even when
// nothing is shown, so each call measures from the one before. From 1200 to 1350 the 150 appears
// in square brackets with a plus; from 1200 to 1100 the -100 appears in braces.
void ZAV_DetailAvatar::updatePower() {
    const int old = ToInt32(GlobalData::s_tempTeamPowerTemp);
    const int now = GlobalFunction::getTeamPower(GlobalData::s_tempTeam);
    GlobalData::s_tempTeamPowerTemp = now;
    const int diff = now - old;
    if (diff == 0) return;
    const std::string number = Tools::formateNum(diff);
    const std::string text = global::text(20475) + (diff > 0 ? "[+" + number + "]" : "{" + number + "}");
    ui::stage::OverlayHooks::words(text, 2, 0.5, 0);
}

// ---- Touch handlers ----

void ZAV_DetailAvatar::quadRole_Touch(TouchEvent* e) {
    // Reacts only when the finger lifts; otherwise one tap would act on its earlier phases too.
    if (e && e->getTouch(this, TouchPhase::ENDED)) role_Triggered(e);
}

void ZAV_DetailAvatar::role_Triggered(Event*) {
    // Needs hero data with an id, since the detail panel is about one hero. The title and hero are
    // put in GlobalData before the panel opens, so that they are in place when showPanel() runs.
    if (!atRest() || !hasId(_data)) return;
    clearTutorialOverlay();
    GlobalData::s_tempChangeAvatarTitle = global::text(90487);
    GlobalData::s_tempTeamSelect = data();
    openPanel("panel_detailall", true, false);
}

void ZAV_DetailAvatar::role1_Triggered(Event*) {
    // Unlike role_Triggered() this does not ask for an id, so it also works on a card without a
    // hero.
    if (!atRest()) return;
    clearTutorialOverlay();
    GlobalData::s_tempChangeAvatarTitle = global::text(90487);
    GlobalData::s_tempTeamSelect = data();
    openPanel("panel_team_avatar", true, false);
}

void ZAV_DetailAvatar::quadPith_Touch(TouchEvent* e) {
    if (!_avatar || !e) return;
    const auto touch = e->getTouch(this, TouchPhase::ENDED);
    if (!touch) return;
    // The part before the bar: "A_1001_3|7" gives "A_1001_3", and an id without a bar is kept
    // whole.
    const std::string templateId = _avatar->id.substr(0, _avatar->id.find('|'));
    const Value& own = GlobalData::s_userData()["avatars"][_avatar->id];
    const Value& culture = GlobalData::s_mConfig_simple["culture"];
    const int hp = _avatar->getHpMax(-1, -1, true), ap = _avatar->getDamage(-1, -1, true);
    const int dePh = _avatar->getDePh(-1, -1, true), deMa = _avatar->getDeMa(-1, -1, true);
    GlobalFunction::AlertButtonGroup group;
    group.aid = templateId;
    if (own.isObject()) {
        // The cap is the base plus the hero's own extra, limited by max_pith. With a base of 50,
        // an extra of 20 and a maximum of 60, the sum 70 becomes 60. The popup shows these values
        // times ten.
        int cap = ToInt32(platform::ToNumber(culture["max_pith_base"]));
        const Value& extra = own["pith_max"];
        if (!extra.isNullish() && platform::ToNumber(extra) != 0)
            cap = ToInt32(platform::ToNumber(culture["max_pith_base"]) + platform::ToNumber(extra));
        if (cap >= platform::ToNumber(culture["max_pith"])) cap = ToInt32(platform::ToNumber(culture["max_pith"]));
        const std::string text = global::text(20226) + "\n" +
                                 global::text(90521, hp, _avatar->hpP * 10.0, ap, _avatar->apP * 10.0, dePh, _avatar->dePhP * 10.0,
                                              deMa, _avatar->deMaP * 10.0, _avatar->getPithNum() * 10.0, cap * 10.0);
        GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"), group,
                                 false);
        // The own-hero branch ends the event here, so the tap is not also handled further up the
        // display tree.
        e->stopPropagation();
        return;
    }
    const std::string text = global::text(20226) + "\n" +
                             global::text(90679, hp, _avatar->hpP * 10.0, ap, _avatar->apP * 10.0, dePh, _avatar->dePhP * 10.0,
                                          deMa, _avatar->deMaP * 10.0, _avatar->getPithNum() * 10.0);
    GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"), group, false);
}

void ZAV_DetailAvatar::icon_Touch(TouchEvent* e) {
    if (!e || !e->getTouch(this, TouchPhase::ENDED) || _data.isNullish() || !_avatar) return;
    const Value& held = GlobalData::s_userData()["avatar_soul"][_avatar->id];
    // A hero missing from the soul list counts as 0. The amount needed depends on the star count:
    // holding 30 of 80 shows text 90600 with the missing 50, and holding 80 or more shows 90604.
    const int have = held.isNullish() ? 0 : ToInt32(platform::ToNumber(held));
    const int need = ToInt32(platform::ToNumber(
        GlobalData::s_mConfig_simple["soul_exchange"]["avatar"][std::to_string(_avatar->getStar())]));
    const auto def = _avatar->avatarData();
    const std::string name = def ? def->name : std::string();
    GlobalFunction::popError(have < need ? global::text(90600, need - have, name) : global::text(90604, name), false, "");
}

void ZAV_DetailAvatar::maze_Touch(TouchEvent* e) {
    if (!e || !e->getTouch(this, TouchPhase::ENDED)) return;
    // Both ids must be present, otherwise the tap does nothing.
    if (GlobalData::s_maze_BattleId.empty() || GlobalData::s_maze_CombatId.empty()) return;
    openPanel("center_pve", false, true);
    if (const auto& game = GlobalData::s_mGameClassObject) game->closePopForPanel(-1, nullptr);
}

// Builds a temporary SkillSet just to produce the description, so nothing on the card changes.
// Buttons ask for a centred popup and the touch areas for one that is not.
void ZAV_DetailAvatar::openSkillTip(const module::avatar::Avatar& avatar, const std::string& skillId, bool centred) {
    if (skillId.empty()) return;
    module::skill::SkillSet skill(skillId, nullptr, 1, false);
    const auto d = skill.skillSetData();
    GlobalFunction::AlertButtonGroup group;
    group.res = avatar.resId();
    GlobalFunction::popAlert(d ? d->name : std::string(),
                             Tools::formatLineX(skill.getInfoDetails() + "\n", GlobalTextStyle::COLOR_W_W_Y_G, 21, 20,
                                                false, "left"),
                             group, centred);
}

void ZAV_DetailAvatar::onTRIGGERED_btn(Event* e) {
    if (!_avatar || !e) return;
    // currentTarget is the object the listener was attached to, not a child that was hit, so its
    // name is the skill id. An empty name is dropped in openSkillTip().
    const auto* target = dynamic_cast<DisplayObject*>(e->currentTarget());
    if (target) openSkillTip(*_avatar, target->name(), true);
}

void ZAV_DetailAvatar::quadSkill_Touch(TouchEvent* e) {
    if (!_avatar || !e || !e->getTouch(this, TouchPhase::ENDED)) return;
    const auto* target = dynamic_cast<DisplayObject*>(e->currentTarget());
    if (target) openSkillTip(*_avatar, target->name(), false);
}

void ZAV_DetailAvatar::onType(TouchEvent* e) {
    if (!e || !e->getTouch(this, TouchPhase::ENDED) || !_avatar) return;
    // Checked here as well as in popTypeInfo(), so the event is stopped only when a popup really
    // opens.
    if (!_avatar->avatarData()) return;
    popTypeInfo(*_avatar);
    e->stopPropagation();
}

void ZAV_DetailAvatar::popTypeInfo(const module::avatar::Avatar& avatar) {
    const auto d = avatar.avatarData();
    if (!d) return;
    std::vector<std::string> lines;
    if (avatar.morph > 0) lines.push_back(global::text(20230));
    const std::string share = module::map::Position::toPercentage(platform::ToNumber(GlobalData::s_mConfig_simple["attack"][2]));
    switch (d->signType) {
        case 1: lines.push_back(global::text(20237, share)); break;
        case 2: lines.push_back(global::text(20238, share)); break;
        case 3: lines.push_back(global::text(20239, share)); break;
        // An unknown type still adds an empty line, so the lines after it keep their place. The
        // action type comes last and can simply be left out. A morph line moves all of them down
        // by one.
        default: lines.emplace_back(); break;
    }
    switch (d->damageType) {
        case 1: lines.push_back(global::text(20240)); break;
        case 2: lines.push_back(global::text(20241)); break;
        case 3: lines.push_back(global::text(20242)); break;
        default: lines.emplace_back(); break;
    }
    switch (d->actionType) {
        case 1: lines.push_back(global::text(20243)); break;
        case 2: lines.push_back(global::text(20244)); break;
        case 3: lines.push_back(global::text(20245)); break;
        case 4: lines.push_back(global::text(20235)); break;
        default: break;
    }
    std::string body;
    for (std::size_t i = 0; i < lines.size(); ++i) body += (i ? "\n" : "") + lines[i];
    std::string title = d->name;
    // The highest star is added to the title only while the hero can still reach it.
    if (avatar.getStar() < d->getMaxStar()) title += " " + global::text(20227, d->getMaxStar());
    GlobalFunction::AlertButtonGroup group;
    group.res = avatar.resId();
    GlobalFunction::popAlert(title, Tools::formatLineX(body, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"), group,
                             false);
    sound::SoundManager::getOnlyExample().playAvatar(d->soundId(), -1);
}

void ZAV_DetailAvatar::onTRIGGERED_love(Event*) {
    if (!_avatar) return;
    const auto love = _avatar->getLoveList();
    // An empty list means level 0. The gain shown is the difference between the leadership values
    // with the flag on and off.
    const int level = love.empty() ? 0 : ToInt32(love[0]);
    const std::string text = global::text(20225, level, _avatar->getLeadership(true) - _avatar->getLeadership(false),
                                          GlobalData::s_mConfig_simple["love_up"][0]);
    GlobalFunction::AlertButtonGroup group;
    group.aid = "A_1999_6";
    GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"), group, true);
}

// ---- Tear-down ----

void ZAV_DetailAvatar::REMOVED_FROM_STAGE(Event*) {
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_DetailAvatar::REMOVED_FROM_STAGE));
    clear();
}

// May run before init(), since each layer is checked for null. Listeners go first so that no
// handler fires while the content is being taken apart, then the layers are emptied, then the card
// itself, and the pointers are released last.
void ZAV_DetailAvatar::clear() {
    mCleared = true;
    mContent.clear();
    for (auto* layer : {_roleMain.get(), _uiMain.get(), _euqipMain.get()})
        if (layer) EngineTools::removeChildrenClear(layer, true);
    if (_quadFoster1) _quadFoster1->dispose();
    if (_quadFoster2) _quadFoster2->dispose();
    if (mFoster) mFoster->dispose();
    // The destiny text scroller empties itself when it leaves; the rest of the card is emptied level
    // by level.
    if (mTxt_destiny) mTxt_destiny->removeFromParent(true);
    EngineTools::removeChildrenClear(this, true);
    // With the pointers empty, a late bind() stops at its _uiMain check and updateEquip() at its
    // _euqipMain check. _data and _avatar are kept, so data() still answers afterwards.
    _topBg.reset();
    _bg1Spr.reset();
    _bg1.reset();
    _bg2.reset();
    _roleMain.reset();
    _uiMain.reset();
    _euqipMain.reset();
    _icon.reset();
    _iconBg.reset();
    mTxt_destiny.reset();
    mDestinyBox.reset();
    mBox_P.reset();
    _lockImg.reset();
    _powerTxt.reset();
    _quadRole.reset();
    _quadPith.reset();
    _quadSkill1.reset();
    _quadSkill2.reset();
    _quadType.reset();
    _quadFoster1.reset();
    _quadFoster2.reset();
    mFoster.reset();
    mFoster2.reset();
    mTitle.reset();
    mSkillBtn1.reset();
    mSkillBtn2.reset();
    mStatFields.clear();
    mSkillName1.reset();
    mSkillName2.reset();
    mSkillLv.reset();
    mLoveBtn.reset();
    mRoleBtn.reset();
    mInfoTxt.reset();
}

}  // namespace com::pelvan::game::ui::element
