/*
 * Shows one hero in full in a centre pop-up: picture, tags, stat grid, skills, destiny lines, lock
 * and action buttons. The constructor passes the selected record to data(), which turns it into
 * _avatar; initializeHandler then builds the fixed frame, and updateContent fills _uiMain from
 * _avatar, replacing that layer on each call. A foster event runs data() and updateContent() again
 * over the same frame. The rise, up and foster buttons check the hero, close this panel through
 * handOver and pass the selected record on, while reset only opens another panel. Leaving the
 * stage announces the close first, then drops subscriptions, children and references.
 */
#include "com/pelvan/game/ui/panel/PanelDetailAll.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/TouchArea.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Boxed.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using element::HtmlTextField;
using element::TouchArea;
using element::ZAV_Button;
using element::ZAV_DetailAvatar;
using element::ZAV_Scale9Button;
using element::ZAV_TextField;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::ToInt32;
using platform::Value;
using utils::Tools;
using GlobalConfig = com::pelvan::global::GlobalConfig;

namespace {

using Colours = std::vector<std::uint32_t>;


// Does nothing while there is no game object or centre layout, so the button handlers can call it
// without checking for them.
void openPanel(const std::string& id, bool noSave, const Value& data = Value::null(), bool closeAll = false) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel(id, false, noSave, data, closeAll);
}

// An empty string stands both for no skill and for a skill without data. The result becomes the
// display name of the skill buttons and touch areas, from which the tip handlers read it back.
std::string skillIdOf(const std::shared_ptr<module::skill::SkillSet>& skill) {
    const auto d = skill ? skill->skillSetData() : nullptr;
    return d ? d->id : std::string();
}

// Returns one field of a '|' separated text, counting from 0: index 1 of "a|b|c" skips one bar and
// gives "b". An index past the last field gives an empty string; 0 or less skips the loop and
// gives the first field.
std::string part(const std::string& text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find('|', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // For the last field find returns npos, and npos - start still exceeds what is left, so substr
    // runs to the end of the text.
    return text.substr(start, text.find('|', start) - start);
}

const Value& cultureTable() { return GlobalData::s_mConfig_simple["culture"]; }

}  // namespace

// The selection is read during construction, so s_tempTeamSelect has to be set before the panel is
// made.
PanelDetailAll::PanelDetailAll() { data(GlobalData::s_tempTeamSelect); }

PanelDetailAll::~PanelDetailAll() = default;

// ---- Rules ----

int PanelDetailAll::kindOf(const std::string& id) {
    // The kinds are tried in the order 2, 3, 4 and the first match wins. The result 0 means none
    // of them, which is what canFoster and foster_Triggered demand of a hero.
    for (int kind : {2, 3, 4})
        if (GlobalFunction::checkSearchTypeByType(id, kind)) return kind;
    return 0;
}

// The hero must be of kind 0, the player's level must reach culture_lv, and the stars must reach
// the first avatar_culture entry; reaching a limit exactly is enough. foster_Triggered tests the
// same three conditions one by one to give each refusal its message, so a change here belongs
// there too.
bool PanelDetailAll::canFoster(const Avatar& hero) {
    if (kindOf(hero.id) != 0) return false;
    if (GlobalData::s_userData()["lv"].toNumber() < cultureTable()["culture_lv"].toNumber()) return false;
    return !(hero.getStar() < cultureTable()["avatar_culture"][std::size_t{0}].toNumber());
}

// Fills the grid column by column, four rows to a column, 25 apart. Index 5 is column 1, row 1, so
// (207, 25); index 8 is column 2, row 0, so (2 * 192 + 5, 0) = (389, 0).
platform::geom::Point PanelDetailAll::statPlace(int i) {
    const int c = i / 4;
    const int r = i % 4;
    const double x = c == 0 ? -5 : (c == 1 ? 207 : c * 192 + 5);
    return {x, r * 25.0};
}

// Cuts at the last underscore only: "M3_2_1" gives "M3_2" and the whole "M3_2_1". Without an
// underscore the first id is empty, and maze_Touch then ignores taps.
std::pair<std::string, std::string> PanelDetailAll::originIds(const std::string& origin) {
    const std::size_t cut = origin.rfind('_');
    return {cut == std::string::npos ? std::string() : origin.substr(0, cut), origin};
}

// ---- Data ----

void PanelDetailAll::data(const Value& value) {
    _data = value;
    const Value& id = value["id"];
    // A value without an id stops here, so the hero set earlier stays in _avatar.
    if (id.isNullish()) return;
    // A value that already holds an Avatar is shared, not rebuilt, so what updateContent does to
    // its equipment and destiny shows in every other holder of that object. A plain record gets an
    // Avatar of its own.
    if (auto avatar = value.refAs<Avatar>())
        _avatar = avatar;
    else
        _avatar = std::make_shared<Avatar>(id.toString(), value, false);
}

// data() has to run first, because updateContent draws from _avatar and not from the payload.
void PanelDetailAll::UPDATE_AVATAR_FOSTER(Event*, const Value& payload) {
    data(payload["data"]);
    updateContent();
}

// ---- The frame ----

