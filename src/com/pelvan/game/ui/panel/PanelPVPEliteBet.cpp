/*
 * Shows the two teams of an elite match one above the other, with buttons to view fans, bet or
 * send flowers, and change one's own team. setUI builds everything in steps that lean on each
 * other: sides, frames, buttons and texts, then the hero cards on top. Three bus events bring
 * changes in: one relabels the buttons, one replaces buttons and heroes, one rebuilds the whole.
 * Clicks go by button name through clickNamed, which checks the time windows anew. isbet and
 * user_team are copies of GlobalData and have to be refreshed before anything is built from them.
 */
#include "com/pelvan/game/ui/panel/PanelPVPEliteBet.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelTeamListInfoPVP.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ExtremeMatch.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;
namespace extreme = shape::extreme;

namespace {

constexpr const char* SKIN = "UI_btn_enterGame_0_0000";
constexpr std::uint32_t BROWN = 0x4B2C1B;

std::string str(int id) { return GlobalLanguageStr::getStr(Value(id), ""); }
using utils::textOf;

std::shared_ptr<engine::text::TextField> line(int width, int size, std::uint32_t colour, bool bold,
                                              const std::string& align) {
    auto t = GlobalFunction::createTextField(width, 30, "", "", size, colour, bold);
    t->setHAlign(align);
    return t;
}

}  // namespace

PanelPVPEliteBet::PanelPVPEliteBet() = default;
PanelPVPEliteBet::~PanelPVPEliteBet() = default;

std::int32_t PanelPVPEliteBet::countMoods(std::int32_t _p) { return extreme::countMoods(_p); }

// The order counts: the fight attributes are set up, the points in _p are added to hpMax, and then
// the power is read. The hero passed in is changed, so a second call on it is no plain read. The
// first slot is reported to getPower through i == 0.
std::int32_t PanelPVPEliteBet::countPowerByAvatar(module::avatar::Avatar& _avatar, std::int32_t _p, std::int32_t i) {
    _avatar.initFightAttr();
    _avatar.hpMax += _p;
    return _avatar.getPower(i == 0, -1, false);
}

bool PanelPVPEliteBet::checkTime(const std::string& _time) {
    if (_time == "betflw") return extreme::windowOpenNow(extreme::Window::BetAndFlower);
    if (_time == "teams") return extreme::windowOpenNow(extreme::Window::Team);
    // An unknown key counts as a closed window.
    return false;
}

void PanelPVPEliteBet::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    const auto& bus = GlobalData::s_mEventDispatcher;
    // This event changes label and name of the bet buttons and leaves the rest of the panel alone,
    // unlike the two subscribed below.
    if (bus) subscriptions().listen(bus, events::MainEvent::UPDATE_EXTREME_BETUI, listen([this](Event*) { updateBtn(); }));
    setPopPanelBg(GlobalLanguageStr::getLanguageStr(Value(20278)), 730, 640, true);
    // Once a "gamble" entry exists, the bet buttons turn into flower buttons. It is read before
    // setUI because makeBetButton picks label and name by it.
    isbet = !GlobalData::s_useExtreme()["gamble"].isNullish();
    user_team = GlobalData::s_tempExtremeBetTeam;
    if (bus) {
        subscriptions().listen(bus, events::MainEvent::UPDATE_PANELPVPELITEBET,
                               listen([this](Event*) { onUPDATE_PANELPVPELITEBET(); }));
        subscriptions().listen(bus, events::MainEvent::UPDATE_PANELPVPFLOWER, listen([this](Event*) { onUPDATE_FLOWER(); }));
    }
    setUI();
}

// Copies the two teams into the sides and marks the player's own. Both are needed before any
// button is made: own selects the column positions and shows or hides the team change.
void PanelPVPEliteBet::readOwnSides() {
    for (int k = 0; k < 2; ++k) {
        mSides[k].data = user_team[static_cast<std::size_t>(k)];
        mSides[k].own = extreme::isOwnSide(mSides[k].data, GlobalData::s_userData());
    }
}

