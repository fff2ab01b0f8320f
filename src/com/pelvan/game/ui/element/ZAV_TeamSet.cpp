/*
 * Shows a team as a horizontal list of tiles with leadership and power figures below, for the
 * player's own team or for one passed in as data. initializeHandler builds the fixed parts,
 * subscribes to the event bus and then runs setList and addList, the pair that every rebuild
 * repeats. addList turns team data into row records and publishes the current team and its figures
 * in GlobalData, where showPower and other code read them. A separate part, driven by the time
 * manager's ticks, makes a random occupied slot speak in a bubble once show_TextPop and addTick
 * have been called.
 */
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/manager/TimeManager.h"
#include "com/pelvan/game/ui/element/ItemTeam.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/HorizontalLayout.h"
#include "platform/Boxed.h"
#include "platform/geom/Point.h"
#include "platform/utils/Random.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// Does nothing while the game object or its top layer does not exist.
void showTopLayer(bool visible) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUITop) game->mLayoutUITop->setVisible(visible);
}

// A slot holds a hero unless it is null, undefined or an empty string.
bool filled(const Value& slot) { return !slot.isNullish() && !(slot.isString() && slot.asString().empty()); }

}  // namespace

// Only stores the arguments; the display objects are made in initializeHandler.
ZAV_TeamSet::ZAV_TeamSet(std::int32_t listX, std::int32_t listY, const std::string& _showType, const Value& data,
                         bool showSelect)
    : _listX(listX), _listY(listY), mShowType(_showType), _data(data), _showSelect(showSelect) {}

ZAV_TeamSet::~ZAV_TeamSet() = default;