void PanelDetailAll::initializeHandler(Event*) {
    // Removing this listener first keeps the frame from being built a second time if the panel is
    // added to the stage again.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    _contentWidth = 575;
    // The frame follows the current centre height, and the lower parts are placed by their
    // distance from the bottom (H - 510, H - 345, H - 95), so they stay together on any screen
    // height.
    _frameHeight = static_cast<int>(GlobalData::s_center_height_curr) + 50;
    const double W = _contentWidth;
    const double H = _frameHeight;
    const auto tpl = _avatar ? _avatar->avatarData() : nullptr;
    setPopPanelBg(tpl ? tpl->name : std::string(), H, 640, true);

    _bg1 = GlobalFunction::createImage(ZAV_DetailAvatar::UI_BG, true);
    _bg1Spr = std::make_shared<Sprite>();
    _bg1Spr->addChild(_bg1);
    // n is half of what the picture has beyond a height of H - 650: a picture 800 high with H at
    // 1000 gives (800 - 350) / 2 = 225. The sprite is raised by the same n, so the clip's upper
    // edge comes to 80 whatever the picture's height.
    const double n = (_bg1->height() - (H - 510) - 140) / 2;
    const platform::geom::Rectangle clip((_bg1->width() - W) / 2, n, W, 640);
    _bg1Spr->setClipRect(&clip);
    _bg1Spr->setX(0);
    _bg1Spr->setY(80 - n);
    addChild(_bg1Spr);

    _bg2 = GlobalFunction::createScale9Image(ZAV_DetailAvatar::UI_PANEL, ToInt32(W), 250,
                                             platform::geom::Rectangle(110, 55, 70, 20));
    _bg2->setX((GlobalData::s_mStageWidth - _bg2->width()) / 2 + 1);
    _bg2->setY(H - 345);
    addChild(_bg2);
    _icon = GlobalFunction::createImage(ZAV_DetailAvatar::UI_DESTINY_ICON);
    _icon->setX(_bg2->x() + 5);
    _icon->setY(H - 510);
    addChild(_icon);
    _iconBg = GlobalFunction::createScale9Image(ZAV_DetailAvatar::UI_DESTINY_BOX, ToInt32(W - _icon->width() - 30), 160,
                                                platform::geom::Rectangle(30, 20, 50, 30));
    _iconBg->setX(_icon->x() + _icon->width() + 10);
    _iconBg->setY(_icon->y());
    addChild(_iconBg);
    mTxt_destiny = std::make_shared<com::pelvan::display::ScrollScreenForTxt>("", _iconBg->width() - 25,
                                                                              _iconBg->height() - 30, true);
    mTxt_destiny->setX(_iconBg->x() + 15);
    mTxt_destiny->setY(_iconBg->y() + 10);
    addChild(mTxt_destiny);
    // This layer only holds the place: updateContent takes it off at once and adds a fresh one
    // above everything added so far.
    _uiMain = std::make_shared<Sprite>();
    addChild(_uiMain);
    _euqipMain = std::make_shared<Sprite>();
    addChild(_euqipMain);

    // Has to follow the lines above, since it places its items by _bg1, _bg2 and _iconBg and
    // writes into _bg1Spr and mTxt_destiny.
    updateContent();

    auto button = [this, H](int textId, double x) {
        auto b = std::make_shared<ZAV_Scale9Button>(global::text(textId), 135, 65, "", true, true);
        b->setX(x);
        b->setY(H - 95);
        addChild(b);
        return b;
    };
    // The four buttons are 135 wide and start 145 apart, which leaves a gap of 10 between
    // neighbours.
    _rise = button(20085, 30);
    _up = button(20092, 175);
    _foster = button(90553, 320);
    _reset = button(25025, 465);
    // Without a hero the buttons keep the state they were made with. The handlers don't rely on
    // these flags alone: up and foster test their conditions again, and rise_Triggered reads the
    // flag back to choose a message.
    if (_avatar) {
        _foster->setEnabled(canFoster(*_avatar));
        _up->setEnabled(_avatar->getPhaseType() != 0);
        _rise->setEnabled(_avatar->getLvMax() != 1);
    }
    // These four listeners are added directly and not through subscriptions(), so
    // onREMOVED_FROM_STAGE has to remove them from the buttons itself.
    _rise->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailAll::rise_Triggered));
    _up->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailAll::up_Triggered));
    _foster->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailAll::foster_Triggered));
    _reset->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailAll::reset_Triggered));
    // The dispatcher is global and can outlast the panel, so both listeners are kept in
    // subscriptions() and end with its clear().
    subscriptions().listen(GlobalData::s_mEventDispatcher, "change_team_member",
                           listen(this, &PanelDetailAll::CHANGE_TEAM_MEMBER));
    subscriptions().listen(GlobalData::s_mEventDispatcher, "update_avatar_foster",
                           listen(this, &PanelDetailAll::UPDATE_AVATAR_FOSTER));
}

// ---- The content ----

