/*
 * Draws one fought match from the reply handed over by the group screen and starts its replay.
 * setUI copies the reply into re once; the marker's row and the button's tap read that same copy
 * later. The pictures and texts hang under _mSpr, while the replay button is a child of the panel
 * itself. Positions are chained, so the build order counts: the frame places the boxes, the boxes
 * place plates, power texts, cards and button, and the power texts place the marker and the win
 * marks.
 */
#include "com/pelvan/game/ui/panel/PanelPVPEliteView.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ExtremeHandOver.h"
#include "com/pelvan/game/ui/shape/ExtremeMatch.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;
using utils::NumberRules;

namespace {

using utils::textOf;

std::shared_ptr<engine::text::TextField> field(int w, std::uint32_t colour, bool bold, const std::string& align) {
    auto t = GlobalFunction::createTextField(w, 30, "", "", 20, colour, bold);
    t->setHAlign(align);
    return t;
}

}  // namespace

PanelPVPEliteView::PanelPVPEliteView() = default;
PanelPVPEliteView::~PanelPVPEliteView() = default;

void PanelPVPEliteView::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(GlobalLanguageStr::getLanguageStr(Value(20278)), 730, 640, true);
    setUI();
}

void PanelPVPEliteView::setUI() {
    re = shape::viewReport();
    // Without a frame the boxes are centred in a width of 640 starting at 0.
    const double bx = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double bw = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    // The map's screen width serves when it is set; before that it is 0 and the stage width stands
    // in, so the button and the win marks still find the middle.
    const int screenW = module::map::Position::SCREEN_WIDTH > 0 ? module::map::Position::SCREEN_WIDTH
                                                                  : static_cast<int>(GlobalData::s_mStageWidth);
    const int half = screenW / 2;
    _avatar_array.clear();
    _avatar_sprite_array.clear();
    _teamB_sprite = std::make_shared<engine::display::Sprite>();
    _teamA_sprite = std::make_shared<engine::display::Sprite>();
    _mSpr = std::make_shared<engine::display::Sprite>();
    // Nothing under this sprite takes touches, which is why the replay button is added to the
    // panel and not here.
    _mSpr->setTouchable(false);
    addChild(_mSpr);

    auto box = [&] {
        return GlobalFunction::createScale9Image(GlobalFunction::UI_BG_9SLICE_0, WIDTH_9X9, HEIGHT_9X9,
                                                 platform::geom::Rectangle(110, 55, 70, 20));
    };
    team_B_bg = box();
    // Centred in the frame: a frame at 0 that is 640 wide puts the 560 wide box at 40.
    team_B_bg->setX(bx + (bw - WIDTH_9X9) * 0.5);
    team_B_bg->setY(110);
    _mSpr->addChild(team_B_bg);
    team_A_bg = box();
    team_A_bg->setX(team_B_bg->x());
    // Hung from team B's box, so moving that box moves team A's with it: 110 + 230 + 30 = 370.
    team_A_bg->setY(team_B_bg->y() + team_B_bg->height() + 30);
    _mSpr->addChild(team_A_bg);
    bet_title_A_bg = GlobalFunction::createImage("UI_extreme_bg_1_0000");
    bet_title_A_bg->setX(team_A_bg->x() + (team_A_bg->width() - bet_title_A_bg->width()) * 0.5);
    // The plate straddles the box's upper edge, starting 20 above it.
    bet_title_A_bg->setY(team_A_bg->y() - 20);
    _mSpr->addChild(bet_title_A_bg);
    bet_title_B_bg = GlobalFunction::createImage("UI_extreme_bg_0_0000");
    bet_title_B_bg->setX(team_B_bg->x() + (team_B_bg->width() - bet_title_B_bg->width()) * 0.5);
    bet_title_B_bg->setY(team_B_bg->y() - 20);
    _mSpr->addChild(bet_title_B_bg);

    // The fields are references to the panel's members, so the loop below creates the texts
    // directly in them. Boxes and plates must already exist at this point, because the loop reads
    // their positions.
    struct Row {
        std::shared_ptr<lattice::display::Scale9Image>& box;
        std::shared_ptr<engine::display::Image>& plate;
        std::shared_ptr<engine::text::TextField>& power;
        std::shared_ptr<engine::text::TextField>& server;
        std::shared_ptr<engine::text::TextField>& name;
    };
    Row rows[2] = {{team_B_bg, bet_title_B_bg, teamB_power_txt, teamB_server_txt, teamB_name_txt},
                   {team_A_bg, bet_title_A_bg, teamA_power_txt, teamA_server_txt, teamA_name_txt}};
    for (auto& r : rows) {
        r.power = field(300, 0x4B2C1B, false, "left");
        r.power->setX(r.box->x() + 20);
        // The power row is the anchor for the marker and the win marks: 110 + 170 = 280 for team B
        // and 370 + 170 = 540 for team A.
        r.power->setY(r.box->y() + 170);
        _mSpr->addChild(r.power);
        r.server = field(200, 0xFFFFFF, true, "right");
        r.server->setX(r.plate->x() + 30);
        r.server->setY(r.plate->y() + 8);
        _mSpr->addChild(r.server);
        r.name = field(200, 0xFFFFFF, true, "left");
        // The zone is right-aligned and the name left-aligned, so the two meet across a fixed gap
        // of 25 whatever their lengths.
        r.name->setX(r.server->x() + r.server->width() + 25);
        r.name->setY(r.server->y());
        _mSpr->addChild(r.name);
    }

    const Value& C = re["data"]["combat"];
    const Value& E = re["data"]["extreme"];
    const Value& users = C["users"];
    const Value& userA = users["user_a"];
    const Value& userB = users["user_b"];
    // pr_power belongs to user_b and my_pr_power to user_a; the same pairing of B and A runs
    // through names, zones and hero teams.
    teamB_power_txt->setText(GlobalLanguageStr::getStr(Value(90279), "") +
                             utils::Tools::formateNum(platform::ToNumber(C["pr_power"])));
    teamA_power_txt->setText(GlobalLanguageStr::getStr(Value(90279), "") +
                             utils::Tools::formateNum(platform::ToNumber(C["my_pr_power"])));
    // In a user entry, index 1 is the zone and index 2 the name; markerRow compares indexes 0 and
    // 1.
    teamB_name_txt->setText(textOf(userB[std::size_t{2}]));
    teamB_server_txt->setText(shape::extreme::zoneName(userB[std::size_t{1}]));
    teamA_name_txt->setText(textOf(userA[std::size_t{2}]));
    teamA_server_txt->setText(shape::extreme::zoneName(userA[std::size_t{1}]));

    // A team that is not an array becomes null, and cards then adds nothing: the box stays empty.
    const Value teamB = C["orgin_team_b"].isArray() ? C["orgin_team_b"] : Value::null();
    const Value teamA = C["orgin_team_a"].isArray() ? C["orgin_team_a"] : Value::null();
    auto cards = [this](const Value& team, engine::display::Sprite& holder) {
        for (std::size_t i = 0; team.isArray() && i < team.length(); ++i) {
            const Value& entry = team[i];
            auto hero = std::make_shared<module::avatar::Avatar>(textOf(entry["aid"]), entry, false);
            // The hero is kept even though only its card is shown, because onREMOVED_FROM_STAGE
            // has to call allClear on it.
            _avatar_array.push_back(hero);
            auto card = hero->getAvatarRes(false, false, false);
            // A hero without a card leaves its slot empty. The x comes from the index, so the
            // third card stands at 210 whether or not the second exists.
            if (!card) continue;
            card->setX(static_cast<double>(i) * 105);
            card->setY(30);
            holder.addChild(card);
            _avatar_sprite_array.push_back(card);
        }
    };
    cards(teamB, *_teamB_sprite);
    cards(teamA, *_teamA_sprite);
    // The cards sit 25 inside the box, and their own y of 30 puts them 55 below its upper edge,
    // above the power row at 170.
    _teamB_sprite->setX(team_B_bg->x() + 25);
    _teamB_sprite->setY(team_B_bg->y() + 25);
    _teamA_sprite->setX(team_A_bg->x() + 25);
    _teamA_sprite->setY(team_A_bg->y() + 25);
    _mSpr->addChild(_teamB_sprite);
    _mSpr->addChild(_teamA_sprite);

    battleView_btn = GlobalFunction::createButton_5(GlobalLanguageStr::getStr(Value(90317), ""),
                                                    "UI_btn_normalFun_0000", true, false, 25);
    battleView_btn->setX(half - battleView_btn->width() / 2);
    battleView_btn->setY(team_A_bg->y() + team_A_bg->height() + 20);

    if (E.isArray()) {
        // Needs the power texts in place, since it returns the y of one of them; asked any earlier
        // it would give 0 and the marker would be left out.
        const int row = markerRow();
        if (row > 0) {
            extreme_txt = GlobalFunction::createTextField(220, 30, "", "", 20, 0x3300, true);
            extreme_txt->setHAlign("right");
            // The text is 220 wide and right-aligned, so it ends 30 inside the box's right edge
            // (250 - 220).
            extreme_txt->setX(team_A_bg->x() + team_A_bg->width() - 250);
            extreme_txt->setY(row);
            _mSpr->addChild(extreme_txt);
            extreme_txt->setText(GlobalLanguageStr::getLanguageStr(
                Value(90348), GlobalLanguageStr::Args{Value(utils::Tools::formateNum(platform::ToNumber(E[std::size_t{0}])))}));
        }
    }
    battleView_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelPVPEliteView::onTRIGGERED_btns));
    addChild(battleView_btn);

    const Value& subtime = C["subtime"];
    const Value& reload = GlobalData::s_mConfig_simple["reload_time"];
    // Both times must be dates for the comparison to count; if either is missing, the replay stays
    // enabled.
    if (subtime.isDate() && reload.isDate() && subtime.dateMs() < reload.dateMs()) battleView_btn->setEnabled(false);

    // Only a sign of 2 means team B won. Any other value, a missing one included, puts the marks
    // on team A's row.
    const bool bWon = platform::LooseEquals(C["sign"], Value(2));
    mWinSide = bWon ? "team_sign_2" : "team_sign_1";
    // The marks stand 20 below the winner's power text: 300 for team B, 560 for team A.
    mWinY = NumberRules::toInt32((bWon ? teamB_power_txt : teamA_power_txt)->y() + 20);
    // A picture that cannot be had gives null and its mark is skipped; the two marks do not depend
    // on each other.
    if (auto side = ui::map::EffectLayer::newImgIfAny(mWinSide, half - 30, static_cast<int>(mWinY))) {
        side->setScaleX(0.4);
        side->setScaleY(0.4);
        _mSpr->addChild(side);
    }
    if (auto win = ui::map::EffectLayer::newImgIfAny("team_sign_win", half + 35, static_cast<int>(mWinY) - 5)) {
        win->setScaleX(0.6);
        win->setScaleY(0.6);
        _mSpr->addChild(win);
    }
}