void ZAV_TeamSet::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    _bg1 = GlobalFunction::createImage("UI_bg_0_0000");
    _bg1->setBlendMode(engine::display::BlendMode::NONE);
    _bg1->setTouchable(false);
    addChild(_bg1);

    _ui_Edit = std::make_shared<engine::display::Sprite>();
    addChild(_ui_Edit);
    _leftImg = GlobalFunction::createImage("UI_tag_right_0_0000");
    // A negative scale draws the picture to the left of its x, so x is set to its width to bring
    // it back: a tag 60 wide then covers 0 to 60.
    _leftImg->setScaleX(-1);
    _ui_Edit->addChild(_leftImg);
    _leftImg->setX(_leftImg->width());
    _leftImg->setY(55);
    _leftImg->setTouchable(false);
    _rightImg = GlobalFunction::createImage("UI_tag_right_0_0000");
    _ui_Edit->addChild(_rightImg);
    _rightImg->setX(GlobalData::s_mStageWidth - 100);
    _rightImg->setY(55);
    _rightImg->setTouchable(false);

    _ui_Bottom = std::make_shared<engine::display::Sprite>();
    // The bar and its labels only show figures, so touches are not meant to stop at them.
    _ui_Bottom->setTouchable(false);
    addChild(_ui_Bottom);
    _bg2 = GlobalFunction::createImage("UI_bar_info_base_0000");
    // Overlaps the lower edge of the background by 10 units.
    _bg2->setY(_bg1->y() + _bg1->height() - 10);
    _bg2->setTouchable(false);
    _ui_Bottom->addChild(_bg2);

    _editImg = std::make_shared<ZAV_Button>("", "UI_btn_changeTeam0000", false, true);
    // Beside the right tag.
    _editImg->setX(_rightImg->x() + _rightImg->width() + 5);
    _editImg->setY((_bg1->height() - _editImg->height()) / 2);
    _ui_Edit->addChild(_editImg);
    _editImg->addEventListener(Event::TRIGGERED, listen(this, &ZAV_TeamSet::edit_Triggered));

    // Gives the four labels the same shadow and puts them in _ui_Bottom, so clearBottom removes
    // them together with the bar.
    const auto label = [this](const std::string& words, int w, int h, int size, std::uint32_t colour,
                              const std::string& align) {
        auto field = std::make_shared<ZAV_TextField>(words, w, h, false);
        field->style("", size, colour, align);
        field->shadowFilter(0x171717);
        field->setTouchable(false);
        _ui_Bottom->addChild(field);
        return field;
    };
    _txt_NumTitle = label(global::text(20474), 120, 30, 20, 0xFFFFFF, "right");
    _txt_NumTitle->setX(_bg2->x() + 50);
    _txt_NumTitle->setY(_bg2->y() + 6);
    _txt_Num = label("", 155, 35, 20, 0xFFCC00, "left");
    _txt_Num->setX(_txt_NumTitle->x() + _txt_NumTitle->width());
    _txt_Num->setY(_bg2->y() + 4);
    _txt_PowerTitle = label(global::text(20475), 120, 30, 20, 0xFFFFFF, "right");
    // Truncating keeps the label on a whole unit when the bar's width is odd: with x 0 and width
    // 641, 330.5 becomes 330 and the label lands at 305.
    _txt_PowerTitle->setX(std::trunc(_bg2->x() + _bg2->width() * 0.5 + 10) - 25);
    _txt_PowerTitle->setY(_bg2->y() + 5);
    _txt_Power = label("", 155, 35, 20, 0xFFCC00, "left");
    _txt_Power->setX(_txt_PowerTitle->x() + _txt_PowerTitle->width());
    _txt_Power->setY(_txt_Num->y());

    const auto& bus = GlobalData::s_mEventDispatcher;
    // A change of members replaces the list and its rows, while a change of power alone only needs
    // showPower.
    const auto rebuild = [this](Event*) {
        setList();
        addList();
    };
    // Remembered for onREMOVED_FROM_STAGE, which shows the top layer again only for the kinds that
    // set its visibility here.
    _ownsTopLayer = mShowType == SHOW_TYPE_MAIN || mShowType == SHOW_TYPE_TEAM || mShowType == SHOW_TYPE_DN;
    if (mShowType == SHOW_TYPE_MAIN) {
        showTopLayer(true);
        // addList uses this as the index into the player's teams, so the panel opens on the first
        // team.
        GlobalData::s_tempTeamID = 0;
        GlobalFunction::formateTeamToObj();
        if (bus) subscriptions().listen(bus, "change_team_member", listen(rebuild));
    } else if (mShowType == SHOW_TYPE_TEAM || mShowType == SHOW_TYPE_DN) {
        showTopLayer(false);
        GlobalData::s_tempTeamID = 0;
        GlobalFunction::formateTeamToObj();
        if (bus) {
            subscriptions().listen(bus, "change_team_member", listen(rebuild));
            subscriptions().listen(bus, "update_team_power", listen([this](Event*) { showPower(); }));
        }
    } else if (mShowType == SHOW_TYPE_DYNAMIC) {
        GlobalData::s_tempTeamID_Other = 0;
        GlobalFunction::formateTeamToObj();
        if (bus) subscriptions().listen(bus, "change_team_member_other", listen([](Event*) {}));
    }
    if (bus)
        subscriptions().listen(bus, "update_team_item_selected",
                               listen(this, &ZAV_TeamSet::onUPDATE_TEAM_ITEM_SELECTED));
    // Must be set before addList, which picks the starting tile on its first run and clears the
    // flag.
    isFirst = true;
    setList();
    addList();
    if (mList) mList->setIsSelectable(true);
    // Comes after addList because, for the player's own teams, that call stores the shown team in
    // s_tempTeam.
    GlobalData::s_tempTeamPowerTemp = GlobalFunction::getTeamPower(GlobalData::s_tempTeam);
}

void ZAV_TeamSet::update() {
    setList();
    addList();
}

// Replaces the list object and leaves it with an empty provider. The rows come from addList, so
// callers run the two in this order.
void ZAV_TeamSet::setList() {
    delList();
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::HorizontalLayout>();
    layout->setHorizontalAlign(lattice::layout::HorizontalLayout::HORIZONTAL_ALIGN_LEFT);
    layout->setVerticalAlign(lattice::layout::HorizontalLayout::VERTICAL_ALIGN_TOP);
    layout->setManageVisibility(true);
    layout->setUseVirtualLayout(true);
    layout->setHasVariableItemDimensions(true);
    layout->setPaddingTop(15);
    mList = std::make_shared<lattice::controls::List>();
    mList->setIsSelectable(false);
    mList->setWidth(GlobalData::s_mStageWidth - 100);
    mList->setHeight(150);
    mList->setLayout(layout);
    addChild(mList);
    mList->setX(_listX);
    // Moving the list up by 15 cancels its top padding: with _listY 60 the list starts at 45 and
    // its tiles at 60, which leaves room above the tiles inside the list.
    mList->setY(_listY - 15);
    mList->setSnapScrollPositionsToPixels(true);
    mList->setDataProvider(std::make_shared<lattice::data::ListCollection>(Value::newArray()));
}