void PanelPVPEliteBet::setUI() {
    _avatar_array.clear();
    _avatar_sprite_array.clear();
    // Has to come before buildSide and buildHeroes, which read data and own from each side.
    readOwnSides();
    // Asked once for both sides, so the two rows of buttons cannot disagree when a window opens or
    // closes during the build.
    const bool betOpen = checkTime("betflw");
    const bool teamOpen = checkTime("teams");

    // Without a pop-up frame the content is centred on a width of 640 starting at 0.
    const double baseX = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double baseW = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    double frameY = 110;
    for (int k = 0; k < 2; ++k) {
        Side& s = mSides[k];
        s.frame = GlobalFunction::createScale9Image(GlobalFunction::UI_BG_9SLICE_0, WIDTH_9X9, HEIGHT_9X9,
                                                    platform::geom::Rectangle(110, 55, 70, 20));
        s.frame->setX(baseX + (baseW - WIDTH_9X9) / 2);
        s.frame->setY(frameY);
        addChild(s.frame);
        s.ribbon = GlobalFunction::createImage(k == 0 ? "UI_extreme_bg_0_0000" : "UI_extreme_bg_1_0000");
        s.ribbon->setX(s.frame->x() + (s.frame->width() - s.ribbon->width()) / 2);
        s.ribbon->setY(s.frame->y() - (k == 0 ? 20 : 10));
        addChild(s.ribbon);
        // The second frame hangs below the first with a gap of 15: a frame 290 high at y 110 puts
        // the next one at 415.
        frameY = s.frame->y() + s.frame->height() + 15;
    }
    // A separate loop, since the buttons and texts take their places from the frame and ribbon set
    // above.
    for (int k = 0; k < 2; ++k) buildSide(k, betOpen, teamOpen);
    for (int k = 0; k < 2; ++k) {
        Side& s = mSides[k];
        // Each team container is made here, filled by buildHeroes and added to the panel last,
        // which puts the hero cards above frames, buttons and texts.
        s.team = std::make_shared<engine::display::Sprite>();
        s.team->setX(s.frame->x() + 25);
        s.team->setY(s.ribbon->y() + s.ribbon->height());
    }
    for (int k = 0; k < 2; ++k) buildHeroes(k);
    for (int k = 0; k < 2; ++k) addChild(mSides[k].team);
}

