/*
 * Lets the player put up to three heroes against an opponent, re-roll the stage modifier, revive
 * fallen heroes and start the fight. A tapped army cell flips its tick, stores itself in
 * GlobalData::s_exploration_drag and dispatches an event; the screen answers by placing or
 * removing a figure and updating ExplorationTeam. Figures send their own taps back to their cell,
 * so both routes end in the same handler. Cells made for heroes of the last fight place themselves
 * through a second event. Server replies write the player record first, and the screen redraws
 * from that.
 */
#include "com/pelvan/game/ui/panel/ExplorationTeamScreen.h"

#include "com/pelvan/game/ui/panel/ExplorationArmy.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/AdventureRules.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ProgressBar.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/TiledRowsLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using module::avatar::Avatar;
using platform::Value;
using rows::ItemExplorationSelectTeam;

namespace {

// The team screen now in use, not owned. Set when it initializes and cleared on removal or
// destruction, so that army cells can reach its figures without holding the screen.
PanelActivityExplorationMyTeam* g_shown = nullptr;

void banner(int text) { stage::OverlayHooks::words(global::text(text), 2, 0.5, 0); }

Value objectRef(const std::shared_ptr<platform::Object>& object) { return Value(object); }

// The cell behind a stored reference, or nullptr when the value holds no reference or an object of
// another type. s_exploration_drag is null between placements, so callers must expect nullptr.
std::shared_ptr<ItemExplorationSelectTeam> cellOf(const Value& v) {
    if (!v.isRef()) return nullptr;
    return std::dynamic_pointer_cast<ItemExplorationSelectTeam>(v.ref());
}

// The part of a hero id before the first bar, which is the key into the hero table: "1001|7" gives
// "1001". An id without a bar comes back whole, because substr then runs to the end.
std::string templateOf(const std::string& id) { return id.substr(0, id.find('|')); }

// Replaces a value that converts to NaN or infinity, so a missing or garbled field cannot spread
// through the arithmetic or the integer conversions that follow.
double numberOr(const Value& v, double otherwise) {
    const double n = platform::ToNumber(v);
    return std::isfinite(n) ? n : otherwise;
}

engine::utils::Callback callback(std::function<void()> f) { return engine::utils::Callback(std::function<void()>(std::move(f))); }

// The pivot sits in the middle so that the rotation turns the arrow in place instead of swinging
// it around its corner. It ignores touches, which leaves taps to the card beneath it.
std::shared_ptr<engine::display::Image> arrowImage(bool up, double x) {
    auto icon = GlobalFunction::createImage(ExplorationRules::arrowPicture(up));
    GlobalFunction::setPivot(*icon, 0.5, 0.5);
    icon->setX(x);
    icon->setY(25);
    icon->setRotation(ExplorationRules::arrowRotation(up));
    icon->setTouchable(false);
    return icon;
}

}  // namespace

// The modifier of the current stage as getStage_Mode unpacks it, or null when the record has no
// modifier list. Callers test isObject before reading "add", "data" or "info".
Value explorationStageMode() {
    const Value& mode = GlobalData::s_userData()["exploration"]["stage_mode"];
    if (!mode.isArray()) return Value::null();
    return GlobalFunction::getStage_Mode(mode);
}

// Whether the hero gets an arrow, and in `up` its direction. `up` is already written when the
// answer is still open, so it means something only if the result is true. A hero missing from the
// table is tested with undefined groups.
bool explorationArrowFor(const std::string& heroId, bool& up) {
    const Value mode = explorationStageMode();
    if (!mode.isObject()) return false;
    up = mode["add"].toBoolean();
    const Value& definition = GlobalData::s_mConfig_avatar[templateOf(heroId)];
    return ExplorationRules::modifierTouches(mode["data"], definition.isObject() ? definition["tl"] : Value::undefined());
}

// ---- The figure ----

AvatarImg::AvatarImg(const std::string& _id, const Value& _data, int _type, bool _isArray, bool _isNpc)
    : _id(_id), _data(_data), _type(_type), _isArray(_isArray), _isNpc(_isNpc) {
    // Hero data comes in two shapes: a record with named fields for the player's own heroes, or a
    // positional row for the opponent's. A row is turned into named fields here, because Avatar is
    // built from the latter.
    Value heroData = _data;
    if (_isArray) {
        const Value& row = _data;
        // The row's maximum health is at index 7 for an NPC and at 13 for a player. setUI reads
        // the current health from the index just before, 6 or 12, so these two pairs have to
        // change together. A row too short for the index gives 0.
        const std::size_t maxAt = _isNpc ? 7 : 13;
        heroData = Value::newObject({{"id", row[std::size_t{0}]},
                                     {"aid", row[std::size_t{0}]},
                                     {"lv", row[std::size_t{1}]},
                                     {"slv", row[std::size_t{2}]},
                                     {"max_hp", row.isArray() && row.length() > maxAt ? row[maxAt] : Value(0)}});
    }
    // Must exist before setUI runs, which takes the picture from it.
    _avt = std::make_shared<Avatar>(_id, heroData, false);
    addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &AvatarImg::onTOUCH));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &AvatarImg::onREMOVE));
    setUI();
}

AvatarImg::~AvatarImg() = default;

// Answers 0 once the figure has left the stage, since onREMOVE drops the avatar.
int AvatarImg::getPower(bool _isLead) const { return _avt ? _avt->getPower(_isLead, -1, false) : 0; }