void ZAV_TeamSet::delList() { screen::disposeList(mList); }

// Returns five records whatever the length of the team, so empty slots keep their tiles.
// index_fight is a running count of non-null slots: ids 7, null, 9, null, null give 1, 1, 2, 2, 2.
Value ZAV_TeamSet::teamEntries(const Value& _team, const std::string& _showType) {
    const Value& heroes = GlobalData::s_userData()["avatars"];
    Value entries = Value::newArray();
    std::int32_t count = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const Value& slot = _team[i];
        const Value& hero = filled(slot) ? heroes[slot.toString()] : Value::null();
        Value entry = hero.isObject() ? screen::viewEntry(hero) : Value::newObject();
        if (!slot.isNullish()) ++count;
        // The slot's own values are written after the hero's data, so they win over hero fields of
        // the same name.
        entry.set("indexID_s", static_cast<std::int32_t>(i));
        entry.set("index_fight", count);
        // A slot past the end of a short team is stored as null, like an empty one.
        entry.set("id", slot.isUndefined() ? Value::null() : slot);
        // SHOW_TYPE_DN is kept for the record made by dnEntry, so hero tiles in that view carry
        // the team type instead.
        entry.set("type", _showType == SHOW_TYPE_DN ? SHOW_TYPE_TEAM : _showType);
        entry.set("index", static_cast<std::int32_t>(i));
        entries.push(entry);
    }
    return entries;
}

// The extra tile after the five heroes, which is why its index is 5.
Value ZAV_TeamSet::dnEntry() {
    return Value::newObject({{"indexID_s", 5}, {"index", 5}, {"id", Value::null()}, {"type", SHOW_TYPE_DN}});
}

// Builds the same row layout from another team's data, preferring "data" over "data_base". Heroes
// come as arrays read by position, and the extra tile is appended last.
Value ZAV_TeamSet::dynamicEntries(const Value& _other) {
    const Value& arr = _other["data"].isNullish() ? _other["data_base"] : _other["data"];
    Value entries = Value::newArray();
    std::int32_t count = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        // Data that is not an array gives five empty tiles rather than none.
        const Value& slot = arr.isArray() ? arr[i] : Value::null();
        Value entry = Value::newObject({{"id", ""}});
        if (slot.isArray()) {
            // An object (the tiles draw objects) with the entry's named fields; a full entry also
            // brings its stats (a robot's carries only id, level and star level).
            entry.set("id", slot[std::size_t{0}]);
            entry.set("lv", slot[std::size_t{1}]);
            entry.set("slv", slot[std::size_t{2}]);
            entry.set("entry", slot);   // the hero card builder's input
            if (slot.length() > 6) {
                const char* stats[] = {"hp", "ap", "de_ph", "de_ma", "phase"};
                // The five stats start at position 3, so "hp" is read from 3, "ap" from 4 and
                // "phase" from 7.
                for (std::size_t k = 0; k < 5; ++k) entry.set(stats[k], slot[k + 3]);
                entry.set("morph", slot[std::size_t{11}]);
            }
        }
        if (!slot.isNullish()) ++count;
        entry.set("indexID_s", static_cast<std::int32_t>(i));
        entry.set("index_fight", count);
        entry.set("type", SHOW_TYPE_DYNAMIC);
        entry.set("index", static_cast<std::int32_t>(i));
        entries.push(entry);
    }
    Value dnData = Value::null();
    if (arr.isArray() && arr.length() > 0) {
        // The extra tile's data may follow the heroes as a last element that is not an array. When
        // the last element is itself a hero's array, the tile gets null.
        const Value& last = arr[arr.length() - 1];
        if (!last.isArray() && !last.isNullish()) dnData = last;
    }
    Value dn = dnEntry();
    dn.set("data_base", dnData);
    entries.push(dn);
    return entries;
}