void PanelPVPEliteBet::buildSide(int k, bool betOpen, bool teamOpen) {
    Side& s = mSides[k];
    // The three entries are the x positions of the fans, change and bet buttons, in that order;
    // one's own side and a rival side use different sets.
    const double* X = s.own ? constX1 : constX2;
    s.fans = std::make_shared<element::ZAV_Scale9Button>(str(90263), 125, 45, SKIN, true, true);
    s.fans->setName(k == 0 ? FANS_A : FANS_B);
    s.fans->setX(X[0]);
    s.fans->setY(s.frame->y() + s.frame->height() - s.fans->height() - 40);
    s.fans->addEventListener(Event::TRIGGERED, listen(this, &PanelPVPEliteBet::butClickHandler));
    addChild(s.fans);

    s.change = std::make_shared<element::ZAV_Scale9Button>(str(90286), 125, 45, SKIN, true, true);
    s.change->setName(k == 0 ? CHANGE_TEAMA : CHANGE_TEAMB);
    s.change->setX(X[1]);
    s.change->setY(s.fans->y());
    // The change button, coin and price are built for both sides and merely hidden on a rival's,
    // so code that places things by them works for either side.
    s.change->setVisible(s.own);
    s.change->addEventListener(Event::TRIGGERED, listen(this, &PanelPVPEliteBet::butClickHandler));
    addChild(s.change);

    s.coin = GlobalFunction::createImage("UI_money_coin_0_0000");
    s.coin->setX(s.change->x() + s.coin->width() / 2);
    s.coin->setY(s.change->y() + s.change->height() - 2);
    s.coin->setScaleX(0.8);
    s.coin->setScaleY(0.8);
    s.coin->setVisible(s.own);
    addChild(s.coin);

    s.price = global::GlobalTextStyle::getTextField(textOf(extreme::table()["change_team"]), 20, BROWN, "left",
                                                    k == 0 ? 100 : 200, k == 0 ? 35 : 24);
    s.price->setX(s.coin->x() + s.coin->width());
    s.price->setY(s.coin->y() + (k == 0 ? 0 : 5));
    s.price->setVisible(s.own);
    addChild(s.price);

    // Made after the fans button, because makeBetButton takes its y from there; the flower line
    // below is in turn placed by the bet button.
    s.bet = makeBetButton(k);
    addChild(s.bet);

    s.power = line(240, 20, BROWN, false, "left");
    s.power->setX(s.frame->x() + 50);
    // The power line sits directly on top of the fans button, and the moods line follows to its
    // right at the same height.
    s.power->setY(s.fans->y() - s.power->height());
    addChild(s.power);
    s.flower = line(170, 15, BROWN, false, "center");
    s.flower->setX(s.bet->x() - 25);
    s.flower->setY(s.bet->y() + s.bet->height() - 5);
    addChild(s.flower);
    s.moods = line(240, 20, BROWN, false, "left");
    s.moods->setX(s.power->x() + s.power->width() + 15);
    s.moods->setY(s.power->y());
    addChild(s.moods);
    s.server = line(200, 20, 0xFFFFFF, true, "right");
    s.server->setX(s.ribbon->x() + 30);
    s.server->setY(s.ribbon->y() + 8);
    addChild(s.server);
    s.name = line(k == 0 ? 190 : 200, 20, 0xFFFFFF, true, "left");
    s.name->setX(s.server->x() + s.server->width() + (k == 0 ? 20 : 25));
    s.name->setY(s.server->y());
    addChild(s.name);

    // Outside its window a button is disabled but stays visible. The fans button has no window and
    // keeps working.
    s.bet->setEnabled(betOpen);
    s.change->setEnabled(teamOpen);
    s.name->setText(textOf(s.data["name"]));
    s.server->setText(extreme::zoneName(s.data["zone"]));
}

// Makes the button for one side but leaves adding it to the caller, as buildSide and
// onUPDATE_FLOWER both use it. The name carries the action: clickNamed opens the bet or the flower
// pop-up by it, so label and name have to change together.
std::shared_ptr<element::ZAV_Scale9Button> PanelPVPEliteBet::makeBetButton(int k) {
    Side& s = mSides[k];
    auto b = std::make_shared<element::ZAV_Scale9Button>(str(isbet ? 90276 : 90275), 125, 45, SKIN, true, true);
    b->setName(isbet ? (k == 0 ? FLW_A : FLW_B) : (k == 0 ? BET_A : BET_B));
    b->setX((s.own ? constX1 : constX2)[2]);
    // Falls back to 0 when the side has no fans button to line up with.
    b->setY(s.fans ? s.fans->y() : 0);
    b->addEventListener(Event::TRIGGERED, listen(this, &PanelPVPEliteBet::butClickHandler));
    return b;
}