// Finds the player named by the reply among the two fighters and returns the y of that side's
// power text. Entries 1 and 2 of extreme are held against entries 0 and 1 of a user, and both must
// match, so an equal first entry from another zone does not count. Zero stands for no match, no
// extreme array, or texts not built yet.
int PanelPVPEliteView::markerRow() const {
    const Value& C = re["data"]["combat"];
    const Value& E = re["data"]["extreme"];
    if (!E.isArray()) return 0;
    const Value& a = C["users"]["user_a"];
    const Value& b = C["users"]["user_b"];
    auto is = [&E](const Value& u) {
        return u.isArray() && platform::LooseEquals(E[std::size_t{1}], u[std::size_t{0}]) &&
               platform::LooseEquals(E[std::size_t{2}], u[std::size_t{1}]);
    };
    // Team B is tried first and wins if both users match.
    if (is(b) && teamB_power_txt) return NumberRules::toInt32(teamB_power_txt->y());
    if (is(a) && teamA_power_txt) return NumberRules::toInt32(teamA_power_txt->y());
    return 0;
}

void PanelPVPEliteView::onTRIGGERED_btns(Event*) {
    if (!battleView_btn) return;
    // The button still delivers taps while disabled, so the state is checked here and the tap
    // answered with a message.
    if (!battleView_btn->enabled()) {
        GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(32009)), false, "A_1207_5");
        return;
    }
    const Value& C = re["data"]["combat"];
    if (auto game = GlobalData::s_mGameClassObject) game->closePopUp();
    // The record is wrapped under "data", which gives the replay the same outer shape as a whole
    // reply.
    reSend(C.isNullish() ? re : Value::newObject({{"data", C}}));
}

