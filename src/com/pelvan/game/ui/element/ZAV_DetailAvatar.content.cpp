// The card's two refreshes: `update` for a team card, `updateAll` for every other type.

#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/TouchArea.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::element {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::global::GlobalConfig;
using com::pelvan::utils::EngineTools;
using com::pelvan::utils::Tools;
using engine::display::Quad;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using platform::ToInt32;
using platform::Value;

namespace {

using ColourList = std::vector<std::uint32_t>;


// Tolerates both a missing skill and a skill without table data; either gives an empty id, so the
// callers can build the button and touch area of an empty slot without a check of their own.
std::string skillIdOf(const std::shared_ptr<module::skill::SkillSet>& skill) {
    const auto d = skill ? skill->skillSetData() : nullptr;
    return d ? d->id : std::string();
}

// A skill that exists but has no table data gives an empty name here. The callers pick the
// placeholder text 90021 by testing the skill pointer, so such a skill shows no placeholder.
std::string skillNameOf(const std::shared_ptr<module::skill::SkillSet>& skill) {
    const auto d = skill ? skill->skillSetData() : nullptr;
    return d ? d->name : std::string();
}

// Builds a whole stat line, caption and value together. The placeholder lines and the final ones
// both come from here, so a refresh replaces the full text of a field and not just its number.
std::string line(int id, const std::string& value, const ColourList& colours) {
    return Tools::formatLineX(global::text(id, value), colours, 20, 20, false, "left");
}

std::shared_ptr<HtmlTextField> statField(const std::string& text, double x, double y) {
    // The field is 240 points wide although the stat columns stand closer than that (for example
    // at -5 and 207), so neighbouring fields overlap. Left alignment keeps the texts apart, and
    // touch is off so that the overlap catches no taps.
    auto field = std::make_shared<HtmlTextField>(240, 30, text, true, GlobalConfig::FONT_0, 12, 0, false);
    field->setTouchable(false);
    field->setHAlign("left");
    field->setVAlign("top");
    field->setX(x);
    field->setY(y);
    return field;
}

std::shared_ptr<ZAV_TextField> label(const std::string& text, int w, int h) {
    auto field = std::make_shared<ZAV_TextField>(text, w, h, true);
    field->setTouchable(false);
    return field;
}

// The phase line beside the stars ("Phase 2"); the caller places it.
std::shared_ptr<ZAV_TextField> phaseLabel(int phase) {
    auto field = label(global::text(20292, phase), 100, 30);
    field->shadowFilter(0x171717);
    field->setFontColor(0xD0FF00);
    field->setFontSize(25);
    return field;
}

// The aptitude line (a tap explains it); the caller places it and its touch area.
std::shared_ptr<ZAV_TextField> aptitudeLabel(int pith) {
    // The number shown is ten times the stored one: a pith of 7 reads as 70. Unlike label(), this
    // field stays touchable, because updateAll listens for taps on the text itself.
    auto field = std::make_shared<ZAV_TextField>(global::text(90652, pith * 10), 180, 30, true);
    field->setFontColor(0xFFCC66);
    field->setFontSize(20);
    field->setHAlign("right");
    field->shadowFilter(0x171717);
    field->setTouchable(true);
    return field;
}

// True when the destiny totals grant a leader skill.
bool destinyGrantsLeaderSkill(const Value& destiny) {
    // Three cases count as no grant: no destiny data, no "skill1" entry, and an entry that is an
    // empty string.
    if (destiny.isNullish()) return false;
    const Value& skill = destiny["skill1"];
    return !skill.isNullish() && !skill.toString().empty();
}

// Empty team slots are skipped and ids are compared as text. For the team ["12", null, "7"] and
// the id "7", the null at index 1 is passed over and index 2 matches.
bool teamHolds(const Value& team, const std::string& id) {
    for (std::size_t i = 0; i < team.length(); ++i)
        if (!team[i].isNullish() && team[i].toString() == id) return true;
    return false;
}

}  // namespace

// ---- The team card ----

void ZAV_DetailAvatar::clearBuild() {
    // Empties both layers and then forgets the parts that lived in them, so the code of the next
    // build cannot mistake an old part for a new one. The stat grid (mBox_P, mStatFields) and the
    // aptitude line are not covered here; update and updateAll each replace their own.
    if (_quadPith) _quadPith->removeFromParent(true);
    EngineTools::removeChildrenClear(_roleMain.get(), false);
    EngineTools::removeChildrenClear(_uiMain.get(), false);
    mTitle.reset();
    mSkillBtn1.reset();
    mSkillBtn2.reset();
    mSkillName1.reset();
    mSkillName2.reset();
    mSkillLv.reset();
    mLoveBtn.reset();
    mRoleBtn.reset();
    mInfoTxt.reset();
}

void ZAV_DetailAvatar::addPithArea(const char* name) {
    // The area leaves the first 200 points of _bg2 free and runs to its right edge: for a _bg2 at
    // x 10 and 600 wide it covers x 210 to 610. It copies the geometry at the time of the call and
    // does not follow _bg2 afterwards.
    _quadPith = TouchArea::make(_bg2->width() - 200, 90, name);
    _quadPith->setX(_bg2->x() + 200);
    _quadPith->setY(_bg2->y());
    _uiMain->addChild(_quadPith);
}