void PanelPVPEliteBet::buildHeroes(int k) {
    Side& s = mSides[k];
    // A team that is no list becomes null; the side then shows no cards and a power of 0, while
    // moods and flowers are still written.
    const Value team = s.data["data"].isArray() ? s.data["data"] : Value::null();
    // Worked out once from the side's score and then applied to each of its heroes.
    const std::int32_t moods = countMoods(utils::NumberRules::toInt32(platform::ToNumber(s.data["score"])));
    double total = 0;
    s.cards.clear();
    if (team.isArray()) {
        const bool robot = extreme::isRobotTeam(team);
        // Worked out from the whole team, since setDestinyAndDN needs the "team" and "dn" parts of
        // it for each single hero.
        const Value cfg = GlobalFunction::setOtherCfgAvatarsObj(team);
        for (std::size_t i = 0; i < team.length(); ++i) {
            const Value& e = team[i];
            if (!e.isArray()) continue;
            // Entry 10 holds the list passed on for the equipment. A robot team gets an empty list
            // whatever it carries, and an absent entry becomes null.
            const Value list = robot ? Value::newArray() : (e[std::size_t{10}].isUndefined() ? Value::null() : e[std::size_t{10}]);
            const Value equip = GlobalFunction::getPVPenemyEquip(list, robot);
            const std::string id = textOf(e[std::size_t{0}]);
            auto hero = std::make_shared<module::avatar::Avatar>(id, e, false);
            // Destiny and equipment are applied before the card is made and before the power is
            // counted, so both steps see the equipped hero.
            hero->setDestinyAndDN(id, cfg["team"], equip["as_equips"], equip["my_equips"], cfg["dn"], false);
            auto card = hero->getAvatarRes(false, false, false);
            // Kept even when no card comes back, so that clearAvtArray can clear the hero later.
            _avatar_array.push_back(hero);
            if (card) {
                // Placed by slot and not by the number of cards so far: with heroes in slots 0 and
                // 2 and an unreadable entry in slot 1, the cards stand at 0 and 210.
                card->setX(static_cast<double>(i) * 105);
                card->setY(0);
                s.team->addChild(card);
                // The listener keeps the side number, not the hero, so a tap on any card opens the
                // whole team of that side.
                card->addEventListener(TouchEvent::TOUCH, listen([this, k](Event* e) {
                    heroTouch(k, static_cast<TouchEvent*>(e));
                }));
                _avatar_sprite_array.push_back(card);
                s.cards.push_back(card);
            }
            // Stands outside the card test, so a hero without a card still adds to the team's
            // power.
            total += countPowerByAvatar(*hero, moods, static_cast<std::int32_t>(i));
        }
    }
    s.power->setText(str(90279) + utils::Tools::formateNum(total));
    s.moods->setText(str(90280) + std::to_string(moods));
    s.flower->setText(str(90316) + textOf(s.data["score"]));
}

void PanelPVPEliteBet::updateBtn() {
    isbet = !GlobalData::s_useExtreme()["gamble"].isNullish();
    for (int k = 0; k < 2; ++k) {
        auto& b = mSides[k].bet;
        if (!b) continue;
        // The button object, its place and its listener stay; the new name is enough to make the
        // next click take the other branch in clickNamed.
        b->setText(str(isbet ? 90276 : 90275));
        b->setName(isbet ? (k == 0 ? FLW_A : FLW_B) : (k == 0 ? BET_A : BET_B));
    }
}

void PanelPVPEliteBet::onUPDATE_FLOWER() {
    // Without a frame the panel has not been built, or has been cleared, and there is nothing to
    // place new buttons and heroes by.
    if (!mSides[0].frame) return;
    isbet = !GlobalData::s_useExtreme()["gamble"].isNullish();
    user_team = GlobalData::s_tempExtremeBetTeam;
    // The sides are read again before the buttons are made, since own decides the column in which
    // makeBetButton puts them.
    readOwnSides();
    for (int k = 0; k < 2; ++k) {
        screen::removeAndDispose(mSides[k].bet);
        mSides[k].bet = makeBetButton(k);
        addChild(mSides[k].bet);
    }
    // buildHeroes appends to the hero arrays and to the team container, so the old cards have to
    // go first or they would remain beneath the new ones.
    clearAvtArray();
    for (int k = 0; k < 2; ++k) buildHeroes(k);
    // The hero cards stay above the buttons.
    for (int k = 0; k < 2; ++k)
        if (mSides[k].team) addChild(mSides[k].team);
}