void PanelPVPEliteView::reSend(const Value& _re) { shape::extreme::replay(_re); }

// Takes the build apart from the inside out: button and texts, heroes, cards, the two card
// holders, and _mSpr after all that hung under it. The base class runs last, when the panel's own
// objects are gone.
void PanelPVPEliteView::onREMOVED_FROM_STAGE(Event* _event) {
    screen::removeAndDispose(battleView_btn, teamB_power_txt, teamA_power_txt, teamB_name_txt, teamA_name_txt,
                             teamB_server_txt, teamA_server_txt, extreme_txt);
    while (!_avatar_array.empty()) {
        // Heroes are cleared before the loop below removes their cards.
        if (_avatar_array.back()) _avatar_array.back()->allClear();
        _avatar_array.pop_back();
    }
    while (!_avatar_sprite_array.empty()) {
        if (_avatar_sprite_array.back()) _avatar_sprite_array.back()->removeFromParent(true);
        _avatar_sprite_array.pop_back();
    }
    screen::removeAndDispose(_teamB_sprite, _teamA_sprite);
    screen::forget(team_B_bg, team_A_bg, bet_title_A_bg, bet_title_B_bg);
    screen::removeAndDispose(_mSpr);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

// ---- Read by tests ----

namespace {
// Returns a reference to one of the two members without copying it. Any letter other than 'A'
// reads as team B.
const std::shared_ptr<engine::text::TextField>& pick(char team, const std::shared_ptr<engine::text::TextField>& a,
                                                     const std::shared_ptr<engine::text::TextField>& b) {
    return team == 'A' ? a : b;
}
}  // namespace

// Gives an empty string while the text does not exist; the name, zone and marker readers do the
// same, and powerY gives 0.
std::string PanelPVPEliteView::powerLine(char team) const {
    const auto& t = pick(team, teamA_power_txt, teamB_power_txt);
    return t ? t->text() : "";
}
std::string PanelPVPEliteView::nameLine(char team) const {
    const auto& t = pick(team, teamA_name_txt, teamB_name_txt);
    return t ? t->text() : "";
}
std::string PanelPVPEliteView::serverLine(char team) const {
    const auto& t = pick(team, teamA_server_txt, teamB_server_txt);
    return t ? t->text() : "";
}
std::string PanelPVPEliteView::markerText() const { return extreme_txt ? extreme_txt->text() : ""; }
double PanelPVPEliteView::powerY(char team) const {
    const auto& t = pick(team, teamA_power_txt, teamB_power_txt);
    return t ? t->y() : 0;
}
// The values are relative to the card holder, not to the screen: three cards read 0, 105, 210. A
// hero without a card has no entry.
std::vector<double> PanelPVPEliteView::cardXs(char team) const {
    std::vector<double> out;
    const auto& holder = team == 'A' ? _teamA_sprite : _teamB_sprite;
    if (!holder) return out;
    for (int i = 0; i < holder->numChildren(); ++i) out.push_back(holder->getChildAt(i)->x());
    return out;
}

}  // namespace com::pelvan::game::ui::panel
