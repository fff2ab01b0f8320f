/*
 * Creates the power text once, when the panel reaches the stage, and then runs update, which goes
 * through setList. setList empties the old tiles, remakes the skill lines, lets PanelTeamSet build
 * the row and sends the drag event last. The shared state is in GlobalData: the team, its id and
 * the assisting record are read from it, and showPower writes s_tempTeamPower back. The skill
 * lines take their height from the power text, so that text has to exist before them.
 */
#include "com/pelvan/game/ui/panel/PanelPVEembattleTeam.h"

#include <cmath>

#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/ItemTeamEmbattle.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// The assisting record of a story fight with an assisting player, else null.
Value helpRecord() {
    if (!GlobalData::s_isPVE() || GlobalData::s_isNoFriendToPVE) return Value::null();
    return GlobalData::s_tempHelpAvatar;
}

// The name of the hero's leader skill, or "" when it has none.
std::string leaderSkillName(const module::avatar::Avatar& hero) {
    if (!hero.skill1) return std::string();
    const auto data = hero.skill1->skillSetData();
    return data ? data->name : std::string();
}

}  // namespace

PanelPVEembattleTeam::PanelPVEembattleTeam() = default;

PanelPVEembattleTeam::~PanelPVEembattleTeam() = default;

void PanelPVEembattleTeam::initializeHandler(Event*) {
    // Dropped first, so that reaching the stage again does not create the texts a second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(static_cast<PanelBase*>(this), &PanelBase::initializeHandler));
    mBox_ui = std::make_shared<engine::display::Sprite>();
    mBox_ui->setTouchable(false);
    addChild(mBox_ui);
    // Measured below: its lower edge places the power text, and setSkillInfo takes its x and width
    // to place the helper line.
    mImg_title = GlobalFunction::createImage("UI_bg_0_0000");
    mImg_title->setTouchable(false);
    mImg_title->setX(0);
    const double stageWidth = GlobalData::s_mStageWidth;
    const int half = static_cast<int>(std::trunc(stageWidth / 2));
    mTxt_power = std::make_shared<element::ZAV_TextField>("", half, 35, true);
    mTxt_power->setFontSize(20);
    mTxt_power->setFontColor(0xFFFFFF);
    mTxt_power->setHAlign("center");
    mTxt_power->setTouchable(false);
    // Centres a field half as wide as the stage: on a stage 640 wide the field is 320 wide and
    // starts at 160.
    mTxt_power->setX(std::trunc((stageWidth - stageWidth / 2) / 2));
    mTxt_power->setY(std::trunc(mImg_title->y() + mImg_title->height() - 10));
    mBox_ui->addChild(mTxt_power);
    update();
}

void PanelPVEembattleTeam::update() { setList(0, 0); }

void PanelPVEembattleTeam::setList(std::int32_t, std::int32_t) {
    // Runs before the exploration test, so tiles of an earlier row are dropped in that mode too.
    element::ItemTeamEmbattle::clearTiles();
    if (!GlobalData::s_isExploration()) {
        setSkillInfo();
        PanelTeamSet::setList(35, 0);
    }
    if (const auto& bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith(events::MainEvent::UPDATE_PVE_DRAG);
}

void PanelPVEembattleTeam::setListCollection(const Value& _dataArr) {
    setListTimer(mList, _dataArr, element::ItemTeamEmbattle::rowType(), false, -1);
}

void PanelPVEembattleTeam::showPower() {
    if (!mTxt_power) return;
    const Value help = helpRecord();
    const int shown = GlobalFunction::getTeamPower(GlobalData::s_tempTeam, help);
    // Two powers are worked out: the text shows the team together with the assisting hero, while
    // s_tempTeamPower keeps the team alone. Storing the shown number instead would count the
    // helper in the team's own power.
    GlobalData::s_tempTeamPower = GlobalFunction::getTeamPower(GlobalData::s_tempTeam, Value::null());
    mTxt_power->setText(global::text(90279) + utils::Tools::formateNum(shown));
}

void PanelPVEembattleTeam::setSkillInfo() {
    // Both lines are made anew below; without this the old texts would stay on the panel under the
    // new ones.
    screen::removeAndDispose(mTxt_leader, mTxt_helper);
    // A negative team id falls back to team 0, since the cast to an unsigned index would turn -1
    // into a huge number.
    const Value& leaderTeam = GlobalData::s_userData()["team"][static_cast<std::size_t>(std::max(GlobalData::s_tempTeamID, 0))];
    const Value& first = leaderTeam.isArray() ? leaderTeam[0] : Value::undefined();
    std::string text = global::text(20139);
    if (!first.isNullish() && !first.toString().empty()) {
        // A temporary hero, made to look up the skill. The name is returned as a string of its
        // own, so it outlives clearData.
        module::avatar::Avatar leader(first.toString(), Value::null(), false);
        const std::string name = leaderSkillName(leader);
        if (!name.empty()) text = name;
        leader.clearData();
    }
    const double y = mTxt_power ? mTxt_power->y() : 0;
    mTxt_leader = global::GlobalTextStyle::getTextField(text, 20, 0xFFFFFF, "left", 125, 29);
    mTxt_leader->setX(41);
    mTxt_leader->setY(y);
    addChild(mTxt_leader);

    const Value help = helpRecord();
    // The old helper line is already gone here, so outside a story fight, or when fighting alone,
    // the leader's line stands by itself.
    if (!GlobalData::s_isPVE() || GlobalData::s_isNoFriendToPVE) return;
    // Three outcomes: a friend's hero with a leader skill gives its name in green, a friend's hero
    // without one gives text 20139 in red, and anything else keeps text 20037 in red.
    std::string helpText = global::text(20037);
    std::uint32_t colour = 0xB82A23;
    if (help.isObject() && help["isF"].toBoolean() && help["avatar"].isObject()) {
        const Value& record = help["avatar"];
        module::avatar::Avatar hero(record["aid"].toString(), record, false);
        const std::string name = leaderSkillName(hero);
        helpText = name.empty() ? global::text(20139) : name;
        if (!name.empty()) colour = 0x62CD62;
        hero.clearData();
    }
    const double titleX = mImg_title ? mImg_title->x() : 0;
    const double titleW = mImg_title ? mImg_title->width() : 0;
    mTxt_helper = global::GlobalTextStyle::getTextField(helpText, 20, colour, "center", 125, 35);
    // Right-aligned to the title with a margin of 23: a title at 0 and 640 wide puts the 125-wide
    // field at 492.
    mTxt_helper->setX(std::trunc(titleX + titleW - 125 - 23));
    mTxt_helper->setY(mTxt_leader->y());
    addChild(mTxt_helper);
}

void PanelPVEembattleTeam::clear() {
    screen::removeAndDispose(mTxt_leader, mTxt_helper);
    PanelBase::clear();
}

}  // namespace com::pelvan::game::ui::panel
