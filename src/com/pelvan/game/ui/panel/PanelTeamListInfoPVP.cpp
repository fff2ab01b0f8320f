/*
 * Builds the pop-up that shows another player's team from GlobalData::s_pvp_rival: a strip of
 * members above one hero card, or a DN page in the card's place. The stage handler checks that the
 * team can be read before it draws the frame, and init then adds the strip and the card and
 * subscribes to the bus. From there two bus events drive the view: one binds another hero to the
 * existing card, the other switches between card and DN page. mType_curr holds the type last
 * shown, and leaving the stage ends the subscriptions and disposes of the parts.
 */
#include "com/pelvan/game/ui/panel/PanelTeamListInfoPVP.h"

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/animation/Juggler.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using element::ZAV_DetailAvatar;
using element::ZAV_TeamSet;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

constexpr const char* PLACE = "the other player's team";

std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }

// Maps a hero row's places to named stats: i = 0 reads place 3 into "hp" and i = 4 reads place 7
// into "phase". "morph" sits apart at place 11, so places 8 to 10 are not copied.
void copyStats(Value& hero, const Value& entry) {
    const char* keys[] = {"hp", "ap", "de_ph", "de_ma", "phase"};
    for (std::size_t i = 0; i < 5; ++i) hero.set(keys[i], entry[i + 3]);
    hero.set("morph", entry[std::size_t{11}]);
}

// A team is its places, each a hero row ([id, lv, slv, ...]) or empty; a place of another kind (a
// hero written as an object) makes the team unreadable: it is not shown as an empty team.
Value readableTeam(const Value* list) {
    // No list gives null, while an empty list passes the loop and comes back as a team without
    // members. Callers tell the two apart with isArray().
    if (!list) return Value::null();
    for (const Value& place : list->array()->items) {
        const bool empty = place.isNullish() || (place.isString() && place.asString().empty());
        if (!empty && !(place.isArray() && place.length() > 0 && place[std::size_t{0}].isString())) {
            platform::utils::trace("the other player's team: a place of it is no hero row; the team cannot be shown");
            return Value::null();
        }
    }
    return *list;
}

// Whether the other player's record names a team at all (one that may prove unreadable).
bool namesTeam(const Value& rival) {
    return rival.isObject() && (!rival["data"].isNullish() || !rival["data_base"].isNullish());
}

}  // namespace

PanelTeamListInfoPVP::PanelTeamListInfoPVP() = default;

PanelTeamListInfoPVP::~PanelTeamListInfoPVP() = default;

// "data" takes precedence whenever it is present and not null. If it then proves unreadable the
// result is null, with no fallback to "data_base".
Value PanelTeamListInfoPVP::rivalTeam(const Value& rival) {
    if (!rival.isObject()) return Value::null();
    const utils::ReplyFields fields(rival, PLACE);
    const Value* data = fields.value("data", utils::ReplyFields::Optional);
    if (data && !data->isNullish()) return readableTeam(fields.list("data"));
    return readableTeam(fields.list("data_base"));
}


// Turns a row into the keyed record the card takes. An entry that is no array, such as an empty
// first place, still yields a record with the four slot keys but without "id", "lv" or "slv".
Value PanelTeamListInfoPVP::heroObject(const Value& entry) {
    Value hero = Value::newObject();
    if (entry.isArray()) {
        hero.set("id", entry[std::size_t{0}]);
        hero.set("lv", entry[std::size_t{1}]);
        hero.set("slv", entry[std::size_t{2}]);
        if (entry.length() > 6) copyStats(hero, entry);
    }
    hero.set("indexID_s", 0);
    hero.set("index_fight", 1);
    hero.set("type", ZAV_TeamSet::SHOW_TYPE_DYNAMIC);
    hero.set("index", 0);
    return hero;
}

void PanelTeamListInfoPVP::initializeHandler(Event*) {
    _width = 600;
    _height = static_cast<std::int32_t>(GlobalData::s_center_height_curr) + 50;
    // Unhooked so that a later return to the stage does not build the view a second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    const Value& rival = GlobalData::s_pvp_rival;
    const Value team = rivalTeam(rival);
    // Only a record that names a team and fails to yield one ends here. With no rival, or one with
    // neither team field, the frame is still drawn, but init is skipped.
    if (!team.isArray() && namesTeam(rival)) {
        // The server's team cannot be read: told, and the view goes at once rather than leave an
        // empty frame behind the notice (closed on the next frame, once it holds its handle).
        GlobalFunction::popError(global::text(99010));
        if (auto* juggler = global::gameJuggler())
            juggler->delayCall(engine::utils::Callback(std::function<void()>(
                                   subscriptions().guard([this] { onCLOSE_PANEL_SELF(nullptr); }))),
                               0);
        return;
    }
    std::string title = global::text(20291);
    if (rival.isObject() && team.isArray()) {
        // The converted team is kept for the DN page; the strip is given the raw rival record
        // instead.
        mOtherData = GlobalFunction::setOtherCfgAvatarsObj(team);
        if (!rival["name"].isNullish()) title = rival["name"].toString();
    } else {
        mOtherData = Value::null();
    }
    setPopPanelBg(title, _height, 640, true);
    if (team.isArray()) init();
}

