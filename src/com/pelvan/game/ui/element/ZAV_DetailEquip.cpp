/*
 * Builds the detail card of one piece of equipment when it arrives on the stage and takes it apart
 * when it leaves. The constructor only keeps the data and waits; the arrival handler calls init,
 * which resolves the item, lays out the frame and the destiny text, then fills the panel through
 * skill for a book or equip for the rest. Both of these read _equip and draw into _bg, so they
 * depend on init having made them first. The attribute lines share two counters that cap each
 * column of the panel at two rows.
 */
#include "com/pelvan/game/ui/element/ZAV_DetailEquip.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ItemEquipSelect.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

constexpr std::uint32_t kBrown = 0x4B2C1B;

// x and y are relative to the parent, so the same numbers land elsewhere on the card than on _bg.
// Without a colour the two-argument style call leaves the colour to its default.
std::shared_ptr<ZAV_TextField> textOn(engine::display::DisplayObjectContainer& parent, const std::string& text, int w,
                                      int h, int size, std::optional<std::uint32_t> color, double x, double y) {
    auto field = std::make_shared<ZAV_TextField>(text, w, h);
    if (color)
        field->style("", size, *color);
    else
        field->style("", size);
    field->setX(x);
    field->setY(y);
    parent.addChild(field);
    return field;
}

}  // namespace

// The height argument is ignored; the width serves to place the stars and the soul icon from the
// right. Building waits for the stage because init looks at the parent for a title to align with.
ZAV_DetailEquip::ZAV_DetailEquip(const Value& data, double w, double) : _data(data), _width(w) {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &ZAV_DetailEquip::ADDED_TO_STAGE));
}

ZAV_DetailEquip::~ZAV_DetailEquip() = default;

// A string is the id itself; otherwise the "id" member is read as text, and a missing or null one
// gives an empty string.
std::string ZAV_DetailEquip::dataId() const {
    if (_data.isString()) return _data.asString();
    const Value& id = _data["id"];
    return id.isNullish() ? std::string() : id.toString();
}

// The id of the template behind the resolved item, which can differ from dataId. Empty until init
// has made _equip, and also when the item has no template data.
std::string ZAV_DetailEquip::templateId() const {
    const auto data = _equip ? _equip->equipData() : nullptr;
    return data ? data->id : std::string();
}

// Unsubscribes itself first, so a later arrival does not build the parts a second time.
void ZAV_DetailEquip::ADDED_TO_STAGE(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &ZAV_DetailEquip::ADDED_TO_STAGE));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_DetailEquip::REMOVED_FROM_STAGE));
    init();
}

void ZAV_DetailEquip::init() {
    const std::string id = dataId();
    // A bare template id builds the template's item, as an object's template id does.
    _equip = std::make_shared<module::equip::Equip>(id);
    // Only object data can carry the flag, so a bare id string never shows the soul icon.
    if (_data.isObject() && _data["isSoul"].toBoolean()) {
        _soulIcon = GlobalFunction::createImage("UI_icon_fragment_0000");
        const auto* holder = dynamic_cast<const screen::PanelBase*>(parent());
        if (holder && holder->mTxt_titile) {
            // The icon starts 50 before the right end of the title's text: bounds at x 100 and 200
            // wide give x 250.
            const platform::geom::Rectangle bounds = holder->mTxt_titile->textBounds();
            _soulIcon->setX(bounds.x + bounds.width - 50);
            _soulIcon->setY(holder->mTxt_titile->y() - 110);
        } else {
            // No title to place it by: above the card's top right, clear of the stars.
            _soulIcon->setX(_width - _soulIcon->width());
            _soulIcon->setY(-_soulIcon->height() - 10);
        }
        _soulIcon->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ZAV_DetailEquip::icon_Touch));
        addChild(_soulIcon);
    }
    _equipSp = std::make_shared<ItemEquip>();
    Value record = _data.isObject() ? screen::viewEntry(_data) : Value::newObject();
    // The resolved template id replaces any "eid" in the record; an item without template data
    // leaves the record as it came.
    if (!templateId().empty()) record.set("eid", templateId());
    ItemEquipSelect::setEquip(*_equipSp, id, record, 8, 7, _equip->lv);
    _equipSp->setX(-5);
    _equipSp->setY(20);
    addChild(_equipSp);

    const int star = _equip->getStar();
    _starLevel = std::make_shared<ZAV_StarLevel>(star, star, 0.35);
    // Aligned by its own measured width, so the stars end 30 short of the card's right edge
    // whatever their number.
    _starLevel->setX(_width - _starLevel->width() - 30);
    _starLevel->setY(-5);
    addChild(_starLevel);

    _bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 460, 160, platform::geom::Rectangle(110, 55, 70, 20));
    _bg->setX(_equipSp->x() + 105);
    _bg->setY(_equipSp->y());
    addChild(_bg);

    _icon = GlobalFunction::createImage("UI_icon_1_0000");
    _icon->setX(0);
    // The lower row hangs off the panel: with the panel at y 20 and 160 tall, the icon and the
    // destiny box start at y 185.
    _icon->setY(_bg->y() + _bg->height() + 5);
    addChild(_icon);

    _iconBg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 462, 175, platform::geom::Rectangle(25, 25, 10, 10));
    _iconBg->setX(_icon->x() + _icon->width() + 9);
    _iconBg->setY(_icon->y());
    addChild(_iconBg);

    _equip->setDestinyAndDN();
    // Anything but an array under "htmlArr" becomes an empty list, so the text area is still
    // built, just without lines.
    const Value lines = screen::PanelCenterDNTeam::equipDestinyLinesOf(_equip->mDestiny)["htmlArr"];
    _destinyTxt = std::make_shared<com::pelvan::display::ScrollScreenForTxt>(
        utils::Tools::formatHtmlTextBr(lines.isArray() ? lines : Value::newArray(), "left"), _iconBg->width() - 40,
        _iconBg->height() - 25, true);
    _destinyTxt->setX(_iconBg->x() + 20);
    _destinyTxt->setY(_iconBg->y() + 10);
    addChild(_destinyTxt);

    if (GlobalFunction::checkEquipIsBook(templateId()))
        skill();
    else
        equip();
}