// Builds the figure from the bottom up: picture, health bar, the mark of a fallen hero, then the
// arrow. The bar is centred from the picture's width, so the picture has to be added first.
void AvatarImg::setUI() {
    _spr = _avt ? _avt->getAvatarRes(false, false, false) : std::make_shared<engine::display::Sprite>();
    if (_spr) addChild(_spr);
    double current = 0;
    double maximum = 0;
    if (_isArray) {
        const std::size_t at = _isNpc ? 6 : 12;
        current = _data.isArray() && _data.length() > at ? numberOr(_data[at], 0) : 0;
        maximum = _data.isArray() && _data.length() > at + 1 ? numberOr(_data[at + 1], 0) : 0;
    } else {
        current = numberOr(_data["current_hp"], 0);
        maximum = numberOr(_data["max_hp"], 0);
    }
    // Health 50 of 200 gives 0.25. Without a positive maximum the ratio is 0 rather than a
    // division by zero, and the hero then counts as fallen.
    _ratio = maximum > 0 ? current / maximum : 0;
    _maxHp = std::trunc(maximum);
    _booldbar = std::make_shared<element::ProgressBar>(_type, _ratio, _maxHp);
    _booldbar->setX((_spr ? _spr->width() : 0) * 0.5 - 5);
    _booldbar->setY(-10);
    addChild(_booldbar);
    _sprMark = std::make_shared<engine::display::Sprite>();
    _sprMark->setTouchable(false);
    addChild(_sprMark);
    mUI_mask = GlobalFunction::createImage("UI_bg_card_2_0004");
    mUI_mask->setAlpha(0.65);
    mUI_mask->setTouchable(false);
    _sprMark->addChild(mUI_mask);
    _quad = std::make_shared<engine::display::Quad>(100, 20, 0x090400);
    // Half of the 100 width, so that x means the middle of the strip; the text below uses the same
    // pivot and lines up with it.
    _quad->setPivotX(50);
    _quad->setX(mUI_mask->width() * 0.5);
    _quad->setY(mUI_mask->height() * 0.4);
    _sprMark->addChild(_quad);
    _txt = std::make_shared<engine::text::TextField>(100, 20, global::text(90576), "", 15, 0x990000, true);
    _txt->setPivotX(50);
    _txt->setX(_quad->x());
    _txt->setY(_quad->y());
    _sprMark->addChild(_txt);
    // The mark starts visible so that the next call has something to change: a living hero's ratio
    // hides it, while for a ratio of 0 visibleMask returns at once and leaves it showing.
    _sprMark->setVisible(true);
    visibleMask(_ratio <= 0);
    updateBuffState();
}

// Does nothing when the state is already right, which avoids flattening the sprite again for no
// change.
void AvatarImg::visibleMask(bool _visible) {
    if (!_sprMark || _sprMark->visible() == _visible) return;
    _sprMark->setVisible(_visible);
    _sprMark->flatten();
}

// Can be called again after a re-roll: the old arrow goes first, so arrows don't pile up, and none
// is added when the new modifier leaves this hero alone.
void AvatarImg::updateBuffState() {
    if (_upIcon) {
        _upIcon->removeFromParent(true);
        _upIcon = nullptr;
    }
    bool up = false;
    if (!explorationArrowFor(_avt ? _avt->id : _id, up)) return;
    _upIcon = arrowImage(up, GlobalData::s_iconRec90.width);
    addChild(_upIcon);
}

// A finished tap on a placed figure counts as a tap on its army cell, which takes the hero out
// again. The link is weak, because the list may have dropped the cell; with no cell the tap has no
// effect.
void AvatarImg::onTOUCH(Event* _event) {
    auto* touch = dynamic_cast<engine::events::TouchEvent*>(_event);
    if (!touch || !touch->getTouch(this, engine::events::TouchPhase::ENDED)) return;
    if (auto cell = item.lock()) cell->changeStatus();
}

// Tears the figure down when it leaves the stage. Its avatar and picture are gone afterwards, so a
// removed figure can't be added again; make a new one instead.
void AvatarImg::onREMOVE(Event*) {
    // Dropped first, so that the teardown runs only once.
    removeEventListeners(Event::REMOVED_FROM_STAGE);
    if (_avt) {
        _avt->clearUI();
        _avt->clearData();
        _avt = nullptr;
    }
    if (_spr) utils::EngineTools::removeChildrenClear(_spr.get(), true, true);
    if (_booldbar) _booldbar->removeFromParent(true);
    _booldbar = nullptr;
    _spr = nullptr;
}

// ---- The screen ----

PanelActivityExplorationMyTeam::PanelActivityExplorationMyTeam(const Value& _d) : mirror_data(_d) {
    // Loads the ids of the last fight before any cell exists. Each cell compares its hero with
    // this list in its init and places itself on a match, which is how the previous team
    // reappears.
    ExplorationTeam::startFrom(GlobalData::s_userData()["exploration"]["combat_army"]);
}

PanelActivityExplorationMyTeam::~PanelActivityExplorationMyTeam() {
    if (g_shown == this) g_shown = nullptr;
}

PanelActivityExplorationMyTeam* PanelActivityExplorationMyTeam::shown() { return g_shown; }

// With a centre height of 900 on a stage of 1000, the frame is 1000 and not 1100. The list and the
// buttons are both measured from this value.
double PanelActivityExplorationMyTeam::frameHeight() {
    // 200 above the centre's height, but never taller than the stage, which would clip the title
    // and the buttons' notes.
    return std::min(static_cast<double>(GlobalData::s_center_height) + 200, static_cast<double>(GlobalData::s_mStageHeight));
}

void PanelActivityExplorationMyTeam::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    // Set before setUI builds the list, because a cell's init asks shown() for the figures.
    g_shown = this;
    // Listening has to begin before setUI as well: cells of the last team dispatch their placement
    // event while they are being set up, and it would go unheard otherwise.
    if (GlobalData::s_mEventDispatcher) {
        subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::SELECT_EXPLORATION_SELECT_AVATAR,
                               listen(this, &PanelActivityExplorationMyTeam::onSELECT_AVATAR_DATA));
        subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::SET_START_EXPLORATION_PRO_AVATAR,
                               listen(this, &PanelActivityExplorationMyTeam::onSET_START_EXPLORATION_PRO_AVATAR));
    }
    const int stage = ExplorationRules::stageShown(GlobalData::s_userData()["exploration"]["stage"]);
    setPopPanelBg(global::text(90660, stage), frameHeight(), 640, true);
    setUI();
}