void PanelTeamListInfoPVP::init() {
    const Value team = rivalTeam(GlobalData::s_pvp_rival);
    _teamSet = std::make_shared<ZAV_TeamSet>(45, 5, ZAV_TeamSet::SHOW_TYPE_DYNAMIC, GlobalData::s_pvp_rival, true);
    _teamSet->setX(30);
    _teamSet->setY(80);
    addChild(_teamSet);
    _teamSet->clearEdit();
    _teamSet->clearBottom();
    _teamSet->size(585, 0, 45, 5);

    const Value first = heroObject(team.isArray() ? team[std::size_t{0}] : Value::null());
    GlobalData::s_tempTeamSelect_Other = first;
    // The card gets the height left below the strip: with _height 950 and the strip at y 80, h is
    // 950 - 80 - 110 = 760.
    const int h = _height - static_cast<int>(_teamSet->y()) - 110;
    _detailAvatar = std::make_shared<ZAV_DetailAvatar>(first, 600, h, Value(ZAV_TeamSet::SHOW_TYPE_DYNAMIC), false, true);
    _detailAvatar->setX(_teamSet->x() - 15);
    _detailAvatar->setY(_teamSet->y() + 90);
    addChild(_detailAvatar);

    if (const auto& bus = GlobalData::s_mEventDispatcher) {
        subscriptions().listen(bus, "change_team_member_other",
                               listen(this, &PanelTeamListInfoPVP::CHANGE_TEAM_MEMBER_OTHER));
        subscriptions().listen(bus, "update_team_dn_change", listen(this, &PanelTeamListInfoPVP::onUPDATE_TEAM_DN_CHANGE));
    }
    setUIs(ZAV_TeamSet::SHOW_TYPE_TEAM);
}

// Records the type even when it matches neither branch. The card is only hidden behind the DN
// page, so it keeps its hero, but the DN page is made anew on each call; run delUIs first or the
// previous page stays on the stage.
void PanelTeamListInfoPVP::setUIs(const std::string& _type) {
    mType_curr = _type;
    if (_type == ZAV_TeamSet::SHOW_TYPE_DYNAMIC) {
        if (_detailAvatar) _detailAvatar->setVisible(true);
    } else if (_type == ZAV_TeamSet::SHOW_TYPE_DN) {
        if (_detailAvatar) _detailAvatar->setVisible(false);
        mPanelCenterDNTeam = std::make_shared<screen::PanelCenterDNTeam>(mOtherData, true);
        mPanelCenterDNTeam->setScaleX(0.92);
        mPanelCenterDNTeam->setScaleY(0.92);
        mPanelCenterDNTeam->setX(30);
        mPanelCenterDNTeam->setY(180);
        addChild(mPanelCenterDNTeam);
    }
}

void PanelTeamListInfoPVP::delUIs() {
    if (!mPanelCenterDNTeam) return;
    utils::EngineTools::removeChildrenClear(mPanelCenterDNTeam.get(), true, true);
    screen::removeAndDispose(mPanelCenterDNTeam);
}

void PanelTeamListInfoPVP::onUPDATE_TEAM_DN_CHANGE(Event*, const Value& data) {
    const std::string type = textOf(data["type"]);
    // A repeated type is dropped here, which spares rebuilding a DN page that is already showing.
    if (type == mType_curr) return;
    delUIs();
    setUIs(type);
}

// Copies the incoming entry into a fresh record, so the sender's value is not altered, and rebinds
// the one card rather than building another.
void PanelTeamListInfoPVP::CHANGE_TEAM_MEMBER_OTHER(Event*, const Value& data) {
    if (!_detailAvatar || (!data.isObject() && !data.isArray())) return;
    Value hero = Value::newObject();
    for (const char* key : {"id", "index", "index_fight", "indexID_s", "lv", "position", "slv", "type"})
        hero.set(key, data[key]);
    // The strip's entry names the stats of a full hero entry; an element list gives them by place.
    if (data.isArray()) {
        if (data.length() > 6) copyStats(hero, data);
    } else {
        for (const char* key : {"hp", "ap", "de_ph", "de_ma", "phase", "morph"})
            if (!data[key].isUndefined()) hero.set(key, data[key]);
    }
    _detailAvatar->bind(hero, false);
}

void PanelTeamListInfoPVP::onREMOVED_FROM_STAGE(Event* _event) {
    // Subscriptions go first, so no bus event can reach the strip, card or DN page while they are
    // being taken apart; the base class handler runs last.
    subscriptions().clear();
    delUIs();
    if (_teamSet) utils::EngineTools::removeChildrenClear(_teamSet.get(), true, true);
    if (_detailAvatar) _detailAvatar->clear();
    screen::removeAndDispose(_teamSet, _detailAvatar);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