// Needs the list made by setList. It fills in the records, refreshes the figures and then restores
// the selection, which can only be done once the rows exist.
void ZAV_TeamSet::addList() {
    if (!mList) return;
    Value records = Value::newArray();
    Value team = Value::newArray();
    if (mShowType == SHOW_TYPE_MAIN || mShowType == SHOW_TYPE_TEAM || mShowType == SHOW_TYPE_DN) {
        const Value& teams = GlobalData::s_userData()["team"];
        // A negative team id falls back to team 0, as it does in checkAvatar.
        const Value& own = teams[static_cast<std::size_t>(std::max(0, GlobalData::s_tempTeamID))];
        // A missing team stays an empty array, which teamEntries turns into five empty tiles.
        if (own.isArray()) team = own;
        // showPower works from this global rather than from an argument, so it has to be set
        // before the call below.
        GlobalData::s_tempTeam = team;
        records = teamEntries(team, mShowType);
        if (mShowType != SHOW_TYPE_MAIN) {
            records.push(dnEntry());
            mList->setWidth(496);
        }
    } else if (mShowType == SHOW_TYPE_DYNAMIC) {
        records = dynamicEntries(_data);
        mList->setWidth(630);
        mList->setX(-15);
    }
    setListTimer(mList, records, ItemTeam::rowType(), false, -1);
    GlobalData::s_tempTeamSelectLS = GlobalFunction::getTeamLeaderShip(team);
    GlobalData::s_tempUserLS = GlobalFunction::getLeaderShip(Value::null());
    if (_txt_Num) _txt_Num->setText(global::text(20005, GlobalData::s_tempTeamSelectLS, GlobalData::s_tempUserLS));
    showPower();
    if (isFirst) {
        isFirst = false;
        if (mShowType == SHOW_TYPE_TEAM || mShowType == SHOW_TYPE_DN) {
            const Value& select = GlobalData::s_tempTeamSelect;
            // With no earlier selection the extra tile at index 5 is chosen; otherwise the tile
            // selected before is chosen again.
            s_mCurrIndex = select.isNullish() ? 5 : platform::ToInt32(platform::ToNumber(select["index"]));
        } else if (mShowType == SHOW_TYPE_DYNAMIC) {
            s_mCurrIndex = 0;
        }
    }
    mList->scrollToDisplayIndex(s_mCurrIndex, 0);
    mList->setSelectedIndex(s_mCurrIndex);
}

// Also runs alone on "update_team_power", so it recomputes from s_tempTeam without touching the
// list.
void ZAV_TeamSet::showPower() {
    GlobalData::s_tempTeamPower = platform::ToInt32(GlobalFunction::getTeamPower(GlobalData::s_tempTeam));
    if (_txt_Power) _txt_Power->setText(utils::Tools::formateNum(GlobalData::s_tempTeamPower));
    // Flattening follows the text change so that the flattened picture contains the new number.
    if (_ui_Bottom) _ui_Bottom->flatten();
    if (_ui_Edit) _ui_Edit->flatten();
}

void ZAV_TeamSet::visibleTxt(bool _b) {
    // Each field is tested because the labels exist only between initializeHandler and
    // clearBottom.
    for (const auto& field : {_txt_PowerTitle, _txt_Power, _txt_NumTitle, _txt_Num})
        if (field) field->setVisible(_b);
}

// Empties the container but keeps the sprite itself, so a later showPower still has something to
// flatten.
void ZAV_TeamSet::clearBottom() {
    if (_ui_Bottom) _ui_Bottom->removeChildren(0, -1, true);
    screen::forget(_bg2, _txt_NumTitle, _txt_Num, _txt_PowerTitle, _txt_Power);
}

void ZAV_TeamSet::clearEdit() {
    if (_ui_Edit) _ui_Edit->removeChildren(0, -1, true);
    screen::forget(_leftImg, _rightImg, _editImg);
}

// Widens the two backgrounds at once, while the list position is only stored and takes effect when
// setList next builds a list. The height is ignored.
void ZAV_TeamSet::size(double w, double, std::int32_t listX, std::int32_t listY) {
    if (_bg1) _bg1->setWidth(w);
    if (_bg2) _bg2->setWidth(w);
    _listX = listX;
    _listY = listY;
}

void ZAV_TeamSet::onUPDATE_TEAM_ITEM_SELECTED(Event*, const Value& data) {
    if (mList) mList->setSelectedIndex(platform::ToInt32(platform::ToNumber(data["index"])));
}

void ZAV_TeamSet::edit_Triggered(Event*) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel("panel_editteam", false, true, Value::null(), false);
}