void ZAV_DetailEquip::equip() {
    const std::string tid = templateId();
    // The first match wins and the text may stand anywhere in the id. An id with none of them
    // keeps kind 0 and gets an empty label.
    int kind = 0;
    if (tid.find("E_1") != std::string::npos)
        kind = 20263;
    else if (tid.find("E_3") != std::string::npos)
        kind = 20264;
    else if (tid.find("E_5") != std::string::npos)
        kind = 20266;
    else if (tid.find("E_4") != std::string::npos)
        kind = 20265;
    textOn(*this, kind ? global::text(kind) : std::string(), 100, 50, 22, 0xFFFFFF, 0, -20);

    module::equip::Equip& e = *_equip;
    // The order of these calls is the priority, since createAttTxt skips values of zero or less
    // and stops after two rows. With health 0, damage 50, both defences 0, range 3 and speed 7,
    // the panel shows damage and range, and speed is dropped.
    createAttTxt(20283, e.getHpMax(-1, false), _bg.get());
    createAttTxt(20284, e.getDamage(-1, false), _bg.get());
    createAttTxt(20285, e.getDePh(-1), _bg.get());
    createAttTxt(20286, e.getDeMa(-1), _bg.get());
    createAttTxt(20287, e.getRange(), _bg.get());
    createAttTxt(20288, e.getSpeed(), _bg.get());

    // The level's points are added to each of the four extras. Named ones get their own line, the
    // rest go into one sum: with point 5, a named hit of 10 shows 15, while unnamed 3, 0 and 0
    // make 8 + 5 + 5 = 18.
    const std::int32_t point = e.getPoint(e.lv);
    std::int32_t others = 0;
    struct Extra {
        bool named;
        std::int32_t points;
        std::int32_t textId;
    };
    for (const Extra& x : {Extra{e.hasHit(), e.hit, 30021}, Extra{e.hasFlee(), e.flee, 30022},
                           Extra{e.hasCrit(), e.crit, 30023}, Extra{e.hasTough(), e.tough, 30024}}) {
        if (x.named)
            createAttNewTxt(x.textId, x.points + point, _bg.get());
        else
            others += x.points + point;
    }

    auto magic = ItemEquipSelect::getMagicUIs(e.symp, e.magic, false, 0.8);
    magic->setX(-95);
    magic->setY(78);
    _bg->addChild(magic);
    auto potential =
        textOn(*_bg, global::text(20273) + " " + std::to_string(e.getPoteNow(e.lv)), 150, 33, 20, kBrown, 273, magic->y());
    textOn(*_bg, global::text(20321) + " " + std::to_string(others), 150, 33, 20, kBrown, 273,
           potential->y() + potential->height() - 7);
}