// Rebuilds the card from nothing on each call. resolveHero comes before the first read of _avatar,
// and mContent is cleared before new listeners are registered through it. The card is first laid
// out with placeholder texts that suit an empty slot; if _avatar is null the method stops there,
// otherwise the second half writes the hero's values into the same fields.
void ZAV_DetailAvatar::update(const Value& data) {
    resolveHero(data);
    mContent.clear();
    if (_quadRole) _quadRole->removeFromParent(true);
    clearBuild();
    mFoster.reset();
    _quadFoster1.reset();

    _quadRole = TouchArea::make(_icon->width() + _iconBg->width(), _iconBg->height(), "_quadRole22");
    _quadRole->setX(_icon->x());
    _quadRole->setY(_icon->y());
    _uiMain->addChild(_quadRole);
    mContent.listen(_quadRole, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::quadRole_Touch));

    addPithArea("_quadPith22");

    updateEquip();

    // The box starts 20 points inside the icon's right edge. With a _width of 640 and an icon 100
    // wide at x 10, it is 520 wide and spans x 90 to 610.
    _iconBg->setWidth(_width - _icon->width() - 20);
    _iconBg->setHeight(90);
    _iconBg->setX(_icon->x() + _icon->width() - 20);
    setChildIndex(_iconBg, 3);
    _bg2->setWidth(_width - 16);
    // The height has to be set before y, which is computed from it: for a _height of 700 the box
    // starts at 523 and ends at 703, 3 points below the card. In the same way x is centred from
    // the width set just before.
    _bg2->setHeight(180);
    _bg2->setY(_height - _bg2->height() + 3);
    _bg2->setX((_width - _bg2->width()) * 0.5 + 1);

    // The top bar is optional; without it the rectangle _topXY supplies the position, and further
    // down the width for the stars as well.
    const double topY = _topBg ? _topBg->y() : _topXY->y;
    auto tags = std::make_shared<Sprite>();
    tags->setTouchable(false);
    tags->setX(_bg1->x() - 5);
    tags->setY(topY + 12);
    _uiMain->addChild(tags);

    mTitle = label("", 200, 50);
    mTitle->shadowFilter(0x171717);
    mTitle->setFontColor(0xFFFFFF);
    mTitle->setFontSize(30);
    mTitle->setHAlign("center");
    mTitle->setX((GlobalData::s_mStageWidth - mTitle->width()) / 2);
    mTitle->setY(topY + 5);
    _uiMain->addChild(mTitle);

    // The stat grid with its placeholder lines.
    static const int ids[6] = {20079, 20090, 20024, 20025, 20026, 20027};
    // The three position tables run column by column, two lines to a column: index 3 (caption
    // 20025) goes to x 207, y 30. They share their index with the values written near the end of
    // this method, so an entry must be moved in all of them at once.
    static const double xs[6] = {-5, -5, 207, 207, 389, 389};
    static const double ys[6] = {0, 30, 0, 30, 0, 30};
    if (mBox_P) {
        EngineTools::removeChildrenClear(mBox_P.get(), true);
        mBox_P->removeFromParent(true);
    }
    mBox_P = std::make_shared<Sprite>();
    mBox_P->setX(_bg2->x() + 35);
    mBox_P->setY(_bg2->y() + 25);
    mBox_P->setTouchable(false);
    _uiMain->addChild(mBox_P);

    // The tag row itself is untouchable, so this area, laid over the row's origin, receives the
    // taps meant for it.
    _quadType = TouchArea::make(_bg1->width(), 45, "_quadType");
    _quadType->setX(tags->x());
    _quadType->setY(tags->y());
    _uiMain->addChild(_quadType);
    mContent.listen(_quadType, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::onType));

    mStatFields.clear();
    // An empty card keeps these "0" lines, as the method returns before the real values are set.
    // The fields are stored in the order of ids because the later loop finds them by index.
    for (int i = 0; i < 6; ++i) {
        auto field = statField(line(ids[i], "0", GlobalTextStyle::COLOR_0x4B2C1B), xs[i], ys[i]);
        mBox_P->addChild(field);
        mStatFields.push_back(field);
    }

    // Both pointers are null for an empty card and for a hero lacking that skill. The buttons are
    // built all the same, greyed with 0x666666, since the layout below is measured from them.
    const auto skill0 = _avatar ? _avatar->skill0 : nullptr;
    const auto skill1 = _avatar ? _avatar->skill1 : nullptr;
    mSkillBtn1 = makeSkillButton(20091, skillIdOf(skill0), skill0 ? 0xFFFFFF : 0x666666);
    mSkillBtn1->setX(mBox_P->x());
    mSkillBtn1->setY(mBox_P->y() + 75);
    // A leader skill granted by destiny changes the second button's caption to 90454 and its
    // colour to 0x00CCFF. A missing skill1 takes precedence for the colour, so that button stays
    // grey even when the grant is there.
    const bool granted = _avatar && destinyGrantsLeaderSkill(_avatar->mDestiny);
    mSkillBtn2 = makeSkillButton(granted ? 90454 : 20105, skillIdOf(skill1),
                                 !skill1 ? 0x666666 : (granted ? 0x00CCFF : 0xFFFFFF));
    mSkillBtn2->setX(mSkillBtn1->x() + 275);
    mSkillBtn2->setY(mSkillBtn1->y());

    // Both buttons must be placed by now, because the areas take their x from them. The areas
    // cover 105 to 160 points below the top of the 180-point box.
    addSkillAreas(55, _bg2->y() + 105);

    addLeaderTag();

    mSkillName1 = label(global::text(90021), 130, 35);
    mSkillName1->setFontSize(20);
    mSkillName1->setVAlign("center");
    mSkillName1->setX(mSkillBtn1->x() + mSkillBtn1->width());
    mSkillName1->setY(mSkillBtn1->y() + 2);
    _uiMain->addChild(mSkillName1);
    mSkillLv = label("", 60, 30);
    mSkillLv->setFontSize(20);
    _uiMain->addChild(mSkillLv);
    mSkillName2 = label(global::text(90021), 150, 35);
    mSkillName2->setFontSize(20);
    mSkillName2->setVAlign("center");
    // The leader tag begins at the button's right edge, so the name starts 30 points further on
    // than the first skill's name does from its own button.
    mSkillName2->setX(mSkillBtn2->x() + mSkillBtn2->width() + 30);
    mSkillName2->setY(mSkillBtn2->y() + 2);
    _uiMain->addChild(mSkillName2);

    if (!_avatar) {
        // The pivot near the bottom centre lets the slot picture stand on its y like a figure.
        // Index 1 puts it low in the layer, beneath the texts added earlier. The tap goes to
        // role1_Triggered, and the return below keeps role_Triggered from being attached to the
        // same button.
        auto slot = std::make_shared<ZAV_Button>("", UI_EMPTY_SLOT, false, true);
        slot->setName("_role1");
        slot->setPivotX(slot->width() / 2);
        slot->setPivotY(slot->height() * 0.9);
        slot->setX(GlobalData::s_mStageWidth / 2);
        slot->setY(_bg1->height() / 2 + 100 - _bgY);
        _uiMain->addChildAt(slot, 1);
        mContent.listen(slot, Event::TRIGGERED, listen(this, &ZAV_DetailAvatar::role1_Triggered));
        mRoleBtn = slot;
        auto hint = label(global::text(10127), 200, 50);
        hint->shadowFilter(0x171717);
        hint->setFontSize(25);
        hint->setFontColor(0xFFFFFF);
        hint->setPivotX(hint->width() / 2);
        hint->setPivotY(hint->height() / 2);
        hint->setHAlign("center");
        hint->setX(GlobalData::s_mStageWidth / 2 + 20);
        hint->setY(slot->y() - 100);
        _uiMain->addChild(hint);
        return;
    }

    const auto def = _avatar->avatarData();
    mTitle->setText(def ? def->name : std::string());
    placePortrait(_bg1->height() / 2 + 20, 0.85);
    // The voice plays here if _playRoleSound is set and the hero has table data; updateAll has no
    // such switch.
    if (_playRoleSound && def) sound::SoundManager::getOnlyExample().playAvatar(def->soundId(), -1);
    placeTags(*tags, 150);

    // With the pivot at its own width the row is positioned by its right side, so a hero with more
    // stars extends to the left and not past the bar. A hero without table data gets a maximum of
    // 0 stars.
    auto stars = std::make_shared<ZAV_StarLevel>(_avatar->getStar(), def ? def->getMaxStar() : 0, 0.35);
    stars->setPivotX(stars->width());
    stars->setX((_topBg ? _topBg->width() : _topXY->width) - 15);
    stars->setY(topY + 26);
    stars->setTouchable(false);
    _uiMain->addChild(stars);

    if (_avatar->phase > 0) {
        auto phase = phaseLabel(_avatar->phase);
        phase->setX(_width - phase->width());
        phase->setY(stars->y() + 25);
        _uiMain->addChild(phase);
    }

    // Has to run before the aptitude line is placed, as that line is positioned beside _lockImg.
    update_Lock();

    // The aptitude line, beside the lock button (where a hero without one has it otherwise).
    const int pith = _avatar->getPithNum();
    mFoster = aptitudeLabel(pith);
    _uiMain->addChild(mFoster);
    _quadFoster1 = TouchArea::make(180, 40);
    // The parent test tells a lock button that is part of the present build from a _lockImg that
    // exists but is not on this layer; in the second case the line takes its fixed place.
    placeAptitude(*mFoster, _quadFoster1.get(), _lockImg && _lockImg->parent() == _uiMain.get());
    mContent.listen(_quadFoster1, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::quadPith_Touch));
    _uiMain->addChild(_quadFoster1);
    // At a pith of 0 the text is hidden and the area is switched off along with it. Otherwise the
    // area, a separate child, would go on taking taps over an empty spot.
    mFoster->setVisible(pith > 0);
    _quadFoster1->setTouchable(pith > 0);

    // The first argument is true for the index 0, given as a number or as the string "0". A
    // missing index or one of another kind gives false without being converted, so it cannot pass
    // for 0.
    update_Power(_data["index"].isNumber() || _data["index"].isString() ? platform::ToNumber(_data["index"]) == 0 : false,
                 true);

    // The real stat lines, the skill texts and the love button.
    const auto love = _avatar->getLoveList();
    // The level is the first entry of the love list. An empty list counts as level 0, which means
    // no love button and the plain colour for the second stat line.
    const int loveLevel = love.empty() ? 0 : ToInt32(love[0]);
    // The order must match ids. A level below 1 is shown as 1, so a hero with lv 0 reads as level
    // 1, followed by the text for the highest level.
    const std::string values[6] = {
        std::to_string(std::max(_avatar->lv, 1)) + global::text(20081, _avatar->getLvMax()),
        std::to_string(_avatar->getLeadership(false)),
        std::to_string(_avatar->getHpMax(-1, -1, true)),
        std::to_string(_avatar->getDamage(-1, -1, true)),
        std::to_string(_avatar->getDePh(-1, -1, true)),
        std::to_string(_avatar->getDeMa(-1, -1, true)),
    };
    for (int i = 0; i < 6; ++i) {
        const ColourList& colours = i == 0 ? GlobalTextStyle::COLOR_4B2C1B_990000
                                    : (i == 1 && loveLevel > 0) ? GlobalTextStyle::COLOR_0xFF7777
                                                                : GlobalTextStyle::COLOR_0x4B2C1B;
        mStatFields[static_cast<std::size_t>(i)]->setText(line(ids[i], values[i], colours));
    }
    mSkillName1->setText(skill0 ? global::text(20489, skillNameOf(skill0)) : global::text(90021));
    mSkillName2->setText(skill1 ? skillNameOf(skill1) : global::text(90021));
    mSkillLv->setText(skill0 ? global::text(20492, skill0->lv) : std::string());
    // Placed after the name has its text, because textBounds depends on it: a name at x 200 whose
    // text is 90 wide puts the level at 295.
    mSkillLv->setX(mSkillName1->x() + mSkillName1->textBounds().width + 5);
    mSkillLv->setY(mSkillName1->y() + 3);
    if (loveLevel > 0) {
        mLoveBtn = std::make_shared<ZAV_Button>(std::to_string(loveLevel), UI_LOVE, false, true);
        mLoveBtn->setName("_loveBtn");
        mLoveBtn->setFontSize(14);
        mLoveBtn->setFontColor(0xFFFFFF);
        mLoveBtn->setX(mSkillName1->x() + 20);
        mLoveBtn->setY(mSkillName1->y() - 43);
        mLoveBtn->setTextPoint(platform::geom::Point(-3, -5));
        _uiMain->addChild(mLoveBtn);
        mContent.listen(mLoveBtn, Event::TRIGGERED, listen(this, &ZAV_DetailAvatar::onTRIGGERED_love));
    }

    // clearBuild emptied mRoleBtn, so a button found here was set during this pass.
    if (mRoleBtn) mContent.listen(mRoleBtn, Event::TRIGGERED, listen(this, &ZAV_DetailAvatar::role_Triggered));
}