void PanelPVPEliteBet::onUPDATE_PANELPVPELITEBET() {
    isbet = !GlobalData::s_useExtreme()["gamble"].isNullish();
    user_team = GlobalData::s_tempExtremeBetTeam;
    // clear also sets the data of both sides to null; setUI then fills it from the user_team taken
    // just above.
    clear();
    setUI();
}

void PanelPVPEliteBet::heroTouch(int k, TouchEvent* _event) {
    // Reacts when a touch ends, so pressing or dragging on a card does not open the rival view
    // over and over.
    if (!_event || !_event->getTouch(this, TouchPhase::ENDED)) return;
    openRival(k);
}

void PanelPVPEliteBet::tapHero(int k) { openRival(k); }

void PanelPVPEliteBet::openRival(int k) {
    // Set, like s_pvp_rival below, before the panel is opened, so that it finds both values in
    // place.
    PanelTeamListInfoPVP::proScreenId = "PanelPVPEliteBet_True";
    // Both sides hand over their level: the rival view locks its slots by it.
    const Value& entry = GlobalData::s_tempExtremeBetTeam[static_cast<std::size_t>(k)];
    GlobalData::s_pvp_rival = Value::newObject({{"data", entry["data"]}, {"name", entry["name"]}, {"lv", entry["lv"]}});
    GlobalFunction::showPanel_Center("equip_fun_change_pvp", false, true, Value::null(), false);
}

void PanelPVPEliteBet::butClickHandler(Event* _e) {
    auto* target = _e ? dynamic_cast<engine::display::DisplayObject*>(_e->currentTarget()) : nullptr;
    if (target) clickNamed(target->name());
}

void PanelPVPEliteBet::clickNamed(const std::string& name) {
    // Any name not belonging to the second side gives 0. For an unknown name this does no harm, as
    // no branch below matches it.
    const int k = (name == FANS_B || name == BET_B || name == FLW_B || name == CHANGE_TEAMB) ? 1 : 0;
    const Value& chosen = GlobalData::s_tempExtremeBetTeam[static_cast<std::size_t>(k)];
    auto refuse = [](int id) { GlobalFunction::popAlert("", GlobalLanguageStr::getLanguageStr(Value(id)), std::nullopt, true); };
    const Side& s = mSides[k];
    if (name == FANS_A || name == FANS_B) {
        GlobalData::s_tempExtremeBetTeamDate = chosen;
        GlobalFunction::showPanel_Center("center_pvp_elite_fans", false, true, Value::null(), false);
    } else if (name == BET_A || name == BET_B) {
        // The window is checked again at the click, because enabled was set when the panel was
        // built and time may have passed since. A refusal shows text 90307 and leaves the chosen
        // team unset.
        if (!(checkTime("betflw") && s.bet && s.bet->enabled())) return refuse(90307);
        GlobalData::s_tempExtremeBetTeamDate = chosen;
        GlobalFunction::popPanelBet();
    } else if (name == FLW_A || name == FLW_B) {
        if (!(checkTime("betflw") && s.fans && s.fans->enabled())) return refuse(90308);
        GlobalData::s_tempExtremeBetTeamDate = chosen;
        GlobalFunction::popPanelFlower();
    } else if (name == CHANGE_TEAMA || name == CHANGE_TEAMB) {
        if (!(checkTime("teams") && s.change && s.change->enabled())) return refuse(90309);
        // Set before the battle panel can open, which happens after the player agrees to the price
        // in gotoChangeTeam.
        GlobalData::s_tempIsApplyorChangeTeam = true;
        gotoChangeTeam();
    }
}