void PanelDetailAll::updateContent() {
    if (_uiMain) _uiMain->removeFromParent(false);
    _uiMain = std::make_shared<Sprite>();
    addChild(_uiMain);
    // Without a hero the layer stays empty. Past this point the code relies on _avatar and, by way
    // of _bg2, on the frame.
    if (!_avatar || !_bg2) return;
    Avatar& hero = *_avatar;
    const auto tpl = hero.avatarData();

    // Equipment and destiny are set again before anything is drawn, because the destiny lines, the
    // skills and the stat grid below are all read from this object.
    hero.setEquips(Value::null(), true, Value::null());
    hero.setDestinyAndDN();
    // An id with a bar in it counts as the player's own hero; quadPith_Touch uses the part before
    // the bar.
    const bool own = hero.id.find('|') != std::string::npos;
    bool inMain = false;
    // Only the first team is searched. Empty positions are skipped, and a team that isn't an array
    // leaves inMain false.
    const Value& main = GlobalData::s_userData()["team"][std::size_t{0}];
    for (std::size_t i = 0; main.isArray() && i < main.length(); ++i)
        if (!main[i].isNullish() && main[i].toString() == hero.id) inMain = true;
    // The DN data is kept only for an own hero who stands in the first team; an own hero outside
    // it loses the data just as a foreign one does.
    if (!(own && inMain)) hero.clearDNdata();

    screen::removeAndDispose(_quadPith);
    _quadPith = TouchArea::make(_bg2->width() - 200, 110);
    _quadPith->setX(_bg2->x() + 200);
    _quadPith->setY(_bg2->y());
    _uiMain->addChild(_quadPith);

    mTxt_destiny->reInit("");
    const Value lines = screen::PanelCenterDNTeam::destinyLinesOf(hero.mDestiny)["htmlArr"];
    // A hero without destiny lines gives no array, and the scroller is then set to an empty text.
    mTxt_destiny->reInit(lines.isArray() ? Tools::formatHtmlTextBr(lines, "left") : std::string());

    // Type tags and the action-type name.
    auto tags = std::make_shared<Sprite>();
    // The tags take no touches themselves: _quadType is laid over the same place further down and
    // opens the type tip for the whole strip.
    tags->setTouchable(false);
    tags->setX(-5);
    tags->setY(-5);
    _uiMain->addChild(tags);
    if (tpl) {
        auto tag0 = GlobalFunction::createImage(ZAV_DetailAvatar::damageTagName(tpl->damageType));
        tag0->setX(40);
        tag0->setY(90);
        tags->addChild(tag0);
        auto tag1 = GlobalFunction::createImage(ZAV_DetailAvatar::signTagName(tpl->signType));
        // Centres the second tag on the first: with widths of 60 and 24 the offset is 18, so x is
        // 58. The height works alike, one pixel higher.
        tag1->setX(ToInt32((tag0->width() - tag1->width()) * 0.5) + tag0->x());
        tag1->setY(ToInt32((tag0->height() - tag1->height()) * 0.5) + tag0->y() - 1);
        tags->addChild(tag1);
        // actionType counts from 1 and part() from 0, hence the subtraction: type 2 takes the
        // second field of the text.
        auto action = std::make_shared<ZAV_TextField>(part(global::text(20166), tpl->actionType - 1), 150, 30);
        action->setFontSize(20);
        action->setFontColor(0xFFFFFF);
        action->shadowFilter(0x171717);
        action->setX(tag0->x() + tag0->width() + 10);
        action->setY(tag0->y() + 1);
        tags->addChild(action);
    }
    // Stars and phase.
    auto stars = std::make_shared<element::ZAV_StarLevel>(hero.getStar(), tpl ? tpl->getMaxStar() : hero.getStar(), 0.35);
    // With the pivot at the right edge the row ends at the same x for any number of stars and
    // grows to the left.
    stars->setPivotX(stars->width());
    stars->setX(GlobalData::s_mStageWidth - 50);
    stars->setY(_bg1->y() + 105);
    stars->setTouchable(false);
    _uiMain->addChild(stars);
    if (hero.phase > 0) {
        auto phase = std::make_shared<ZAV_TextField>(global::text(20292, hero.phase), 100, 30);
        phase->shadowFilter(0x171717);
        phase->setFontColor(0xD0FF00);
        phase->setFontSize(25);
        phase->setX(_contentWidth - phase->width() + 30);
        phase->setY(stars->y() + 15);
        _uiMain->addChild(phase);
    }
    // The hero picture (and the morph badge) in the clipped window: only the current hero's.
    screen::removeAndDispose(mRolePicture, mMorphBadge);
    // The picture and the badge hang in _bg1Spr for its clipping, not in _uiMain, so replacing the
    // layer doesn't take them away; that is why the old ones are removed explicitly before new
    // ones are made.
    auto picture = std::make_shared<ZAV_Button>("", ZAV_DetailAvatar::portraitName(hero.resId()), false, true);
    picture->setPivotX(picture->width() / 2);
    picture->setPivotY(picture->height() * 0.85);
    picture->setX(GlobalData::s_mStageWidth / 2);
    picture->setY(_bg1->height() / 2 + 20);
    _bg1Spr->addChild(picture);
    mRolePicture = picture;
    if (hero.morph != 0) {
        auto badge = ui::map::EffectLayer::newImg(ZAV_DetailAvatar::UI_MORPH);
        badge->setScaleX(0.75);
        badge->setScaleY(0.75);
        badge->setAlpha(1);
        badge->setX(GlobalData::s_mStageWidth / 2);
        badge->setY(picture->y() - 10);
        // Added after the picture, so the badge is drawn over it.
        _bg1Spr->addChild(badge);
        mMorphBadge = badge;
    }
    // The stat grid.
    static const int ids[12] = {20079, 20090, 20088, 20089, 20024, 20025, 20026, 20027, 20034, 20232, 20233, 20234};
    // The first entry is the love level, and an empty list counts as level 0. Above 0 it recolours
    // the leadership row and brings up the heart button at the end.
    const auto love = hero.getLoveList();
    const int loveLevel = love.empty() ? 0 : ToInt32(love[0]);
    // Entry i belongs to ids[i] and to statPlace(i), so a stat that moves here has to move in ids
    // as well. A level below 1 is shown as 1, with the level limit appended.
    const std::string values[12] = {
        std::to_string(std::max(hero.lv, 1)) + global::text(20081, hero.getLvMax()),
        std::to_string(hero.getLeadership(false)),
        std::to_string(hero.getSpeed(true)),
        std::to_string(hero.getRange(true)),
        std::to_string(hero.getHpMax(-1, -1, true)),
        std::to_string(hero.getDamage(-1, -1, true)),
        std::to_string(hero.getDePh(-1, -1, true)),
        std::to_string(hero.getDeMa(-1, -1, true)),
        std::to_string(hero.getHit()),
        std::to_string(hero.getFlee()),
        std::to_string(hero.getCrit()),
        std::to_string(hero.getTough()),
    };
    // The old grid went off with the old layer, which was removed without being disposed, so its
    // fields are cleared here before the grid is made anew.
    if (mBox_P) {
        utils::EngineTools::removeChildrenClear(mBox_P.get(), true, true);
        screen::removeAndDispose(mBox_P);
    }
    mBox_P = std::make_shared<Sprite>();
    mBox_P->setX(_bg2->x() + 30);
    mBox_P->setY(_bg2->y() + 15);
    _uiMain->addChild(mBox_P);
    _quadType = TouchArea::make(_bg1->width(), 45);
    _quadType->setX(40);
    _quadType->setY(90);
    _uiMain->addChild(_quadType);
    // Listeners of the content go through subscriptions(), so the closing code can end them
    // together, including those on buttons no field refers to.
    subscriptions().listen(_quadType, TouchEvent::TOUCH, listen(this, &PanelDetailAll::onType));
    for (int i = 0; i < 12; ++i) {
        // The level row has its own colour list because it joins level and limit. The second row,
        // leadership, changes colour while there is a love level, and the other rows share the
        // default.
        const Colours& colours = i == 0 ? GlobalTextStyle::COLOR_4B2C1B_990000
                                 : (i == 1 && loveLevel > 0) ? GlobalTextStyle::COLOR_0xFF7777
                                                             : GlobalTextStyle::COLOR_0x4B2C1B;
        const std::string html = Tools::formatLineX(global::text(ids[i], values[i]), colours, 20, 20, false, "left");
        auto field = std::make_shared<HtmlTextField>(240, 30, html, true, GlobalConfig::FONT_0, 12, 0, false);
        field->setTouchable(false);
        field->setHAlign("left");
        field->setVAlign("top");
        const auto at = statPlace(i);
        field->setX(at.x);
        field->setY(at.y);
        mBox_P->addChild(field);
    }
    // The skills.
    auto divider = Tools::newQuad(ToInt32(_bg2->width() - 50), 2);
    divider->setColor(0x9A6E3D);
    divider->setX(_bg2->x() + 20);
    divider->setY(_bg2->y() + 120);
    _uiMain->addChild(divider);
    const auto s0 = hero.skill0;
    const auto s1 = hero.skill1;
    // True when the destiny data names a non-empty second skill. It changes only the label and
    // colour of the second button; the skill itself still comes from hero.skill1.
    const bool granted = hero.mDestiny.isObject() && !hero.mDestiny["skill1"].isNullish() &&
                         !hero.mDestiny["skill1"].toString().empty();
    // The skill's id is stored as the button's name, since onTRIGGERED_btn learns from the name
    // which tip to open.
    auto skillButton = [this](int textId, const std::string& id, std::uint32_t colour) {
        auto b = std::make_shared<ZAV_Scale9Button>(global::text(textId), 86, 35, ZAV_DetailAvatar::UI_SKILL_BUTTON, false, true);
        b->setName(id);
        b->style(GlobalConfig::FONT_0, 20, colour, "center", "center");
        subscriptions().listen(b, Event::TRIGGERED, listen(this, &PanelDetailAll::onTRIGGERED_btn));
        _uiMain->addChild(b);
        return b;
    };
    auto b1 = skillButton(20091, skillIdOf(s0), s0 ? 0xFFFFFF : 0x666666);
    b1->setX(divider->x());
    b1->setY(divider->y() + divider->height());
    // The missing skill is tested first, so the button is grey without a skill even when the
    // destiny data names one.
    auto b2 = skillButton(granted ? 90454 : 20105, skillIdOf(s1), !s1 ? 0x666666 : (granted ? 0x00CCFF : 0xFFFFFF));
    b2->setX(b1->x() + 270);
    b2->setY(b1->y());
    _quadSkill1 = TouchArea::make(255, 100, skillIdOf(s0));
    _quadSkill1->setX(b1->x());
    _quadSkill1->setY(divider->y() + 5);
    _quadSkill2 = TouchArea::make(255, 100, skillIdOf(s1));
    _quadSkill2->setX(b2->x());
    _quadSkill2->setY(divider->y() + 5);
    for (const auto& area : {_quadSkill1, _quadSkill2}) {
        _uiMain->addChild(area);
        subscriptions().listen(area, TouchEvent::TOUCH, listen(this, &PanelDetailAll::quadSkill_Touch));
    }
    auto leader = GlobalFunction::createImage(ZAV_DetailAvatar::UI_LEADER_TAG);
    leader->setScaleX(0.9);
    leader->setScaleY(0.9);
    leader->setX(b2->x() + b2->width());
    leader->setY(b2->y() - 1);
    leader->setTouchable(false);
    _uiMain->addChild(leader);
    // The fields lie over the skill touch areas and take no touches, so a tap on the text still
    // reaches the area beneath. The "-" stands until the texts are set further down.
    auto field = [this](int w, int h, int size) {
        auto t = std::make_shared<ZAV_TextField>("-", w, h);
        t->setFontSize(size);
        t->setTouchable(false);
        _uiMain->addChild(t);
        return t;
    };
    auto name1 = field(130, 35, 20);
    name1->setVAlign("center");
    name1->setX(b1->x() + b1->width());
    name1->setY(b1->y() + 2);
    auto lv1 = field(60, 30, 20);
    auto name2 = field(150, 35, 20);
    name2->setVAlign("center");
    name2->setX(b2->x() + b2->width() + 30);
    name2->setY(b2->y() + 2);
    auto desc1 = field(250, 120, 15);
    auto desc2 = field(250, 120, 15);
    for (const auto& [d, b] : {std::pair{desc1, b1}, std::pair{desc2, b2}}) {
        d->style(GlobalConfig::FONT_0, 15, 0x4B2C1B, "left", "top");
        d->setX(b->x());
        d->setY(b->y() + b->height() - 5);
    }
    auto time1 = field(150, 50, 15);
    auto time2 = field(150, 50, 15);
    time1->style(GlobalConfig::FONT_0, 15, 0x111111, "left", "center");
    time2->style(GlobalConfig::FONT_0, 15, 0x111111, "left", "center");
    time1->setX(b1->x() + b1->width() + 40);
    time1->setY(b1->y() + b1->height() + 39);
    time2->setX(_bg2->x() + _bg2->width() - 145);
    time2->setY(b2->y() + b2->height() + 39);
    // The lock of an own hero, and the trained potential beside it.
    if (GlobalData::s_userData()["avatars"].has(hero.id)) {
        // The state has to be read before the button is made, because makeLockButton picks the
        // picture by _lock.
        _lock = GlobalFunction::checkLock(hero.id);
        makeLockButton();
    } else {
        // Only heroes among the player's avatars get a lock. Letting go of an earlier button
        // matters after a change of hero, as the test of _lockImg below decides where the
        // potential text goes.
        _lockImg.reset();
    }
    mFoster = std::make_shared<ZAV_TextField>(global::text(90652, hero.getPithNum() * 10.0), 180, 30);
    mFoster->setFontColor(0xFFCC66);
    mFoster->setFontSize(20);
    mFoster->setHAlign("right");
    mFoster->shadowFilter(0x171717);
    if (_lockImg) {
        // The text is right-aligned in its field, so it ends 10 to the left of the lock.
        // onTRIGGERED_lock repeats this placing and has to stay in step.
        mFoster->setX(_lockImg->x() - mFoster->width() - 10);
        mFoster->setY(_lockImg->y() + 30);
    } else {
        // A hero without a lock button has the text where the hero card puts it then.
        mFoster->setX(328);
        mFoster->setY(_iconBg->y() - 30);
    }
    mFoster->setTouchable(true);
    subscriptions().listen(mFoster, TouchEvent::TOUCH, listen(this, &PanelDetailAll::quadPith_Touch));
    _uiMain->addChild(mFoster);
    _quadFoster1 = TouchArea::make(180, 40);
    _quadFoster1->setX(mFoster->x());
    _quadFoster1->setY(mFoster->y());
    subscriptions().listen(_quadFoster1, TouchEvent::TOUCH, listen(this, &PanelDetailAll::quadPith_Touch));
    _uiMain->addChild(_quadFoster1);
    // Text and touch area are made in either case. The area is an object of its own, so hiding the
    // text isn't enough: without the second call a tap on the blank place would still open the
    // potential tip.
    const bool trained = hero.getPithNum() > 0;
    mFoster->setVisible(trained);
    _quadFoster1->setTouchable(trained);
    // The skill texts, or the place where a hero without skills drops.
    auto timing = [](const std::shared_ptr<module::skill::SkillSet>& s) {
        const auto d = s ? s->skillSetData() : nullptr;
        return d ? global::text(25021, d->warmup, d->cooldown) : std::string();
    };
    // The drop place is shown only when both skills are missing and the template has an info text.
    // A hero with just one skill goes to the other branch, where the missing one gets text 90021.
    if (!s0 && !s1 && tpl && !tpl->info.empty()) {
        leader->setVisible(false);
        b1->setVisible(false);
        b2->setVisible(false);
        for (const auto& t : {name1, lv1, name2, desc1, desc2, time1, time2}) t->setVisible(false);
        std::string shown;
        if (tpl->origin.empty()) {
            shown = tpl->info;
            // maze_Touch ignores empty ids, so clearing them keeps a tap from leading to the stage
            // of a hero shown earlier.
            GlobalData::s_maze_BattleId.clear();
            GlobalData::s_maze_CombatId.clear();
        } else {
            const auto [battleId, combatId] = originIds(tpl->origin);
            GlobalData::s_maze_BattleId = battleId;
            GlobalData::s_maze_CombatId = combatId;
            // An 'M' anywhere in the battle id selects the main tables, otherwise the ploy tables
            // are used; battle and combat have to come from the same pair.
            const bool mainStory = battleId.find('M') != std::string::npos;
            const Value& battles = mainStory ? GlobalData::s_config_battle_main() : GlobalData::s_mConfig_battle_ploy;
            const Value& combats = mainStory ? GlobalData::s_config_combat_main() : GlobalData::s_mConfig_combat_ploy;
            const Value& battle = battles[battleId]["name"];
            const Value& combat = combats[combatId]["name"];
            // A stage missing from its table leaves the name out.
            std::string stage;
            if (!battle.isNullish() && !combat.isNullish())
                stage = "  <U>" + battle.toString() + " - " + combat.toString() + "<U/>";
            shown = global::GlobalLanguageStr::replaceStrArr(tpl->info, {Value(stage)});
        }
        auto info = std::make_shared<element::ZAV_HtmlText>(ToInt32(divider->width()), 80, 20, 0x990000, false, "center");
        info->setName("_infoTxt");
        static const Colours infoColours{0x990000, 0x990000, 0xFFCC66};
        info->format(shown, infoColours, 21);
        info->setX(divider->x());
        info->setY(divider->y() + divider->height() + 35);
        info->setTouchable(true);
        subscriptions().listen(info, TouchEvent::TOUCH, listen(this, &PanelDetailAll::maze_Touch));
        _uiMain->addChild(info);
    } else {
        const auto d0 = s0 ? s0->skillSetData() : nullptr;
        const auto d1 = s1 ? s1->skillSetData() : nullptr;
        name1->setText(d0 ? global::text(20489, d0->name) : global::text(90021));
        lv1->setText(s0 ? global::text(20492, s0->lv) : std::string());
        name2->setText(d1 ? d1->name : global::text(90021));
        desc1->setText(s0 ? s0->getInfo() : std::string());
        desc2->setText(s1 ? s1->getInfo() : std::string());
        time1->setText(timing(s0));
        time2->setText(timing(s1));
    }
    // Placed only now because the position depends on the drawn width of the name, which is known
    // once the text is set.
    lv1->setX(name1->x() + name1->textBounds().width + 5);
    lv1->setY(name1->y() + 3);
    if (loveLevel > 0) {
        auto heart = std::make_shared<ZAV_Button>(std::to_string(loveLevel), ZAV_DetailAvatar::UI_LOVE, false, true);
        heart->setPivotX(heart->width() / 2);
        heart->setPivotY(heart->height() / 2);
        heart->setFontSize(14);
        heart->setFontColor(0xFFFFFF);
        heart->setTextPoint(platform::geom::Point(-3, -5));
        heart->setX(name1->x() + 35);
        // name1 serves as the anchor even when it is hidden, so the heart keeps its place for a
        // hero without skills.
        heart->setY(name1->y() - 63);
        subscriptions().listen(heart, Event::TRIGGERED, listen(this, &PanelDetailAll::onTRIGGERED_love));
        _uiMain->addChild(heart);
    }
}