// ---- Every other type ----

void ZAV_DetailAvatar::updateAll(const Value& data) {
    // Follows the same plan as update: resolve the hero, drop the old listeners and parts, lay out
    // placeholders, stop there for an empty card, then fill in the values. The differences are
    // twelve stats in place of six, effect and timing texts for the skills, a destiny text where
    // no equipment is shown, and a view that tells where a hero without skills can be found.
    resolveHero(data);
    mContent.clear();
    clearBuild();
    mFoster2.reset();
    _quadFoster2.reset();

    // The soul icon of the hero detail pop-up's soul view.
    if (!data.refAs<Avatar>() && data["isSoul"].isBool() && data["isSoul"].asBool()) {
        // An isSoul flag is looked at when the data is not itself a hero object, and it has to be
        // the boolean true; a number or a string does not count.
        auto soul = GlobalFunction::createImage(UI_SOUL);
        soul->setName("_soulIcon");
        // Placed from the hero detail pop-up's title; a card whose parent has no title shows it at
        // its top right.
        const auto* holder = dynamic_cast<const ui::screen::PanelBase*>(parent());
        if (holder && holder->mTxt_titile) {
            const platform::geom::Rectangle bounds = holder->mTxt_titile->textBounds();
            soul->setX(bounds.x + bounds.width - 50);
            soul->setY(holder->mTxt_titile->y() - 64);
        } else {
            soul->setX(_width - soul->width());
            soul->setY(0);
        }
        _uiMain->addChild(soul);
        mContent.listen(soul, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::icon_Touch));
    }

    addPithArea("quadPith");

    // The lower part is stacked from the bottom up: _icon is placed from _bg2, _iconBg from _icon
    // and the destiny text from _iconBg, so the calls must keep this order. For a _height of 700,
    // _bg2 starts at 515 on a fixed card and runs 60 points past its bottom, while on a dynamic
    // one it starts at 455 and ends level with the card.
    _bg2->setHeight(245);
    if (!isDynamic()) {
        _bg2->setY(_height - 185);
        _icon->setY(_bg2->y() - _icon->height() - 40);
        _iconBg->setY(_icon->y() + 7);
        _iconBg->setHeight(120);
        mTxt_destiny->setY(_iconBg->y() + 10);
        mTxt_destiny->setRecWH(-1, _iconBg->height() - 25);
    } else {
        _bg2->setY(_height - _bg2->height());
        _icon->setY(_bg2->y() - _icon->height() - 10);
        _iconBg->setY(_icon->y() + 2);
        mTxt_destiny->setY(_iconBg->y() + 10);
        mTxt_destiny->setRecWH(-1, _iconBg->height());
        _euqipMain->setY(-20);
        _iconBg->setWidth(_width - _icon->width());
        _iconBg->setX(_icon->x() + _icon->width() - 20);
        setChildIndex(_iconBg, 3);
        setDestinyTxts(Value::null(), mTxt_destiny->x(), _iconBg->y() + 10, true);
    }

    // Equipment and the plain destiny text exclude each other: a card that shows equipment leaves
    // the text to the branch above or to update, the others get it filled here.
    if (_type == SHOW_TYPE_TEAM || isDynamic()) {
        updateEquip();
    } else {
        setDestinyTxts(Value::null(), 0, 0, false);
        // Clears the text of the previous hero first, so an empty card, which skips the block
        // below, does not go on showing it.
        mTxt_destiny->reInit("");
        if (_avatar) {   // an empty card has no destiny
            const bool greyed = _type == SHOW_TYPE_INFO;
            // Runs before destinyLinesOf, which reads mDestiny from the same hero. The greyed flag
            // is set for SHOW_TYPE_INFO and goes to both calls.
            _avatar->setDestinyAndDN("", Value::null(), Value::null(), Value::null(), Value::null(), greyed);
            // An id containing '|' counts as the player's own hero. mDNdata survives if such a
            // hero also stands in the first team: "5|101" listed there keeps it, "5|101" not
            // listed loses it, and a plain "101" loses it without the team being searched.
            const bool own = _avatar->id.find('|') != std::string::npos;
            if (!(own && teamHolds(GlobalData::s_userData()["team"][0], _avatar->id))) _avatar->mDNdata = Value::null();
            const Value lines = screen::PanelCenterDNTeam::destinyLinesOf(_avatar->mDestiny, greyed)["htmlArr"];
            mTxt_destiny->reInit(lines.isArray() ? Tools::formatHtmlTextBr(lines, "left") : std::string());
        }
    }

    auto head = std::make_shared<Sprite>();
    head->setTouchable(false);
    head->setX(_bg1->x() - 5);
    head->setY(_topXY->y + (isDynamic() ? 12 : 3));
    _uiMain->addChild(head);

    // Without a top bar no title is made and mTitle stays null from clearBuild, which is why the
    // name is set behind a check further down.
    if (_topBg) {
        mTitle = std::make_shared<ZAV_TextField>("", 200, 50, true);
        mTitle->setFontColor(0xFFFFFF);
        mTitle->setFontSize(30);
        mTitle->setHAlign("center");
        mTitle->setX((GlobalData::s_mStageWidth - mTitle->width()) / 2 - 30);
        mTitle->setY(_topXY->y + 5);
        mTitle->shadowFilter(0x171717);
        _uiMain->addChild(mTitle);
    }

    static const int ids[12] = {20079, 20090, 20088, 20089, 20024, 20025, 20026, 20027, 20034, 20232, 20233, 20234};
    if (mBox_P) {
        EngineTools::removeChildrenClear(mBox_P.get(), true);
        mBox_P->removeFromParent(true);
    }
    mBox_P = std::make_shared<Sprite>();
    mBox_P->setX(_bg2->x() + 30);
    mBox_P->setY(_bg2->y() + 15);
    _uiMain->addChild(mBox_P);
    mStatFields.clear();
    for (int i = 0; i < 12; ++i) {
        // The twelve lines fill three columns of four, column by column. Index 6 gives c 1 and r
        // 2, so x is 192 + 15 = 207 and y is 50; index 9 gives x 384 + 5 = 389 and y 25. The last
        // row ends 15 + 75 + 30 = 120 points below the top of _bg2, where the divider is drawn.
        const int c = i / 4;
        const int r = i % 4;
        const double x = c * 192 + (i < 4 ? -5 : (i < 8 ? 15 : 5));
        auto field = statField(line(ids[i], "0", GlobalTextStyle::COLOR_0x4B2C1B), x, r * 25);
        mBox_P->addChild(field);
        mStatFields.push_back(field);
    }

    _quadType = TouchArea::make(_bg1->width(), 45, "quadType");
    _quadType->setX(head->x());
    _quadType->setY(head->y());
    _uiMain->addChild(_quadType);
    mContent.listen(_quadType, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::onType));

    // The skill area.
    auto divider = Tools::newQuad(ToInt32(_bg2->width() - 50), 2);
    divider->setColor(0x9A6E3D);
    divider->setX(_bg2->x() + 20);
    divider->setY(_bg2->y() + 120);
    divider->setTouchable(false);
    _uiMain->addChild(divider);

    const auto skill0 = _avatar ? _avatar->skill0 : nullptr;
    const auto skill1 = _avatar ? _avatar->skill1 : nullptr;
    mSkillBtn1 = makeSkillButton(20091, skillIdOf(skill0), skill0 ? 0xFFFFFF : 0x666666);
    mSkillBtn1->setX(divider->x());
    mSkillBtn1->setY(divider->y() + divider->height());
    // Read after the destiny step above, which works on the same hero. Here a grant shows in the
    // colour alone; the caption stays 20105, unlike on the team card.
    const bool granted = _avatar && destinyGrantsLeaderSkill(_avatar->mDestiny);
    mSkillBtn2 = makeSkillButton(20105, skillIdOf(skill1), !skill1 ? 0x666666 : (granted ? 0x00CCFF : 0xFFFFFF));
    mSkillBtn2->setX(mSkillBtn1->x() + 270);
    mSkillBtn2->setY(mSkillBtn1->y());

    // The areas reach from 125 to 225 points below the top of the 245-point box, so they cover the
    // effect texts as well as the buttons.
    addSkillAreas(100, divider->y() + 5);

    // Kept in a variable because the tag is hidden again further down when the hero has no skills.
    const auto leader = addLeaderTag();

    // The button geometry is read once, after both buttons have their final place; the names,
    // effects and timings below are all laid out from these numbers.
    const double b1x = mSkillBtn1->x(), b1y = mSkillBtn1->y(), b1w = mSkillBtn1->width(), b1h = mSkillBtn1->height();
    const double b2x = mSkillBtn2->x(), b2y = mSkillBtn2->y(), b2w = mSkillBtn2->width(), b2h = mSkillBtn2->height();
    mSkillName1 = std::make_shared<ZAV_TextField>("-", 130, 35, true);
    mSkillName1->setFontSize(20);
    mSkillName1->setVAlign("center");
    mSkillName1->setX(b1x + b1w);
    mSkillName1->setY(b1y + 2);
    mSkillName2 = std::make_shared<ZAV_TextField>("-", 150, 35, true);
    mSkillName2->setVAlign("center");
    mSkillName2->setX(b2x + b2w + 30);
    mSkillName2->setY(b2y + 2);
    auto effect0 = std::make_shared<ZAV_TextField>("-", 250, 60, true);
    auto effect1 = std::make_shared<ZAV_TextField>("-", 250, 60, true);
    for (const auto& effect : {effect0, effect1}) {
        effect->setFontName(GlobalConfig::FONT_0);
        effect->setFontSize(15);
        effect->setFontColor(0x4B2C1B);
        effect->setHAlign("left");
        effect->setVAlign("top");
    }
    effect0->setX(b1x);
    effect0->setY(b1y + b1h - 5);
    effect1->setX(b2x);
    effect1->setY(b2y + b2h - 5);
    mSkillLv = std::make_shared<ZAV_TextField>("-", 60, 30, true);
    mSkillLv->setFontSize(20);
    auto timing0 = std::make_shared<ZAV_TextField>("-", 150, 50, true);
    auto timing1 = std::make_shared<ZAV_TextField>("-", 150, 50, true);
    for (const auto& timing : {timing0, timing1}) {
        timing->setFontName(GlobalConfig::FONT_0);
        timing->setFontSize(15);
        timing->setFontColor(0x111111);
        timing->setHAlign("left");
        timing->setVAlign("center");
    }
    timing0->setX(b1x + b1w + 40);
    timing0->setY(b1y + b1h + 39);
    timing1->setX(_bg2->x() + _bg2->width() - 145);
    timing1->setY(b2y + b2h + 39);
    // The order here is tied to the strings array below, which is copied over by index: the level
    // text is number 3, between the two effects. Moving an entry means moving its string too.
    const std::shared_ptr<ZAV_TextField> texts[7] = {mSkillName1, mSkillName2, effect0, mSkillLv, effect1, timing0, timing1};
    // The texts let touches through to the skill areas beneath them.
    for (const auto& text : texts) {
        text->setTouchable(false);
        _uiMain->addChild(text);
    }

    if (!_avatar) {
        // On these cards the empty slot is mere decoration: it sits on _roleMain, gets no listener
        // and is not stored in mRoleBtn. The return leaves the "0" stats and the "-" skill texts
        // in place.
        auto silhouette = std::make_shared<ZAV_Button>("", UI_EMPTY_SLOT, false, true);
        silhouette->setPivotX(silhouette->width() / 2);
        silhouette->setPivotY(silhouette->height() * 0.95);
        silhouette->setX(GlobalData::s_mStageWidth / 2);
        silhouette->setY(_bg1->height() / 2 + 20);
        _roleMain->addChild(silhouette);
        auto hint = std::make_shared<ZAV_TextField>(global::text(10127), 200, 30, true);
        hint->setFontSize(30);
        hint->setFontColor(0xFFFFFF);
        hint->setPivotX(hint->width() / 2);
        hint->setPivotY(hint->height() / 2);
        hint->setX(GlobalData::s_mStageWidth / 2 + 30);
        hint->setY(silhouette->y() + 20);
        _roleMain->addChild(hint);
        return;
    }

    const auto def = _avatar->avatarData();
    if (mTitle) mTitle->setText(def ? def->name : std::string());
    placePortrait(_bg1->height() / 2 + 40, 0.9);
    if (def) sound::SoundManager::getOnlyExample().playAvatar(def->soundId(), -1);
    placeTags(*head, 350);

    auto stars = std::make_shared<ZAV_StarLevel>(_avatar->getStar(), def ? def->getMaxStar() : 0, 0.35);
    stars->setPivotX(stars->width());
    stars->setX(_topXY->width - 15);
    stars->setY(_topXY->y + (isDynamic() ? 26 : 21));
    stars->setTouchable(false);
    _uiMain->addChild(stars);

    if (_avatar->phase > 0) {
        // Another player's card has a right column of equipment slots (starting 87 points from the
        // card's right edge), drawn above this layer: its phase stands left of them.
        auto phase = phaseLabel(_avatar->phase);
        phase->setX(_width - phase->width() - (isDynamic() ? 95 : 35));
        phase->setY(stars->y() + 25);
        _uiMain->addChild(phase);
    }

    update_Lock();

    const int pith = _avatar->getPithNum();
    mFoster2 = aptitudeLabel(pith);
    // Text and area both listen here, so a tap on either reaches the same handler. The area is
    // added after the text and so lies on top of it.
    mContent.listen(mFoster2, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::quadPith_Touch));
    _uiMain->addChild(mFoster2);
    _quadFoster2 = TouchArea::make(180, 40);
    mContent.listen(_quadFoster2, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::quadPith_Touch));
    _uiMain->addChild(_quadFoster2);
    placeAptitude(*mFoster2, _quadFoster2.get(), _lockImg && _lockImg->parent() == _uiMain.get());
    mFoster2->setVisible(pith > 0);
    _quadFoster2->setTouchable(pith > 0);

    const auto love = _avatar->getLoveList();
    const int loveLevel = love.empty() ? 0 : ToInt32(love[0]);
    const std::string values[12] = {
        std::to_string(std::max(_avatar->lv, 1)) + global::text(20081, _avatar->getLvMax()),
        std::to_string(_avatar->getLeadership(false)),
        std::to_string(_avatar->getSpeed(true)),
        std::to_string(_avatar->getRange(true)),
        std::to_string(_avatar->getHpMax(-1, -1, true)),
        std::to_string(_avatar->getDamage(-1, -1, true)),
        std::to_string(_avatar->getDePh(-1, -1, true)),
        std::to_string(_avatar->getDeMa(-1, -1, true)),
        std::to_string(_avatar->getHit()),
        std::to_string(_avatar->getFlee()),
        std::to_string(_avatar->getCrit()),
        std::to_string(_avatar->getTough()),
    };
    for (int i = 0; i < 12; ++i) {
        const ColourList& colours = i == 0 ? GlobalTextStyle::COLOR_4B2C1B_990000
                                    : (i == 1 && loveLevel > 0) ? GlobalTextStyle::COLOR_0xFF7777
                                                                : GlobalTextStyle::COLOR_0x4B2C1B;
        mStatFields[static_cast<std::size_t>(i)]->setText(line(ids[i], values[i], colours));
    }

    // A missing skill or one without table data gives an empty timing text, so the "-" placeholder
    // is overwritten in that case too.
    auto timingOf = [](const std::shared_ptr<module::skill::SkillSet>& skill) {
        const auto d = skill ? skill->skillSetData() : nullptr;
        return d ? global::text(25021, d->warmup, d->cooldown) : std::string();
    };
    const std::string strings[7] = {
        skill0 ? global::text(20489, skillNameOf(skill0)) : global::text(90021),
        skill1 ? skillNameOf(skill1) : global::text(90021),
        skill0 ? skill0->getInfo() : std::string(),
        skill0 ? global::text(20492, skill0->lv) : std::string(),
        skill1 ? skill1->getInfo() : std::string(),
        timingOf(skill0),
        timingOf(skill1),
    };
    // Applies when both skills are missing and the table data has an info text. A hero without
    // skills and without that text goes to the else branch and shows the ordinary skill texts.
    if (!skill0 && !skill1 && def && !def->info.empty()) {
        // The drop place replaces the skills of a hero that has none.
        leader->setVisible(false);
        mSkillBtn1->setVisible(false);
        mSkillBtn2->setVisible(false);
        for (const auto& text : texts) text->setVisible(false);
        std::string shown;
        const std::string& origin = def->origin;
        if (origin.empty()) {
            shown = def->info;
            // The globals are emptied so that no stage from a hero shown earlier remains in them.
            GlobalData::s_maze_BattleId.clear();
            GlobalData::s_maze_CombatId.clear();
        } else {
            // The part before the last underscore names the battle and the whole string the
            // combat: "M2_5" gives "M2" and "M2_5". Without an underscore both ids are the same
            // string.
            const std::size_t cut = origin.rfind('_');
            GlobalData::s_maze_BattleId = cut == std::string::npos ? origin : origin.substr(0, cut);
            GlobalData::s_maze_CombatId = origin;
            // A capital M anywhere in the battle id selects the main tables, otherwise the ploy
            // tables are used. Battle and combat have to come from the same pair, as the two names
            // are joined into one stage text.
            const bool main = GlobalData::s_maze_BattleId.find('M') != std::string::npos;
            const Value& battles = main ? GlobalData::s_config_battle_main() : GlobalData::s_mConfig_battle_ploy;
            const Value& combats = main ? GlobalData::s_config_combat_main() : GlobalData::s_mConfig_combat_ploy;
            const Value& battle = battles[GlobalData::s_maze_BattleId]["name"];
            const Value& combat = combats[origin]["name"];
            // A stage missing from its table leaves the name out.
            std::string stage;
            if (!battle.isNullish() && !combat.isNullish())
                stage = "  <U>" + battle.toString() + " - " + combat.toString() + "<U/>";
            // The stage text goes in as the replacement for the info text's placeholder, so the
            // wording around it comes from the table.
            shown = GlobalLanguageStr::replaceStrArr(def->info, {Value(stage)});
        }
        auto info = std::make_shared<ZAV_HtmlText>(ToInt32(divider->width()), 80, 20, 0x990000, false, "center");
        info->setName("_infoTxt");
        static const ColourList infoColours{0x990000, 0x990000, 0xFFCC66};
        info->format(shown, infoColours, 21);
        info->setX(divider->x());
        info->setY(divider->y() + divider->height() + 35);
        // This text has to take taps, as maze_Touch listens on it. It is added after the skill
        // areas, which stay in place, and therefore lies above them.
        info->setTouchable(true);
        _uiMain->addChild(info);
        mContent.listen(info, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::maze_Touch));
        mInfoTxt = info;
    } else {
        for (int i = 0; i < 7; ++i) texts[i]->setText(strings[i]);
    }
    // Works for both branches: in the drop view the name is hidden but still exists with its "-"
    // text, so it can be measured.
    mSkillLv->setX(mSkillName1->x() + mSkillName1->textBounds().width + 5);
    mSkillLv->setY(mSkillName1->y() + 3);

    if (loveLevel > 0) {
        mLoveBtn = std::make_shared<ZAV_Button>(std::to_string(loveLevel), UI_LOVE, false, true);
        mLoveBtn->setName("_loveBtn2");
        mLoveBtn->setFontSize(14);
        mLoveBtn->setFontColor(0xFFFFFF);
        mLoveBtn->setTextPoint(platform::geom::Point(-3, -5));
        mLoveBtn->setX(mSkillName1->x() + 30);
        mLoveBtn->setY(mSkillName1->y() - 85);
        _uiMain->addChild(mLoveBtn);
        mContent.listen(mLoveBtn, Event::TRIGGERED, listen(this, &ZAV_DetailAvatar::onTRIGGERED_love));
    }
}