// Lays out the opponent's strip, the player's strip, the list and the bottom row from top to
// bottom. Most positions derive from an element created earlier, so the order of the blocks
// matters.
void PanelActivityExplorationMyTeam::setUI() {
    const Value& user = GlobalData::s_userData();
    const double H = frameHeight();
    mAvt_arr.clear();
    mOppAvt_arr.clear();
    clearFigures();

    mBg = GlobalFunction::createScale9Image("UI_bg_9slice_4_0000", 590, 188, platform::geom::Rectangle(40, 30, 30, 30));
    // Centres the 590 wide panel in the 640 wide frame, leaving 25 on each side.
    mBg->setX((640 - 590) * 0.5);
    mBg->setY(80);
    addChild(mBg);
    mQuad = std::make_shared<engine::display::Quad>(590, 160, 0x090400);
    mQuad->setAlpha(0.4);
    mQuad->setX(mBg->x());
    mQuad->setY(mBg->y() + mBg->height() + 10);
    addChild(mQuad);
    mOppAvt_spr = std::make_shared<engine::display::Sprite>();
    addChild(mOppAvt_spr);
    mOppName = GlobalFunction::createTextField(240, 30, mirror_data["name"].isNullish() ? "" : mirror_data["name"].toString(), "",
                                               25, 0x990000, false);
    mOppName->setX(mBg->x() + 10);
    mOppName->setY(mBg->y() + 50);
    addChild(mOppName);

    const Value& army = mirror_data["army"];
    const bool npc = mirror_data["is_npc"].toBoolean();
    // Three places, 110 apart, at x -20, 90 and 200. A place whose army entry is missing or not an
    // array shows a card with its number. mOppAvt_arr receives only real figures, so its index is
    // not the place number.
    for (int i = 0; i < 3; ++i) {
        const double x = i * 110 - 20;
        if (army.isArray() && static_cast<std::size_t>(i) < army.length() && army[static_cast<std::size_t>(i)].isArray()) {
            const Value& row = army[static_cast<std::size_t>(i)];
            auto figure = std::make_shared<AvatarImg>(row[std::size_t{0}].toString(), row, 2, true, npc);
            // Opponents are for display only; without this their figures would take taps although
            // no cell stands behind them.
            figure->setTouchable(false);
            figure->setX(x);
            mOppAvt_arr.push_back(figure);
            mOppAvt_spr->addChild(figure);
        } else {
            auto card = GlobalFunction::createImage("UI_bg_card_2_0002");
            card->setX(x);
            mOppAvt_spr->addChild(card);
            auto number = map::EffectLayer::newTextField(std::to_string(i + 1), "Font_numAndtag_1", 40, 0xFFFFFF);
            GlobalFunction::setPivot(*number, 0.5, 0.5);
            number->setX(card->x() + card->width() * 0.5);
            number->setY(card->height() * 0.5);
            mOppAvt_spr->addChild(number);
        }
    }
    // Right-aligned by the sprite's width, which is known only after its children are in.
    mOppAvt_spr->setX(mBg->x() + mBg->width() - mOppAvt_spr->width());
    mOppAvt_spr->setY(mBg->y() + 45);

    mOppPower_txt = GlobalFunction::createTextField(
        240, 30, global::text(90279) + (mirror_data["power"].isNullish() ? std::string() : mirror_data["power"].toString()), "", 20,
        0x4B2C1B, false);
    mOppPower_txt->setX(mOppName->x());
    mOppPower_txt->setY(mOppName->y() + mOppName->height() + 15);
    addChild(mOppPower_txt);

    mMyName = GlobalFunction::createTextField(240, 30, user["name"].isNullish() ? "" : user["name"].toString(), "", 25,
                                              0xFFFFFF, false);
    mMyName->setX(mQuad->x() + 10);
    mMyName->setY(mQuad->y() + 50);
    addChild(mMyName);
    mPower_txt = GlobalFunction::createTextField(240, 30, "", "", 20, 0xFFFFFF, false);
    mPower_txt->setX(mMyName->x());
    mPower_txt->setY(mMyName->y() + mMyName->height() + 15);
    addChild(mPower_txt);

    mAvt_spr = std::make_shared<engine::display::Sprite>();
    // The cards are stored in slot order, because slotXY uses the slot as an index into mAvt_arr.
    for (int j = 0; j < 3; ++j) {
        auto card = GlobalFunction::createImage("UI_bg_card_2_0002");
        card->setX(j * 110);
        mAvt_spr->addChild(card);
        mAvt_arr.push_back(card);
        auto number = map::EffectLayer::newTextField(std::to_string(j + 1), "Font_numAndtag_1", 40, 0xFFFFFF);
        GlobalFunction::setPivot(*number, 0.5, 0.5);
        number->setX(card->x() + card->width() * 0.5);
        number->setY(card->height() * 0.5);
        mAvt_spr->addChild(number);
    }
    // Has to be final before the list is filled: figures are placed at positions measured from
    // these cards.
    mAvt_spr->setX(mQuad->x() + mQuad->width() - mAvt_spr->width() - 25);
    mAvt_spr->setY(mQuad->y() + 40);
    addChild(mAvt_spr);

    setList();
    addList();

    mBuff_spr = std::make_shared<engine::display::Sprite>();
    mBuff_bg = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
    mBuff_bg->setWidth(560);
    mBuff_spr->addChild(mBuff_bg);
    const Value mode = explorationStageMode();
    mBuff_txt = GlobalFunction::createTextField(400, 30, global::text(90608, mode.isObject() ? mode["info"].toString() : ""), "",
                                                20, 0x990000, false);
    mBuff_txt->setHAlign("center");
    mBuff_txt->setX((mBuff_bg->width() - mBuff_txt->width()) * 0.5);
    mBuff_txt->setY((mBuff_bg->height() - mBuff_txt->height()) * 0.5);
    mBuff_spr->addChild(mBuff_txt);
    // The centre pivot makes the strip grow and shrink around its middle when refun animates it.
    GlobalFunction::setPivot(*mBuff_spr, 0.5, 0.5);
    addChild(mBuff_spr);

    mFresh_btn = std::make_shared<element::ZAV_Scale9Button>(global::text(90597), 150, 70);
    mFresh_btn->setName(FRESH_BTN_NAME);
    // The buttons stand on either side of the middle at 320: this one ends at 290 and the fight
    // button starts at 350.
    mFresh_btn->setX(640 * 0.5 - mFresh_btn->width() - 30);
    mFresh_btn->setY(H - mFresh_btn->height() - 60);
    mFresh_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExplorationMyTeam::onTRIGGERED_btn));
    addChild(mFresh_btn);
    mGoBattle_btn = std::make_shared<element::ZAV_Scale9Button>(global::text(90606), 150, 70);
    mGoBattle_btn->setName(GO_BTN_NAME);
    mGoBattle_btn->setX(640 * 0.5 + 30);
    mGoBattle_btn->setY(mFresh_btn->y());
    mGoBattle_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityExplorationMyTeam::onTRIGGERED_btn));
    addChild(mGoBattle_btn);
    // The strip is positioned only now because it sits above the refresh button, whose y comes
    // from the frame height.
    mBuff_spr->setX(mBg->x() + mBg->width() * 0.5);
    mBuff_spr->setY(mFresh_btn->y() - mBuff_spr->height() + 10);

    const Value& times = user["records"]["exploration_times"];
    // `mode_buy` counts the re-rolls made so far, so this is the price of the next one. It is kept
    // in _payGold for the label, the coin check and the question in press.
    _payGold = refreshGold(platform::ToInt32(numberOr(times["mode_buy"], 0)));
    mGlodSpend_spr = std::make_shared<element::ZAV_MutilTextFieldIcon>(global::text(90656), std::to_string(_payGold),
                                                                       "UI_money_coin_0_0000", 0xFFFFFF, 0xFFFFFF, 20);
    mGlodSpend_spr->setX(mFresh_btn->x() - 20);
    mGlodSpend_spr->setY(mFresh_btn->y() + mFresh_btn->height());
    addChild(mGlodSpend_spr);
    const Value& freeTimes = ExplorationRules::config()["free_times"];
    mFreshInfo_txt = GlobalFunction::createTextField(200, 30, global::text(90598, freeTimes.isNullish() ? "0" : freeTimes.toString()),
                                                     "", 15, 0x62CD62, false);
    mFreshInfo_txt->setHAlign("center");
    mFreshInfo_txt->setX(mFresh_btn->x() - (mFreshInfo_txt->width() - mFresh_btn->width()) * 0.5);
    // The free-times note shares its height with the coin price. Only one of the two is shown at a
    // time, which updataCount decides.
    mFreshInfo_txt->setY(mGlodSpend_spr->y());
    addChild(mFreshInfo_txt);
    updatePower();
    updataCount();
}