void ZAV_TeamSet::onREMOVED_FROM_STAGE(Event* _event) {
    // The team views hid the top layer on opening, so it is brought back when they leave the
    // stage.
    if (_ownsTopLayer) showTopLayer(true);
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

// ---- Speech bubble ----

void ZAV_TeamSet::show_TextPop() {
    const Value& cfg = GlobalData::s_mConfig_simple["radio"];
    // Number of idle ticks between two bubbles, as counted by time_Tick.
    _timerDelay = platform::ToInt32(platform::ToNumber(cfg[std::size_t{4}]));
    _closePop = platform::ToInt32(platform::ToNumber(cfg[std::size_t{5}]));
    _rollText = GlobalFunction::ROLL_LIST;
    // The bubble is created once and reused by later calls. Until it exists time_Tick returns at
    // once.
    if (!_textPop) _textPop = std::make_shared<ZAV_TextPop>(305, 105, ZAV_TextPop::TEXTPOP_TOP);
}

void ZAV_TeamSet::addTick() {
    // A second subscription would count every tick twice and halve the pause.
    if (_tick.active()) return;
    _tick = manager::TimeManager::instance().subscribe(TICK_NAME, [this](int value) { time_Tick(value); });
}

void ZAV_TeamSet::removeTick() { _tick.cancel(); }

// Counts ticks only while no bubble is playing, so the pause starts when the last one ends. With a
// delay of 5, five idle ticks raise _time to 5 and the sixth shows the next text.
void ZAV_TeamSet::time_Tick(int) {
    if (!_rollText.isArray() || !_textPop) return;
    if (_time >= _timerDelay) {
        // Reset before the checks below, so a team without heroes waits a full delay before the
        // next try.
        _time = 0;
        // Wraps to the first text after the last one, and also covers a list that is now shorter
        // than the index.
        if (_textIndex >= static_cast<std::int32_t>(_rollText.length())) _textIndex = 0;
        const Value pick = randomAvatar();
        if (pick.isNullish() || _rollText.length() == 0) return;
        const auto* point = pick["point"].refAs<platform::Boxed<platform::geom::Point>>().get();
        if (point) {
            _textPop->setX(point->value.x);
            _textPop->setY(point->value.y);
        }
        _textPop->show(_rollText[static_cast<std::size_t>(_textIndex)].toString(), 1, _closePop,
                       pick["index"].toInt32() == 4 ? 200 : 0);
        ++_textIndex;
    } else if (!_textPop->isPlaying()) {
        ++_time;
    }
}

// Picks evenly among the occupied slots and returns the slot with the bubble's position, or null
// for an empty team.
Value ZAV_TeamSet::randomAvatar() {
    std::vector<std::int32_t> occupied;
    for (std::int32_t i = 0; i < 5; ++i)
        if (checkAvatar(i)) occupied.push_back(i);
    if (occupied.empty()) return Value::null();
    const auto draw = static_cast<std::size_t>(std::floor(platform::utils::randomNumber() * occupied.size()));
    // With slots 0, 2 and 3 occupied, a draw of 0.5 gives floor(1.5) = 1 and so slot 2. The cap
    // keeps the index in range even if the draw were exactly 1.
    const std::int32_t index = occupied[std::min(draw, occupied.size() - 1)];
    // Slots are 100 units apart, so slot 2 over a bar at x 0 gives 220.
    const double x = (_bg2 ? _bg2->x() : 0) + 20 + index * 100;
    const double y = _bg2 ? _bg2->y() + _bg2->height() - 25 : 0;
    return Value::newObject({{"point", Value(std::make_shared<platform::Boxed<platform::geom::Point>>(platform::geom::Point(x, y)))},
                             {"index", index}});
}

bool ZAV_TeamSet::checkAvatar(std::int32_t value) const {
    // Reads the player's stored team afresh on each call, so a hero added or removed counts from
    // the next bubble on.
    const Value& team = GlobalData::s_userData()["team"][static_cast<std::size_t>(std::max(0, GlobalData::s_tempTeamID))];
    return filled(team[static_cast<std::size_t>(value)]);
}

void ZAV_TeamSet::dispose() {
    // The tick callback holds a raw pointer to this panel, so it is cancelled before anything it
    // uses is taken down.
    removeTick();
    delList();
    PanelBase::dispose();
}

}  // namespace com::pelvan::game::ui::element