// Needs mSkillBtn1 and mSkillBtn2 to be placed. Each area carries its skill's id as its name,
// empty for a missing skill, and both report to quadSkill_Touch. At 255 points wide they do not
// overlap: the second button stands 275 points to the right of the first on the team card and 270
// on the others.
void ZAV_DetailAvatar::addSkillAreas(double height, double y) {
    const auto skill0 = _avatar ? _avatar->skill0 : nullptr;
    const auto skill1 = _avatar ? _avatar->skill1 : nullptr;
    _quadSkill1 = TouchArea::make(255, height, skillIdOf(skill0));
    _quadSkill1->setX(mSkillBtn1->x());
    _quadSkill1->setY(y);
    _uiMain->addChild(_quadSkill1);
    mContent.listen(_quadSkill1, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::quadSkill_Touch));
    _quadSkill2 = TouchArea::make(255, height, skillIdOf(skill1));
    _quadSkill2->setX(mSkillBtn2->x());
    _quadSkill2->setY(y);
    _uiMain->addChild(_quadSkill2);
    mContent.listen(_quadSkill2, TouchEvent::TOUCH, listen(this, &ZAV_DetailAvatar::quadSkill_Touch));
}

// Must follow the placing of mSkillBtn2, whose right edge it starts from. The image is returned
// for callers that need to hide it later; update ignores the result.
std::shared_ptr<engine::display::Image> ZAV_DetailAvatar::addLeaderTag() {
    auto leader = GlobalFunction::createImage(UI_LEADER_TAG);
    leader->setScaleX(0.9);
    leader->setScaleY(0.9);
    leader->setX(mSkillBtn2->x() + mSkillBtn2->width());
    leader->setY(mSkillBtn2->y() - 1);
    leader->setTouchable(false);
    _uiMain->addChild(leader);
    return leader;
}

// Puts the line to the left of the lock button or, without one, at a fixed x 30 points above the
// destiny box. Take a text 180 wide and 30 high, a lock at (500, 100) and a box at y 150: x is 500
// - 180 - 10 = 310, and y is the smaller of 130 and 120, so 120.
void ZAV_DetailAvatar::placeAptitude(ZAV_TextField& text, engine::display::Quad* area, bool besideLock) {
    if (besideLock && _lockImg) {
        text.setX(_lockImg->x() - text.width() - 10);
        double y = _lockImg->y() + 30;
        // A short lock button would let the line run into the destiny box's first line.
        if (_iconBg) y = std::min(y, _iconBg->y() - text.height());
        text.setY(y);
    } else {
        text.setX(328);
        text.setY(_iconBg ? _iconBg->y() - 30 : 0);
    }
    // The area copies the final position of the text, so this comes after both branches. A null
    // area is allowed and moves the text alone.
    if (area) {
        area->setX(text.x());
        area->setY(text.y());
    }
}

}  // namespace com::pelvan::game::ui::element