// Removes the old list and builds an empty one. If a list is still held after delList, it is kept
// rather than covered by a second.
void PanelActivityExplorationMyTeam::setList() {
    delList();
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    using L = lattice::layout::TiledRowsLayout;
    layout->setUseSquareTiles(false);
    layout->setHorizontalGap(20);
    layout->setVerticalGap(20);
    layout->setPaging(L::PAGING_NONE);
    layout->setPaddingTop(5);
    layout->setPaddingRight(0);
    layout->setPaddingBottom(20);
    layout->setPaddingLeft(0);
    layout->setHorizontalAlign(L::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(L::VERTICAL_ALIGN_TOP);
    layout->setTileHorizontalAlign(L::TILE_HORIZONTAL_ALIGN_LEFT);
    layout->setTileVerticalAlign(L::TILE_VERTICAL_ALIGN_TOP);
    // The height is what the frame leaves: a frame of 1000 gives a list of 380. It begins 5 below
    // the player's strip.
    mList = screen::addStageWideList(*this, layout, frameHeight() - 620, mQuad ? mQuad->y() + mQuad->height() + 5 : 0);
    mList->setClipContent(true);
}

// Fills the list from the army in the record. Figures and placed heroes are both cleared first, as
// one without the other would leave a picture with no hero or a hero with no picture. The ids in
// cloneArray remain, so the new cells put the same team back.
void PanelActivityExplorationMyTeam::addList() {
    clearFigures();
    ExplorationTeam::clearPlaced();
    const Value& army = GlobalData::s_userData()["exploration"]["army"];
    Value entries = Value::newArray();
    if (army.isObject()) {
        for (const auto& [key, record] : army.object()->members()) {
            const std::string id = key.str();
            if (!GlobalFunction::checkSearchTypeByType(id, 1)) continue;
            Value entry = screen::viewEntry(record);
            // A temporary avatar, made just to work out star, level and power for the entry; it is
            // cleared before the next hero.
            auto hero = std::make_shared<Avatar>(id, entry, false);
            entry.set("id", id);
            entry.set("star", hero->getStar());
            entry.set("lv", hero->lv);
            entry.set("choice", false);
            // Comes out false here, since clearPlaced has just run. The tick returns when the cell
            // finds its hero in cloneArray and calls setProAvt.
            entry.set("status", ExplorationTeam::isPlaced(id));
            entry.set("power", hero->getPower(true, -1, false));
            hero->clearUI();
            hero->clearData();
            entries.push(entry);
        }
    }
    // Sorted before the list receives the entries, so that the rows are created in their final
    // order.
    sortArmyEntries(entries);
    if (mList) setListTimer(mList, entries, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
    updatePower();
}

// The slot card's corner in the panel's own coordinates. Figures are children of the panel and not
// of mAvt_spr, so the card's local x would put them in the wrong spot. A slot outside the cards
// gives the origin.
platform::geom::Point PanelActivityExplorationMyTeam::slotXY(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= mAvt_arr.size()) return {};
    const auto bounds = mAvt_arr[static_cast<std::size_t>(slot)]->getBounds(this);
    return {bounds.x, bounds.y};
}

std::shared_ptr<AvatarImg> PanelActivityExplorationMyTeam::makeFigure(const std::string& id, std::int32_t power) {
    const Value& army = GlobalData::s_userData()["exploration"]["army"];
    // Reads the hero from the record's army, not from the list entry.
    auto figure = std::make_shared<AvatarImg>(id, army.isObject() ? army[id] : Value::null(), 1, false, false);
    // The name carries the hero id, by which a newly made cell recognizes its figure in init.
    figure->setName(id);
    figure->self_power = power;
    return figure;
}

// Books the hero into the team and ties the figure to its cell. The caller must have put the cell
// into s_exploration_drag and obtained the slot from slotFor: the slot is used as an index
// unchecked, and a figure already there would be overwritten, not removed.
void PanelActivityExplorationMyTeam::placeFigure(const std::shared_ptr<AvatarImg>& figure, int slot) {
    auto cell = cellOf(GlobalData::s_exploration_drag);
    figure->item = cell;
    ExplorationTeam::place(slot, figure->id(), figure->self_power);
    mFigures[static_cast<std::size_t>(slot)] = figure;
    // Cleared after the cell has been read, so that the next placement cannot pick up this one's
    // cell.
    GlobalData::s_exploration_drag = Value::null();
    updatePower();
}

// Takes back the tick that changeStatus set before the event went out; otherwise the cell would
// look chosen with no figure in the team.
void PanelActivityExplorationMyTeam::refuse(const std::shared_ptr<ItemExplorationSelectTeam>& cell) {
    banner(90574);
    if (cell) cell->unselect();
}

// Handles a tap on a cell or a figure. The hero is taken out first in either case, then placed
// again only if the tap selects it and at most two others remain.
void PanelActivityExplorationMyTeam::onSELECT_AVATAR_DATA(Event* e) {
    if (!e || !e->data().isObject()) return;
    const Value& d = e->data();
    const std::string id = d["data"].toString();
    const bool isSelect = d["isSelect"].toBoolean();
    const auto power = platform::ToInt32(numberOr(d["self_power"], 0));
    checkIsHadAndPushOut(id);
    const Value& army = GlobalData::s_userData()["exploration"]["army"];
    if (isSelect && ExplorationTeam::placedCount() <= 2) {
        if (!army.isObject() || !army.has(id)) return;
        auto cell = cellOf(GlobalData::s_exploration_drag);
        // A figure is made only when a slot is free for it.
        const auto slot = ExplorationTeam::slotFor(id);
        if (!slot) {
            refuse(cell);
            return;
        }
        // The figure starts where its cell is and flies to the slot. The start is kept in `point`,
        // towards which it drifts back when taken out.
        platform::geom::Point start;
        if (cell) {
            const auto bounds = cell->getBounds(this);
            start = {bounds.x, bounds.y};
        }
        auto figure = makeFigure(id, power);
        figure->setX(start.x);
        figure->setY(start.y);
        figure->point = start;
        addChild(figure);
        // The team is updated before the animation begins, so another tap during the flight
        // already finds this slot taken.
        placeFigure(figure, *slot);
        const auto to = slotXY(*slot);
        // Without a juggler nothing would move the figure, so it is put straight into its slot.
        if (auto* juggler = global::gameJuggler()) {
            auto tween = std::make_shared<engine::animation::Tween>(objectRef(figure), 0.1, engine::animation::Transitions::LINEAR);
            tween->moveTo(to.x, to.y);
            tween->scaleTo(1);
            juggler->add(tween);
        } else {
            figure->setX(to.x);
            figure->setY(to.y);
        }
    } else if (!isSelect && ExplorationTeam::placedCount() > 2) {
        // Reached by tapping a fourth hero. With three placed, changeStatus leaves the cell
        // unticked, so isSelect is false and the count is still 3. Tapping one of the three also
        // sends false, but taking it out has lowered the count to 2, so no banner appears.
        banner(90574);
    }
}

// Places a hero of the last team when its cell is created. Unlike a tap it takes nobody out, and
// the figure appears directly in its slot. A full team or a hero no longer in the army is passed
// over silently.
void PanelActivityExplorationMyTeam::onSET_START_EXPLORATION_PRO_AVATAR(Event* e) {
    if (!e || !e->data().isObject()) return;
    const Value& d = e->data();
    const std::string id = d["data"].toString();
    const bool isSelect = d["isSelect"].toBoolean();
    const auto power = platform::ToInt32(numberOr(d["self_power"], 0));
    const Value& army = GlobalData::s_userData()["exploration"]["army"];
    if (!isSelect || ExplorationTeam::placedCount() > 2 || !army.isObject() || !army.has(id)) return;
    if (ExplorationTeam::isPlaced(id)) return;   // a cell made again for a hero already placed
    // placeFigure finds the cell through this global, so it is set from the event itself.
    GlobalData::s_exploration_drag = d["item"];
    const auto slot = ExplorationTeam::slotFor(id);
    if (!slot) {
        if (auto cell = cellOf(d["item"])) cell->unselect();
        GlobalData::s_exploration_drag = Value::null();
        return;
    }
    auto figure = makeFigure(id, power);
    const auto p = slotXY(*slot);
    // There was no tap to start from, so an origin 100 left of and 200 below the slot is assumed.
    // Taken out later, the figure drifts half that way, 50 left and 100 down, while it fades.
    figure->point = {p.x - 100, p.y + 200};
    figure->setX(p.x);
    figure->setY(p.y);
    placeFigure(figure, *slot);
    addChild(figure);
}

// Removes the hero from the team and lets its figure fade; a hero that isn't placed changes
// nothing.
void PanelActivityExplorationMyTeam::checkIsHadAndPushOut(const std::string& _aid) {
    const auto slot = ExplorationTeam::takeOut(_aid);
    if (!slot) return;
    auto figure = mFigures[static_cast<std::size_t>(*slot)];
    // The slot is released before the fade, so a new figure can move in during those 0.3 seconds.
    mFigures[static_cast<std::size_t>(*slot)] = nullptr;
    updatePower();
    if (!figure) return;
    // A fading figure must not take another tap, which would toggle its cell again.
    figure->setTouchable(false);
    auto* juggler = global::gameJuggler();
    if (!juggler) {
        figure->removeFromParent(true);
        return;
    }
    auto tween = std::make_shared<engine::animation::Tween>(objectRef(figure), 0.3, engine::animation::Transitions::LINEAR);
    // The target is the midpoint between the figure's place and its origin: from x 400 with origin
    // 100 it moves to 250.
    tween->moveTo((figure->point.x + figure->x()) * 0.5, (figure->point.y + figure->y()) * 0.5);
    tween->fadeTo(0);
    tween->setOnComplete(callback([weak = std::weak_ptr<AvatarImg>(figure)] {
        if (auto f = weak.lock()) f->removeFromParent(true);
    }));
    juggler->add(tween);
}

// Removes the pictures only. The placed heroes live in ExplorationTeam, so a caller that wants an
// empty team has to clear them there too.
void PanelActivityExplorationMyTeam::clearFigures() {
    for (auto& figure : mFigures) {
        if (figure) figure->removeFromParent(true);
        figure = nullptr;
    }
}

void PanelActivityExplorationMyTeam::updatePower() {
    if (mPower_txt) mPower_txt->setText(global::text(90279) + std::to_string(ExplorationTeam::power()));
}

// The price of the next re-roll after `_num` of them. A missing free_times counts as 0.
int PanelActivityExplorationMyTeam::refreshGold(int _num) const {
    const Value& cfg = ExplorationRules::config();
    return ExplorationRules::rerollPrice(_num, platform::ToInt32(numberOr(cfg["free_times"], 0)), cfg["refresh_mode_price"]);
}

// Shows the free-times note until the first re-roll and the coin price from then on. It reads the
// record, so after a reply the record must be updated first.
void PanelActivityExplorationMyTeam::updataCount() {
    const bool bought = numberOr(GlobalData::s_userData()["records"]["exploration_times"]["mode_buy"], 0) != 0;
    if (mGlodSpend_spr) mGlodSpend_spr->setVisible(bought);
    if (mFreshInfo_txt) mFreshInfo_txt->setVisible(!bought);
}

void PanelActivityExplorationMyTeam::onTRIGGERED_btn(Event* e) {
    auto* target = e ? dynamic_cast<engine::display::DisplayObject*>(e->currentTarget()) : nullptr;
    if (target) press(target->name());
}

void PanelActivityExplorationMyTeam::press(const std::string& name) {
    if (name == FRESH_BTN_NAME) {
        const double bought = numberOr(GlobalData::s_userData()["records"]["exploration_times"]["mode_buy"], 0);
        // The first re-roll is sent without a question, matching the note shown under the button;
        // later ones check the coins and ask.
        if (bought == 0) {
            sure();
            return;
        }
        if (numberOr(GlobalData::s_userData()["coin"], 0) < _payGold) {
            GlobalFunction::popErrorCoin(_payGold, {}, "");
            return;
        }
        AlertButtonGroup group;
        group.ok = subscriptions().guard([this] { sure(); });
        group.no = [] { GlobalFunction::functionNull(); };
        GlobalFunction::popAlert("",
                                 utils::Tools::formatLineX(global::text(90599, std::to_string(_payGold) + " " + global::text(20149)),
                                                           global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                                 group, true);
    } else if (name == GO_BTN_NAME) {
        // writeIds stores the ids by slot for the fight, so it runs before the battle panel opens.
        // It answers false with no hero placed, and a banner appears instead.
        if (ExplorationTeam::writeIds()) GlobalFunction::showPanel_Center("center_exploration_battle", false, true);
        else banner(90607);
    }
}

// The first function writes the reply into the record and doesn't use the screen; the second
// redraws from that record.
void PanelActivityExplorationMyTeam::sure() {
    net::SendServiceRPCFun::send_user_exploration_buy_mode(screen::guardedReply(
        *this, [](const Value& re) { ExplorationRecord::applyBuyMode(re[net::SendAndSelect::DATA]); },
        [this](const Value& re) { refun(re); }));
}

// Shows the new modifier after a re-roll. A reply without a data object leaves everything as it
// was.
void PanelActivityExplorationMyTeam::refun(const Value& _re) {
    const Value& data = _re[net::SendAndSelect::DATA];
    if (!data.isObject()) return;
    _payGold = refreshGold(platform::ToInt32(numberOr(data["mode_buy"], 0)));
    if (mGlodSpend_spr) mGlodSpend_spr->setTxt2(std::to_string(_payGold));
    auto* juggler = global::gameJuggler();
    if (mBuff_spr && juggler) {
        // A pulse still running from a previous re-roll is stopped, so two tweens don't scale the
        // strip at once.
        if (_tw) juggler->remove(_tw.get());
        _tw = std::make_shared<engine::animation::Tween>(objectRef(mBuff_spr), 0.6, engine::animation::Transitions::EASE_OUT_BACK);
        _tw->scaleTo(1.4);
        // The text changes as the strip starts growing to 1.4; once it is there, a second tween
        // brings it back to 1.
        _tw->setOnStart(callback(subscriptions().guard([this] {
            const Value mode = explorationStageMode();
            if (mBuff_txt) mBuff_txt->setText(global::text(90608, mode.isObject() ? mode["info"].toString() : ""));
        })));
        _tw->setOnComplete(callback(subscriptions().guard([this] {
            auto* j = global::gameJuggler();
            if (!j || !mBuff_spr) return;
            auto back = std::make_shared<engine::animation::Tween>(objectRef(mBuff_spr), 0.6,
                                                                   engine::animation::Transitions::EASE_IN_BACK);
            back->scaleTo(1);
            j->add(back);
        })));
        juggler->add(_tw);
    }
    // The cells are rebuilt so that their arrows follow the new modifier. The player's figures are
    // replaced along the way, since addList clears them and the cells place them again.
    setList();
    addList();
    // The opponent's figures aren't rebuilt, so just their arrows are renewed.
    for (auto& figure : mOppAvt_arr)
        if (figure) figure->updateBuffState();
    updataCount();
}

void PanelActivityExplorationMyTeam::onREMOVED_FROM_STAGE(Event* _event) {
    // Cleared before the teardown, so that a cell initialized from here on finds no screen.
    if (g_shown == this) g_shown = nullptr;
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    // Stopped before the strip is disposed, because the tween works on mBuff_spr.
    if (auto* juggler = global::gameJuggler(); juggler && _tw) juggler->remove(_tw.get());
    _tw = nullptr;
    clearFigures();
    if (mAvt_spr) utils::EngineTools::removeChildrenClear(mAvt_spr.get(), true, true);
    if (mBuff_spr) utils::EngineTools::removeChildrenClear(mBuff_spr.get(), true, true);
    // These two were children of mBuff_spr and went with it, so only the pointers are dropped
    // here.
    screen::forget(mBuff_bg, mBuff_txt);
    screen::removeAndDispose(mBg, mQuad, mPower_txt, mFreshInfo_txt, mGlodSpend_spr, mFresh_btn, mGoBattle_btn, mAvt_spr,
                             mBuff_spr, mOppAvt_spr, mOppName, mOppPower_txt, mMyName);
    delList();
    mAvt_arr.clear();
    mOppAvt_arr.clear();
    // Empties the placed heroes. The ids that writeIds stored for the fight are a separate list
    // and stay.
    GlobalData::s_exploration_team_avatar = Value::newArray();
    GlobalData::s_exploration_drag = Value::null();
    mirror_data = Value::newObject();
}

// ---- The army cell ----

namespace rows {

ItemExplorationSelectTeam::ItemExplorationSelectTeam() = default;
ItemExplorationSelectTeam::~ItemExplorationSelectTeam() = default;

lattice::controls::renderers::ItemRendererType ItemExplorationSelectTeam::registerRow() {
    return element::ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemExplorationSelectTeam>(); });
}

void ItemExplorationSelectTeam::layoutWH() { sizeArmyCell(*this); }

// The tick lives in the row's entry and not in the cell, so it follows the data the cell is
// showing.
bool ItemExplorationSelectTeam::selected() const { return data()["status"].toBoolean(); }

// Shows an entry in this cell, then restores what belongs to its hero: the mark of a fallen one,
// the arrow, its place in the team and the link from its figure.
void ItemExplorationSelectTeam::init(const Value& _data) {
    const std::string id = _data["id"].toString();
    showArmyCell(*this, _data);
    const Value& hp = _data["current_hp"];
    // A missing current_hp, or one that is no number, counts as alive; 0 or less brings up the
    // mask and the label.
    if (!hp.isNullish() && numberOr(hp, 1) <= 0) {
        visibleMask(true);
        setQuad(true);
    }
    updateBuffState();
    // A hero of the last team places itself here. After a re-roll this loop rebuilds the team, as
    // addList kept these ids. A second event for a hero already placed is ignored by the screen.
    const Value& clone = ExplorationTeam::cloneArray();
    for (std::size_t i = 0; clone.isArray() && i < clone.length(); ++i)
        if (!clone[i].isNullish() && clone[i].toString() == id) setProAvt();
    // A figure of this hero already in a slot answers its touches through this cell from now on
    // (the list makes its cells again, after a re-roll for one).
    if (auto* screen = PanelActivityExplorationMyTeam::shown()) {
        auto self = std::static_pointer_cast<ItemExplorationSelectTeam>(shared_from_this());
        for (int slot = 0; slot < 3; ++slot)
            if (const auto& figure = screen->figureAt(slot); figure && figure->name() == id) figure->item = self;
    }
}

// Turns the revive state of a fallen hero on or off. `_live` is true while the hero is down, which
// makes the next tap go to the revive path in onTRIGGERED.
void ItemExplorationSelectTeam::setQuad(bool b) {
    _live = b;
    if (!b) {
        visibleMask(false);
        if (_quad) _quad->removeFromParent(true);
        if (_txt) _txt->removeFromParent(true);
        _quad = nullptr;
        _txt = nullptr;
        return;
    }
    // The label is already there, so a repeated call doesn't stack a second one.
    if (_quad) return;
    const double avatarW = mAvatar ? mAvatar->width() : GlobalData::s_iconRec.width;
    const double avatarH = mAvatar ? mAvatar->height() : GlobalData::s_iconRec.height;
    _quad = std::make_shared<engine::display::Quad>(100, 20, 0x090400);
    _quad->setPivotX(50);
    _quad->setX(avatarW * 0.5 - 5);
    _quad->setY(avatarH * 0.4);
    addChild(_quad);
    const double vip = numberOr(GlobalData::s_userData()["vip_lv"], 0);
    // Picks the label: with vip_lv 2 and relive_vip 3 it is the red 90576, as revival is out of
    // reach; with vip_lv 3 it is the green 90668. A missing relive_vip counts as 0.
    const bool tooLow = vip < numberOr(ExplorationRules::config()["relive_vip"], 0);
    _txt = std::make_shared<engine::text::TextField>(100, 20, global::text(tooLow ? 90576 : 90668), "", 15,
                                                     tooLow ? 0x990000 : 0x62CD62, true);
    _txt->setPivotX(50);
    _txt->setX(_quad->x());
    _txt->setY(_quad->y());
    addChild(_txt);
}

void ItemExplorationSelectTeam::updateBuffState() {
    if (_upIcon) {
        _upIcon->removeFromParent(true);
        _upIcon = nullptr;
    }
    bool up = false;
    if (!explorationArrowFor(data()["id"].toString(), up)) return;
    _upIcon = arrowImage(up, GlobalData::s_iconRec.width);
    addChild(_upIcon);
}

// The power sent along with each placement, which ends up in the team's total. A cell without an
// avatar reports 0.
int ItemExplorationSelectTeam::getPower() {
    if (!mAvatarData) return 0;
    mAvatarData->initFightAttr();
    return mAvatarData->getPower(true, -1, false);
}

// One tap, two meanings: a standing hero is put into or taken out of the team, a fallen one leads
// to the revive checks.
void ItemExplorationSelectTeam::onTRIGGERED(Event*) {
    const Value& times = GlobalData::s_userData()["records"]["exploration_times"];
    const Value& cfg = ExplorationRules::config();
    const int price = ExplorationRules::revivePrice(platform::ToInt32(numberOr(times["relive_buy"], 0)), cfg["relive"]);
    const double left = numberOr(times["vip_relive"], 0);
    if (!_live) {
        changeStatus();
        return;
    }
    using global::AdventureRules::Revive;
    // AdventureRules decides whether a revive is possible; `price` above only feeds the coin popup
    // and the question.
    const Revive may = global::AdventureRules::revive(cfg, numberOr(GlobalData::s_userData()["vip_lv"], 0), times,
                                                      numberOr(GlobalData::s_userData()["coin"], 0));
    if (may == Revive::VipTooLow) {
        banner(90576);
    } else if (may == Revive::NoneLeft) {
        banner(90613);
    } else if (may == Revive::CoinsShort) {
        GlobalFunction::popErrorCoin(price, {}, "");
    } else {
        const std::string id = data()["id"].toString();
        const Value& definition = GlobalData::s_mConfig_avatar[templateOf(id)];
        // Falls back to the raw id when the table has no name string, so the question still says
        // which hero is meant.
        const std::string name = definition.isObject() && definition["name"].isString() ? definition["name"].asString() : id;
        AlertButtonGroup group;
        group.ok = subscriptions().guard([this] { sendMsg(); });
        group.no = [] { GlobalFunction::functionNull(); };
        static const std::vector<std::uint32_t> colours{0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66};
        GlobalFunction::popAlert(global::text(90667),
                                 utils::Tools::formatLineX(global::text(90612, price, name, platform::NumberToString(left)),
                                                           colours, 21, 20, false, "left"),
                                 group, true);
    }
}

// Flips the hero's tick and reports it. Both taps on the cell and taps on the placed figure arrive
// here.
void ItemExplorationSelectTeam::changeStatus() {
    Value entry = data();
    if (!entry.isObject()) return;
    const std::string id = entry["id"].toString();
    const bool placed = ExplorationTeam::isPlaced(id);
    // Set before dispatching, because the screen's handler reads the cell from this global.
    GlobalData::s_exploration_drag = objectRef(std::static_pointer_cast<platform::Object>(shared_from_this()));
    // With three placed, only one of those three may change. A fourth keeps its tick off, yet the
    // event still goes out so that the screen can show the refusal.
    if (placed || ExplorationTeam::placedCount() < 3) {
        entry.set("status", !entry["status"].toBoolean());
        if (mUI_select) mUI_select->setVisible(entry["status"].toBoolean());
    }
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(
            events::MainEvent::SELECT_EXPLORATION_SELECT_AVATAR, false,
            Value::newObject({{"data", id}, {"isSelect", entry["status"].toBoolean()}, {"self_power", getPower()}}));
}

// Ticks the cell if there is room and asks the screen to place the hero without a tap. With three
// already placed the tick stays as it was, and the screen ignores the event.
void ItemExplorationSelectTeam::setProAvt() {
    Value entry = data();
    if (!entry.isObject()) return;
    if (ExplorationTeam::placedCount() <= 2) {
        entry.set("status", true);
        if (mUI_select) mUI_select->setVisible(true);
    }
    const Value self = objectRef(std::static_pointer_cast<platform::Object>(shared_from_this()));
    GlobalData::s_exploration_drag = self;
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::SET_START_EXPLORATION_PRO_AVATAR, false,
                                                          Value::newObject({{"data", entry["id"]},
                                                                            {"isSelect", entry["status"].toBoolean()},
                                                                            {"self_power", getPower()},
                                                                            {"item", self}}));
}