void PanelPVPEliteBet::gotoChangeTeam() {
    const std::int32_t cost = utils::NumberRules::toInt32(platform::ToNumber(extreme::table()["change_team"]));
    const double coins = platform::ToNumber(GlobalData::s_userData()["coin"]);
    // Coins equal to the price are enough, as for every other price of the game.
    if (coins >= cost) {
        // Nothing is deducted here: agreeing merely opens the battle panel, and refusing changes
        // nothing.
        AlertButtonGroup group;
        group.ok = std::function<void()>(subscriptions().guard(
            [] { GlobalFunction::showPanel_Center("center_pvp_elite_battle", false, true, Value::null(), false); }));
        group.no = [] { GlobalFunction::functionNull(); };
        group.aid = "A_2009_5";
        GlobalFunction::popAlert("",
                                 utils::Tools::formatLineX(GlobalLanguageStr::getLanguageStr(Value(90315)),
                                                           utils::ColorList(global::GlobalTextStyle::COLOR_W_Y_Y_G), 21,
                                                           20, false, "left"),
                                 group, true);
        return;
    }
    GlobalFunction::popErrorCoin(cost, {}, "");
}

// Empties both arrays from the back. Each entry leaves its array before it is cleared or removed,
// so the array does not hold a half-cleared object, and the local pointer keeps it alive until the
// step is done.
void PanelPVPEliteBet::clearAvtArray() {
    while (!_avatar_array.empty()) {
        auto hero = _avatar_array.back();
        _avatar_array.pop_back();
        if (hero) hero->allClear();
    }
    while (!_avatar_sprite_array.empty()) {
        auto card = _avatar_sprite_array.back();
        _avatar_sprite_array.pop_back();
        if (card) card->removeFromParent(true);
    }
    // These lists point to the same cards as _avatar_sprite_array and would otherwise keep the
    // removed ones alive.
    for (auto& s : mSides) s.cards.clear();
}

void PanelPVPEliteBet::clear() {
    // Heroes and cards go first, while the team containers that hold the cards still exist; the
    // containers are disposed of with the other parts below.
    clearAvtArray();
    for (auto& s : mSides) {
        screen::removeAndDispose(s.frame, s.ribbon, s.fans, s.change, s.bet, s.coin, s.price);
        screen::removeAndDispose(s.power, s.flower, s.moods, s.server, s.name, s.team);
        s.data = Value::null();
    }
}

void PanelPVPEliteBet::onREMOVED_FROM_STAGE(Event* _event) {
    // The base class handles the removal first, then the panel drops its own heroes and display
    // parts.
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    clear();
}

// ---- Read by tests ----

element::ZAV_Scale9Button* PanelPVPEliteBet::button(const std::string& name) const {
    // Finds a button by its present name, so the bet button answers to BET_A or to FLW_A depending
    // on isbet. Disabled and hidden buttons are found as well; an unknown name gives null.
    for (const auto& s : mSides)
        for (const auto* b : {&s.fans, &s.change, &s.bet})
            if (*b && (*b)->name() == name) return b->get();
    return nullptr;
}

// This and the next four return an empty string when the text is not built; side has to be 0 or 1,
// as the index is not checked.
std::string PanelPVPEliteBet::powerLine(int side) const { return mSides[side].power ? mSides[side].power->text() : ""; }
std::string PanelPVPEliteBet::moodsLine(int side) const { return mSides[side].moods ? mSides[side].moods->text() : ""; }
std::string PanelPVPEliteBet::flowerLine(int side) const { return mSides[side].flower ? mSides[side].flower->text() : ""; }
std::string PanelPVPEliteBet::serverLine(int side) const { return mSides[side].server ? mSides[side].server->text() : ""; }
std::string PanelPVPEliteBet::nameLine(int side) const { return mSides[side].name ? mSides[side].name->text() : ""; }

std::vector<double> PanelPVPEliteBet::cardXs(int side) const {
    std::vector<double> out;
    // In slot order; slots without a card are left out, so position n in the result need not be
    // slot n.
    for (const auto& c : mSides[side].cards) out.push_back(c->x());
    return out;
}

bool PanelPVPEliteBet::changeTeamShown(int side) const {
    const Side& s = mSides[side];
    // The button, the coin and the price all have to exist and be visible; one missing part gives
    // false.
    return s.change && s.change->visible() && s.coin && s.coin->visible() && s.price && s.price->visible();
}

}  // namespace com::pelvan::game::ui::panel