// Fills the panel for a book. The heading and the black label appear even when the item yields no
// skill; the name, level and texts need one.
void ZAV_DetailEquip::skill() {
    const auto book = _equip->getBookSkill(nullptr);
    textOn(*this, global::text(90410), 100, 60, 22, 0xFFFFFF, 0, -25);
    auto label = std::make_shared<ZAV_Scale9Button>(global::text(90409), 100, 40, ZAV_Scale9Button::BUTTON_BLACK, false);
    label->setFontColor(0xFFFFFF);
    label->setFontSize(20);
    label->setX(35);
    label->setY(25);
    _bg->addChild(label);
    if (!book) return;
    const auto def = book->skillSetData();
    // A skill without its definition still shows its level, with an empty name.
    textOn(*_bg, global::text(20489, def ? def->name : std::string(), book->lv), 150, 50, 20, std::nullopt,
           label->x() + label->width(), label->y() - 5);
    const int width = static_cast<int>(_bg->width());
    textOn(*_bg, book->getInfo(), width, 50, 15, kBrown, label->x(), label->y() + label->height() + 5);
    textOn(*_bg, book->getInfoDesc(), width, 50, 15, std::nullopt, _bg->width() - 155,
           label->y() + label->height() + 47);
}

// Adds one row to the left column, always on _bg whatever parent is passed. The counter grows only
// when a row is added, so skipped values leave no gap: the rows sit at y 19 and 48.
void ZAV_DetailEquip::createAttTxt(std::int32_t _strId, std::int32_t _attValue, engine::display::DisplayObject*) {
    if (_attValue <= 0 || mAttBaseNum >= 2 || !_bg) return;
    // Halo levels count from 1 and the colours from 0, so level 1 takes colour 0; without a halo
    // the text is brown.
    const std::uint32_t color = _equip && _equip->haloLv > 0 ? module::equip::Equip::getHaloColor(_equip->haloLv - 1) : kBrown;
    auto line = global::GlobalTextStyle::getTextField(global::text(_strId) + " " + std::to_string(_attValue), 20, color,
                                                      "left", static_cast<int>(0.4 * GlobalData::s_mStageWidth), 35,
                                                      com::pelvan::global::GlobalConfig::FONT_1);
    line->setTouchable(false);
    line->setX(60);
    line->setY(29 * mAttBaseNum + 19);
    ++mAttBaseNum;
    _bg->addChild(line);
}

// The right column, with its own counter and a fixed dark colour, so it fills independently of the
// left one at the same heights. A stage 640 wide gives a field of 192 and x 273, level with the
// potential line in equip.
void ZAV_DetailEquip::createAttNewTxt(std::int32_t _strId, std::int32_t _attValue, engine::display::DisplayObject*) {
    if (_attValue <= 0 || mAttNewNum >= 2 || !_bg) return;
    auto line = global::GlobalTextStyle::getTextField(global::text(_strId) + " " + std::to_string(_attValue), 20, 0x171717,
                                                      "left", static_cast<int>(0.3 * GlobalData::s_mStageWidth), 35,
                                                      com::pelvan::global::GlobalConfig::FONT_1);
    line->setTouchable(false);
    line->setX(line->width() + 81);
    line->setY(29 * mAttNewNum + 19);
    ++mAttNewNum;
    _bg->addChild(line);
}

// Only tells the player how the soul count stands; nothing is exchanged here. Reacting to the end
// of a touch alone gives one message per tap.
void ZAV_DetailEquip::icon_Touch(engine::events::TouchEvent* e) {
    if (!e || !e->getTouch(this, engine::events::TouchPhase::ENDED) || _data.isNullish() || !_equip) return;
    const std::string id = dataId();
    // Souls are counted under the id the card was given, not the template id; no entry counts as
    // 0.
    const Value& held = GlobalData::s_userData()["equip_soul"][id];
    const double have = held.isNullish() ? 0 : held.toNumber();
    // The price list is indexed by star; a negative star is raised to 0 because the cast to an
    // unsigned index would turn it into a huge number.
    const double need = GlobalData::s_mConfig_simple["soul_exchange"]["equip"][static_cast<std::size_t>(
                            std::max(0, _equip->getStar()))].toNumber();
    const auto def = _equip->equipData();
    const std::string name = def ? def->name : std::string();
    // With 12 held and 30 needed the message names the missing 18; holding exactly the price
    // already counts as enough.
    if (have < need)
        GlobalFunction::popError(global::text(90600, platform::NumberToString(need - have), name));
    else
        GlobalFunction::popError(global::text(90604, name));
}

void ZAV_DetailEquip::REMOVED_FROM_STAGE(Event*) {
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_DetailEquip::REMOVED_FROM_STAGE));
    screen::removeAndDispose(_equipSp, _starLevel, _icon, _iconBg, _bg, _destinyTxt, _soulIcon);
    // Takes the children that no member holds, such as the heading added straight to the card.
    utils::EngineTools::removeChildrenClear(this, true);
    if (_equip) _equip->clear();
}

}  // namespace com::pelvan::game::ui::element