// Expects _lock, _iconBg and _uiMain to be set, and overwrites _lockImg, so a caller has to take
// an earlier button off first. The button ends at the right edge of _iconBg and stands on its
// upper edge.
void PanelDetailAll::makeLockButton() {
    _lockImg = GlobalFunction::createButton_5("", _lock ? ZAV_DetailAvatar::UI_LOCKED : ZAV_DetailAvatar::UI_UNLOCKED,
                                              true, false, 25);
    _lockImg->setScaleX(0.8);
    _lockImg->setScaleY(0.8);
    _lockImg->setX(_iconBg->x() + _iconBg->width() - _lockImg->width());
    _lockImg->setY(_iconBg->y() - _lockImg->height());
    _lockImg->addEventListener(Event::TRIGGERED, listen(this, &PanelDetailAll::onTRIGGERED_lock));
    _uiMain->addChild(_lockImg);
}

// ---- The lock and the tips ----

void PanelDetailAll::onTRIGGERED_lock(Event*) {
    if (!_avatar) return;
    // The state flips before makeLockButton runs, since the new picture, the stored lock and the
    // message are all chosen by it.
    _lock = !_lock;
    if (_lockImg) {
        _lockImg->removeEventListener(Event::TRIGGERED, listen(this, &PanelDetailAll::onTRIGGERED_lock));
        screen::removeAndDispose(_lockImg);
    }
    makeLockButton();
    if (mFoster) {
        mFoster->setX(_lockImg->x() - mFoster->width() - 10);
        mFoster->setY(_lockImg->y() + 30);
    }
    GlobalFunction::changeLock(_avatar->id, _lock);
    Value row = GlobalData::s_tempLockItem;
    if (row.isObject()) {
        // The callback is optional and serves one toggle only: it is taken out of the row, and the
        // global slot is emptied after it has run. Anything the callback itself puts in that slot
        // is therefore dropped too.
        if (auto fun = row["fun"].refAs<platform::Boxed<std::function<void()>>>())
            if (fun->value) fun->value();
        row.remove("fun");
    }
    GlobalData::s_tempLockItem = Value::null();
    // Sent after changeLock, so a listener that asks for the lock state comes after the change was
    // handed over.
    if (auto bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith("change_team_member_lock", false, Value(_avatar));
    stage::OverlayHooks::words(global::text(_lock ? 90455 : 90456), 2, 0.5, 0);
}

void PanelDetailAll::onTRIGGERED_btn(Event* e) {
    if (!_avatar || !e) return;
    // currentTarget is the object the listener sits on, which carries the skill id as its name;
    // the touched object itself could be a child of it.
    const auto* target = dynamic_cast<engine::display::DisplayObject*>(e->currentTarget());
    if (target) ZAV_DetailAvatar::openSkillTip(*_avatar, target->name(), true);
}

void PanelDetailAll::quadSkill_Touch(TouchEvent* e) {
    // Reacts only when the finger is lifted, so pressing or moving over the area opens nothing.
    if (!_avatar || !e || !e->getTouch(this, TouchPhase::ENDED)) return;
    const auto* target = dynamic_cast<engine::display::DisplayObject*>(e->currentTarget());
    if (target) ZAV_DetailAvatar::openSkillTip(*_avatar, target->name(), false);
}

void PanelDetailAll::quadPith_Touch(TouchEvent* e) {
    if (!e || !e->getTouch(this, TouchPhase::ENDED) || !_avatar) return;
    const Avatar& hero = *_avatar;
    const Value& record = GlobalData::s_userData()["avatars"][hero.id];
    const double base = cultureTable()["max_pith_base"].toNumber();
    const double most = cultureTable()["max_pith"].toNumber();
    // The cap is the base plus the hero's own pith_max, if set, and never above max_pith: base 50
    // with pith_max 20 and a maximum of 60 gives 70, cut to 60. It is shown times ten, as 600,
    // like the other potential figures.
    int cap = ToInt32(record["pith_max"].toBoolean() ? base + record["pith_max"].toNumber() : base);
    if (cap >= most) cap = ToInt32(most);
    const std::string text =
        global::text(20226) + "\n" +
        global::text(90521, hero.getHpMax(-1, -1, true), hero.hpP * 10.0, hero.getDamage(-1, -1, true), hero.apP * 10.0,
                     hero.getDePh(-1, -1, true), hero.dePhP * 10.0, hero.getDeMa(-1, -1, true), hero.deMaP * 10.0,
                     hero.getPithNum() * 10.0, cap * 10.0);
    GlobalFunction::AlertButtonGroup group;
    // Takes the id up to the bar, so "x|7" gives "x". An id without a bar is used whole, because
    // find then returns npos.
    group.aid = hero.id.substr(0, hero.id.find('|'));
    GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"), group, false);
    e->stopPropagation();
}

void PanelDetailAll::onType(TouchEvent* e) {
    if (!e || !e->getTouch(this, TouchPhase::ENDED) || !_avatar || !_avatar->avatarData()) return;
    element::ZAV_DetailAvatar::popTypeInfo(*_avatar);
    e->stopPropagation();
}

void PanelDetailAll::onTRIGGERED_love(Event*) {
    if (!_avatar) return;
    const auto love = _avatar->getLoveList();
    const int level = love.empty() ? 0 : ToInt32(love[0]);
    // The gain is the difference between leadership with and without the flag; the stat grid shows
    // the value without it.
    const std::string text = global::text(20225, level, _avatar->getLeadership(true) - _avatar->getLeadership(false),
                                          GlobalData::s_mConfig_simple["love_up"][std::size_t{0}]);
    GlobalFunction::AlertButtonGroup group;
    group.aid = "A_6993_6";
    GlobalFunction::popAlert("", Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"), group, true);
}

void PanelDetailAll::maze_Touch(TouchEvent* e) {
    if (!e || !e->getTouch(this, TouchPhase::ENDED)) return;
    // Both ids come from updateContent and are empty when the hero has no origin. The panel is
    // opened without data, so the ids stay in GlobalData for whoever reads them.
    if (GlobalData::s_maze_BattleId.empty() || GlobalData::s_maze_CombatId.empty()) return;
    openPanel("center_pve", false, Value::null(), true);
}

// ---- The buttons ----

void PanelDetailAll::handOver() {
    // onREMOVED_FROM_STAGE sends _isGuide along with the close event, so the flag has to be false
    // before the closing starts.
    _isGuide = false;
    onCLOSE_PANEL_SELF(nullptr);
}

void PanelDetailAll::rise_Triggered(Event* e) {
    if (!_avatar) {
        GlobalFunction::popError(global::text(90675));
        return;
    }
    // Without an event, or with another kind of target, the test of the button's state is skipped
    // and only the kind check below can refuse.
    const auto* button = e ? dynamic_cast<ZAV_Scale9Button*>(e->currentTarget()) : nullptr;
    if (button && !button->enabled()) {
        GlobalFunction::popError(global::text(90644));
        return;
    }
    if (kindOf(_avatar->id) == 2) {
        GlobalFunction::popAlert("", global::text(90644), std::nullopt, true);
        return;
    }
    // From here on only global data is used, as this panel is already closing. The record goes
    // into its slot before openPanel, because that call passes no data.
    handOver();
    GlobalData::s_tempAvatarBetter = GlobalData::s_tempTeamSelect;
    openPanel("center_better_start", true);
}

void PanelDetailAll::up_Triggered(Event*) {
    // Phase type 0, which also disables the button, and kind 2 get the same message.
    if ((_avatar && _avatar->getPhaseType() == 0) || (_avatar && kindOf(_avatar->id) == 2)) {
        GlobalFunction::popAlert("", global::text(10071), std::nullopt, true);
        return;
    }
    handOver();
    GlobalData::s_tempAvatarStarUp = GlobalData::s_tempTeamSelect;
    openPanel("center_starup_start", true);
}

// Goes through the conditions of canFoster in the same order. Kind and stars share one message,
// while a player level that is too low is answered with the level required.
void PanelDetailAll::foster_Triggered(Event*) {
    if (!_avatar) return;
    if (kindOf(_avatar->id) != 0) {
        GlobalFunction::popAlert("", global::text(90645), std::nullopt, true);
        return;
    }
    const Value& level = cultureTable()["culture_lv"];
    if (GlobalData::s_userData()["lv"].toNumber() < level.toNumber()) {
        GlobalFunction::popError(global::text(90129, level));
        return;
    }
    if (_avatar->getStar() < cultureTable()["avatar_culture"][std::size_t{0}].toNumber()) {
        GlobalFunction::popAlert("", global::text(90645), std::nullopt, true);
        return;
    }
    handOver();
    // Here the record travels as the panel's data and not through a global slot as in the two
    // handlers above.
    openPanel("center_avatar_foster", true, GlobalData::s_tempTeamSelect);
}

// Doesn't close this panel; that happens when "change_team_member" arrives.
void PanelDetailAll::reset_Triggered(Event*) { openPanel("panel_team_avatar", true); }

void PanelDetailAll::CHANGE_TEAM_MEMBER(Event*) { onCLOSE_PANEL_SELF(nullptr); }

// ---- Closing ----

void PanelDetailAll::onTRIGGERED_closePanel(Event* _event) { PanelBase::onTRIGGERED_closePanel(_event); }

void PanelDetailAll::onREMOVED_FROM_STAGE(Event*) {
    // The close is announced while the panel is still whole, before its subscriptions and children
    // go.
    if (auto bus = GlobalData::s_mEventDispatcher)
        bus->dispatchEventWith(CLOSE_EVENT, false, Value::newObject({{"isGuide", _isGuide}}));
    // Ending the subscriptions before the children are cleared keeps events from reaching handlers
    // of a half-emptied panel.
    subscriptions().clear();
    if (mBox_P) utils::EngineTools::removeChildrenClear(mBox_P.get(), true, true);
    for (const auto& b : {_reset, _rise, _up, _foster})
        if (b) b->removeEventListeners();
    if (_uiMain) utils::EngineTools::removeChildrenClear(_uiMain.get(), true, true);
    if (_euqipMain) utils::EngineTools::removeChildrenClear(_euqipMain.get(), true, true);
    // The destiny text scroller empties itself when it leaves; the rest goes level by level.
    if (mTxt_destiny) mTxt_destiny->removeFromParent(true);
    utils::EngineTools::removeChildrenClear(this, true, true);
    // The references go last, since the steps above still need them to find what has to be
    // cleared.
    screen::forget(mBox_P, _uiMain, _euqipMain, _reset, _up, _rise, _foster, _lockImg, mFoster, _quadFoster1, _quadPith,
                   _quadSkill1, _quadSkill2, _quadType, mRolePicture, mMorphBadge, _bg1Spr, _bg1, _bg2, _icon, _iconBg,
                   mTxt_destiny);
    PanelBase::clear();
    PanelBase::onREMOVED_FROM_STAGE(nullptr);
}

}  // namespace com::pelvan::game::ui::panel