// Changes just this cell. It sends no event, so the screen can call it while handling one without
// being called again.
void ItemExplorationSelectTeam::unselect() {
    Value entry = data();
    if (entry.isObject()) entry.set("status", false);
    if (mUI_select) mUI_select->setVisible(false);
}

// The first function puts the revived hero into the record and hands its health to the second,
// which updates this cell.
void ItemExplorationSelectTeam::sendMsg() {
    net::SendServiceRPCFun::send_user_exploration_relive(
        screen::guardedReply(
            *this, [](const Value& re) { return ExplorationRecord::applyRelive(re[net::SendAndSelect::DATA]); },
            [this](const Value& re, std::optional<double> hp) { reFunc(re, hp); }),
        Value::newObject({{"aid", data()["id"]}}));
}

void ItemExplorationSelectTeam::reFunc(const Value& _re, std::optional<double> hp) {
    // No health means that the reply revived nobody, so the mask and the label stay.
    if (!hp) return;
    Value entry = data();
    // Kept in the entry too, so that init doesn't mark the hero as fallen when the row is shown
    // again.
    if (entry.isObject()) entry.set("current_hp", *hp);
    const Value& aid = _re[net::SendAndSelect::DATA]["aid"];
    // The mask is lifted only if the reply names the hero this cell is showing. setQuad(false)
    // also resets `_live`, so the next tap selects the hero again.
    if (aid.toString() == entry["id"].toString()) {
        setQuad(false);
        banner(90614);
    }
}

void ItemExplorationSelectTeam::onREMOVED_FROM_STAGE(Event* _event) {
    // The arrow is this class's own child, so it is removed here before the base class does its
    // cleanup.
    if (_upIcon) _upIcon->removeFromParent(true);
    _upIcon = nullptr;
    element::ItemBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace rows

}  // namespace com::pelvan::game::ui::panel
