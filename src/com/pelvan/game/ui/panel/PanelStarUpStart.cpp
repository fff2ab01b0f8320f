/*
 * Shows a hero before and after one growth step, chooses the heroes used up by it and sends the
 * request. The hero comes from GlobalData::s_tempAvatarStarUp, and its phase type decides between
 * a phase up, which keeps the id, and a star up, which moves the hero to a new id. Each update
 * redraws both sides and sets three conditions: mOK_a for the materials, mOK_b for the level and
 * mOK_c for the team's leadership. The button checks them, asks for confirmation where needed and
 * sends; the reply is written into the user data first, then the panel closes and hands the new
 * hero to the overlay.
 */
#include "com/pelvan/game/ui/panel/PanelStarUpStart.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/ItemAvatarAward.h"
#include "com/pelvan/game/ui/element/ItemStarUpElement.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

// Keeps what stands before the first '|': "12_3|77" gives "12_3". An id without a bar is returned
// whole, because substr then gets npos as its length.
std::string templateOf(const std::string& id) { return id.substr(0, id.find('|')); }

// Splits at each '_' and keeps empty pieces: "12_3" gives "12" and "3", "12_" gives "12" and "",
// and an empty string gives one empty piece. The result therefore has at least one element.
std::vector<std::string> parts(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = s.find('_', start);
        out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// A missing id becomes an empty string, not the text form of null.
std::string heroIdOf(const Value& record) { return record["id"].isNullish() ? std::string() : record["id"].toString(); }

// A hero made only to be read: its card and skills go when it does.
struct Reading {
    std::shared_ptr<module::avatar::Avatar> hero;
    explicit Reading(std::shared_ptr<module::avatar::Avatar> h) : hero(std::move(h)) {}
    // Runs at the end of the scope, so whatever is needed from the hero must be read out before
    // then. The card is released before the hero's data is cleared.
    ~Reading() {
        if (!hero) return;
        element::HeroCardHooks::release(*hero);
        hero->clearData();
    }
    module::avatar::Avatar* operator->() const { return hero.get(); }
};

// A copy of the hero record to change: its own fields without the list row's refresh ("fun"),
// which is no data.
Value recordCopy(const Value& rec) {
    Value copy = screen::viewEntry(rec);
    if (copy.has("fun")) copy.remove("fun");
    return copy;
}

// Returned as a temporary that becomes the caller's object directly. A real copy of a Reading
// would share the hero, and both destructors would release it.
Reading baseHero() {
    const Value& rec = GlobalData::s_tempAvatarStarUp;
    return Reading(std::make_shared<module::avatar::Avatar>(heroIdOf(rec), rec));
}

// The field is wrapped in a sprite so that callers place the holder, and it is not touchable, so a
// stat line takes no touches.
std::shared_ptr<engine::display::Sprite> htmlLine(const std::string& html) {
    auto field = std::make_shared<element::HtmlTextField>(200, 30, html, true, com::pelvan::global::GlobalConfig::FONT_0, 12, 0);
    field->setHAlign("left");
    field->setVAlign("top");
    field->setTouchable(false);
    auto holder = std::make_shared<engine::display::Sprite>();
    holder->addChild(field);
    return holder;
}

}  // namespace

PanelStarUpStart::PanelStarUpStart() = default;
PanelStarUpStart::~PanelStarUpStart() = default;

// ---- Rules ----

bool PanelStarUpStart::meetsRequirement(const std::string& _required, const std::string& _candidate) {
    // An exact template match is enough. Otherwise a requirement of exactly two parts also accepts
    // longer templates that begin with the same two: "12_3" accepts "12_3_5|77", while "12_3_4"
    // accepts nothing but its own template. An empty requirement accepts no hero.
    if (_required.empty()) return false;
    const std::string tpl = templateOf(_candidate);
    if (tpl == _required) return true;
    const auto need = parts(_required);
    if (need.size() != 2) return false;
    const auto have = parts(tpl);
    return have.size() >= 2 && have[0] == need[0] && have[1] == need[1];
}

// Gives each requirement, in order, the first candidate in the pool that meets it. With "12_3"
// required twice and one fitting candidate, the first slot is filled, the second shows the needed
// id with "had" 0, and remaining ends at 1. Exactly SLOTS entries come back, whatever the number
// of requirements.
PanelStarUpStart::Slots PanelStarUpStart::materialSlots(const Value& _hero, bool _phaseUp) {
    Slots out;
    const std::string id = heroIdOf(_hero);
    Value required = Value::newArray();
    Value candidates;
    std::int32_t phase = 0;
    {
        // Read inside a block of its own, so the hero is released before the matching begins; the
        // phase, requirements and candidates are kept outside it.
        Reading base(std::make_shared<Avatar>(id, _hero));
        const auto tpl = base->avatarData();
        phase = base->phase;
        if (_phaseUp) {
            const Value list = tpl ? tpl->phaseUpList() : Value::null();
            // The first element of the phase list is a count, and the materials are heroes of the
            // same template: a count of 2 requires tpl->id twice. Without a template the list is
            // null and the count 0, so the loop never reaches tpl.
            const int count = list.isArray() ? static_cast<int>(list[std::size_t{0}].toNumber()) : 0;
            for (int i = 0; i < count; ++i) required.push(tpl->id);
            candidates = GlobalFunction::getPhaseUpItems(_hero);
        } else {
            if (tpl && tpl->starUp.isArray()) required = tpl->starUp;
            candidates = GlobalFunction::getStarUpItems(_hero);
        }
    }
    std::vector<Value> pool;
    for (std::size_t i = 0; candidates.isArray() && i < candidates.length(); ++i) pool.push_back(candidates[i]);
    // Counts every requirement, also those beyond SLOTS that the loop does not visit; they would
    // stay open and keep mOK_a false. With no requirements it is 0 and the material condition
    // holds.
    out.remaining = static_cast<int>(required.length());
    for (int i = 0; i < SLOTS; ++i) {
        Value slot = Value::newObject({{"had", 0}});
        if (static_cast<std::size_t>(i) < required.length()) {
            const std::string need = required[static_cast<std::size_t>(i)].toString();
            slot.set("id", need);
            const auto found = std::find_if(pool.begin(), pool.end(), [&](const Value& c) {
                return meetsRequirement(need, heroIdOf(c));
            });
            if (found != pool.end()) {
                slot = *found;
                slot.set("had", 1);
                slot.set("id", heroIdOf(*found));
                // The id serves the request and the stat preview, the level the comparison made
                // when the button is pressed.
                out.chosen.push(Value::newObject({{"id", heroIdOf(*found)}, {"lv", (*found)["lv"]}}));
                --out.remaining;
                // Taken out of the pool so that one hero cannot fill two slots. This comes last
                // because erasing invalidates the iterator used above.
                pool.erase(found);
            }
        }
        // The phase is that of the hero being raised and is also set on empty slots, so each row
        // of a phase up carries it.
        if (_phaseUp) {
            slot.set("isPhase", 1);
            slot.set("phase", phase);
        }
        out.entries.push(std::move(slot));
    }
    return out;
}

namespace {

struct GrowthReply {
    std::string aid;
    std::vector<std::string> aids;
    Value data;
};

// Fails when "params", "data" or a non-empty "aid" is missing. The list of used heroes is
// optional, and its absence leaves aids empty.
bool readGrowthReply(const Value& _re, const char* method, GrowthReply& out) {
    const utils::ReplyFields reply(_re, method);
    const Value* params = reply.object("params");
    const Value* data = reply.object("data");
    if (!params || !data) return false;
    const utils::ReplyFields p(*params, method);
    const auto aid = p.string("aid");
    if (!aid || aid->empty()) return false;
    out.aid = *aid;
    if (const Value* aids = p.list("aids", utils::ReplyFields::Optional))
        for (std::size_t i = 0; i < aids->length(); ++i) out.aids.push_back((*aids)[i].toString());
    out.data = *data;
    return true;
}

}  // namespace

// Moves the hero from its old id to the new one in the user data. It is static and takes
// everything from the reply, so it needs no open panel.
bool PanelStarUpStart::applyStarUp(const Value& _re) {
    GrowthReply r;
    // Read completely before the first change, so a reply that cannot be read leaves the user data
    // as it was.
    if (!readGrowthReply(_re, "user.star_up", r)) return false;
    const std::string upId = GlobalFunction::getStarUpId(r.aid, 1);
    GlobalFunction::changeTeamOneToOne(r.aid, upId);
    for (const auto& id : r.aids) GlobalFunction::changeUserDataAvatars(id, Value::null(), false);
    GlobalFunction::changeUserDataAvatars(r.aid, Value::null(), false);
    GlobalFunction::changeUserDataAvatars(upId, r.data, true);
    GlobalFunction::changeStarUpDnTeam(r.aid, upId);
    // Recounted once the used heroes, the old entry and the new entry have all been dealt with.
    GlobalData::s_recountAvatars();
    // The selection still names the old id. Teardown sends this object with "change_team_member",
    // so it must carry the new one by then.
    if (GlobalData::s_tempTeamSelect.isObject()) GlobalData::s_tempTeamSelect.set("id", upId);
    return true;
}

// The hero keeps its id here, so its record is written under the same key and neither the team nor
// the selection has to be renamed.
bool PanelStarUpStart::applyPhaseUp(const Value& _re) {
    GrowthReply r;
    if (!readGrowthReply(_re, "user.phase_up", r)) return false;
    for (const auto& id : r.aids) GlobalFunction::changeUserDataAvatars(id, Value::null(), false);
    GlobalFunction::changeUserDataAvatars(r.aid, r.data, false);
    GlobalData::s_recountAvatars();
    return true;
}

// ---- Building ----

void PanelStarUpStart::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    subscriptions().listen(GlobalData::s_mEventDispatcher, "update_avatar_better_start",
                           listen(this, &PanelStarUpStart::onMainEvent));
    setPopPanelBg(global::GlobalLanguageStr::getStr(20087, ""), 807, 640, true);
    for (auto* box : {&mBox_a_clip, &mBox_b_clip, &mBottom_clip, &mBox_a, &mBox_b, &mList_avatars})
        *box = std::make_shared<engine::display::Sprite>();
    for (const auto& clip : {mBox_a_clip, mBox_b_clip}) {
        auto quad = std::make_shared<engine::display::Quad>(270, 420, 0xFFFFFF);
        // Almost invisible, but it is the part of the clip that can be touched, since the frame
        // above it has touch switched off.
        quad->setAlpha(0.01);
        clip->addChild(quad);
        auto frame = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 275, 425,
                                                       platform::geom::Rectangle(30, 20, 20, 20));
        frame->setTouchable(false);
        clip->addChild(frame);
    }
    auto bottom = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 560, 170,
                                                    platform::geom::Rectangle(110, 55, 70, 20));
    bottom->setTouchable(false);
    mBottom_clip->addChild(bottom);
    auto label = GlobalFunction::createTextField(200, 40, global::GlobalLanguageStr::getStr(90397, ""), "", 20, 0x171717);
    label->setHAlign("left");
    label->setX(30);
    label->setY(10);
    mBottom_clip->addChild(label);

    // Falls back to an origin of 0 and a width of 640 when there is no base background; the bottom
    // box then starts at (640 - 560) / 2 = 40.
    const double baseX = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double baseW = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    mBox_a_clip->setX(baseX + 32);
    mBox_a_clip->setY(90);
    // The clips are measured while they hold only the quad and the 275 by 425 frame. That puts the
    // second column at baseX + 32 + 275 + 25 = baseX + 332 and the bottom box at 90 + 425 + 5 =
    // 520. Measured after the content is drawn, these positions would depend on the hero shown.
    mBox_b_clip->setX(mBox_a_clip->x() + mBox_a_clip->width() + 25);
    mBox_b_clip->setY(90);
    mBottom_clip->setX(baseX + (baseW - 560) / 2);
    mBottom_clip->setY(mBox_a_clip->y() + mBox_a_clip->height() + 5);
    _arrowsImg = GlobalFunction::createImage("UI_tag_right_0_0000");
    _arrowsImg->setX(mBox_a_clip->x() + mBox_a_clip->width() + 2);
    _arrowsImg->setY(mBox_a_clip->y() + mBox_a_clip->height() / 2);
    mBox_a_clip->addChild(mBox_a);
    mBox_b_clip->addChild(mBox_b);
    mBottom_clip->addChild(mList_avatars);

    mBtn_up = std::make_shared<element::ZAV_Scale9Button>(global::GlobalLanguageStr::getStr(20092, ""), 150, 70,
                                                          "UI_btn_normalFun_0000", true, true);
    mBtn_up->setX(std::trunc((GlobalData::s_mStageWidth - mBtn_up->width()) / 2));
    mBtn_up->setY(mBottom_clip->y() + mBottom_clip->height() + 10);
    mBtn_up->addEventListener(Event::TRIGGERED, listen(this, &PanelStarUpStart::onTRIGGERED_btns));
    addChild(mBtn_up);
    addChild(mBox_a_clip);
    addChild(mBox_b_clip);
    addChild(mBottom_clip);
    addChild(_arrowsImg);
    // Filling comes last, because update reads the boxes and the bottom box's size.
    onMainEvent();
}

void PanelStarUpStart::onMainEvent() { update(); }

void PanelStarUpStart::update() {
    if (!mBox_a || !mBox_b || !mList_avatars) return;
    // All three conditions start as failed and have to be proved again for the current hero on
    // each redraw.
    mOK_a = mOK_b = mOK_c = false;
    {
        // A short block, so this hero is released before the two shown heroes are made.
        Reading base = baseHero();
        isPhaseUp = base->getPhaseType() == 1;
    }
    // The order of these four calls matters. The left side settles the level condition and
    // checkOK_c the leadership, both of which setUIList needs to enable the button. setUIList also
    // chooses the materials, and the right side, drawn last, adds their stats to its preview.
    setUIGroup(mBox_a, "a", 0);
    checkOK_c();
    setUIList();
    setUIGroup(mBox_b, "b", 1);
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("");
}

// Does for the two member heroes what Reading does for local ones. The pointer is taken by
// reference and emptied, so a second call does nothing.
void PanelStarUpStart::releaseHero(std::shared_ptr<Avatar>& hero) {
    if (!hero) return;
    element::HeroCardHooks::release(*hero);
    hero->clearData();
    hero.reset();
}

// A star up needs the level limit: with a limit of 40, level 39 fails and 40 passes. A phase up is
// allowed at any level.
bool PanelStarUpStart::levelConditionHolds(const Avatar& _hero, bool _phaseUp) {
    return _phaseUp || _hero.lv >= _hero.getLvMax();
}

// Works out the expected result on a local hero for the right side. The user data is not touched;
// the real values come with the reply.
void PanelStarUpStart::raise(Avatar& h, bool _phaseUp, const Value& _materials) {
    if (_phaseUp) {
        h.phase += 1;
        // Asked after the phase has gone up, so the bonus is the one for the new phase.
        const int more = h.getPhasePith();
        h.hpP += more;
        h.apP += more;
        h.dePhP += more;
        h.deMaP += more;
    } else {
        // A star up starts the hero again at level 1 with no experience and no phase, while its
        // four bonus values are kept and built upon.
        h.phase = 0;
        h.lv = 1;
        h.exp = 0;
    }
    for (std::size_t i = 0; _materials.isArray() && i < _materials.length(); ++i) {
        // Made from the id alone, as the chosen entries hold no more than id and level.
        Reading m(std::make_shared<Avatar>(_materials[i]["id"].toString()));
        h.hpP += m->hpP;
        h.apP += m->apP;
        h.dePhP += m->dePhP;
        h.deMaP += m->deMaP;
    }
    // Capped once, after every addition: if the limit were 100, 90 plus materials worth 20 would
    // show 100.
    for (auto* p : {&h.hpP, &h.apP, &h.dePhP, &h.deMaP}) *p = std::min(*p, Avatar::PITH_MAX);
}

// Draws one side: "a" is the hero as it is, any other type the hero after the step. The old
// content and the old hero of that side are dropped first, so it can be called again for each
// redraw.
void PanelStarUpStart::setUIGroup(const std::shared_ptr<engine::display::Sprite>& _uiBox,
                                  const std::string& _avatarType, int) {
    utils::EngineTools::removeChildrenClear(_uiBox.get(), true, true);
    const bool isA = _avatarType == "a";
    const Value& rec = GlobalData::s_tempAvatarStarUp;
    std::string shownId = heroIdOf(rec);
    if (isA) mOK_b = false;
    // Only a star up leads to another id; after a phase up both sides show the same one.
    if (!isA && !isPhaseUp) shownId = GlobalFunction::getStarUpId(shownId, 1);
    auto& slot = isA ? mAvatar_a : mAvatar_b;
    releaseHero(slot);
    // The copy names the hero shown: a hero takes its record's own id over the one it is made with.
    Value copy = recordCopy(rec);
    if (copy.isObject() && !isA) copy.set("id", shownId);
    slot = std::make_shared<Avatar>(shownId, copy, true);
    Avatar& h = *slot;
    // Judged on the left hero only. The right one is already back at level 1 after a star up and
    // would fail the test.
    if (isA) mOK_b = levelConditionHolds(h, isPhaseUp);
    if (!isA) raise(h, isPhaseUp, mStarUpArr);
    const auto tpl = h.avatarData();
    auto name = GlobalFunction::createTextField(180, 30, tpl ? tpl->name : std::string(), "", 20, 0xFFCC66);
    name->setHAlign("left");
    name->setX(105);
    name->setY(20);
    _uiBox->addChild(name);
    auto stars = std::make_shared<element::ZAV_StarLevel>(h.getStar(), tpl ? tpl->getMaxStar() : h.getStar(), 0.4);
    stars->setX(93);
    stars->setY(name->y() + name->height() + 30);
    stars->setScaleX(0.7);
    stars->setScaleY(0.7);
    _uiBox->addChild(stars);
    const auto love = h.getLoveList();
    if (!love.empty() && love[0] > 0) {
        auto heart = GlobalFunction::createButtonEngine(
            "UI_love_bg_0000", Value::newObject({{"t", platform::NumberToString(love[0])}, {"fs", 14}}));
        heart->setTextPoint(platform::geom::Point(-3, -5));
        heart->setFontColor(0xFFFFFF);
        heart->setX(125);
        heart->setY(155);
        _uiBox->addChild(heart);
    }
    // The eight stat lines.
    const bool under = h.lv < h.getLvMax();
    const std::vector<std::uint32_t> levelColours{under ? 0xD23939u : 0xFFCC66u, 0xFFCC66u, 0xFFCC66u, 0xFFCC66u};
    const auto& plain = isA ? GlobalTextStyle::COLOR_W_Y_Y_Y
                            : (isPhaseUp ? GlobalTextStyle::COLOR_382E16 : GlobalTextStyle::COLOR_Y_R_R_R);
    // A copy, because the entries may be recoloured below and the shared palette must stay
    // unchanged.
    std::vector<std::uint32_t> leadColours = isA ? GlobalTextStyle::COLOR_W_P_P_P
                                                 : (isPhaseUp ? GlobalTextStyle::COLOR_382E16 : GlobalTextStyle::COLOR_Y_Y_Y_Y);
    std::string lead = platform::NumberToString(h.getLeadership(false));
    // When the two leadership readings differ upwards, the line switches to another text and
    // recolours every entry but the first.
    if (h.getLeadership(true) > h.getLeadership(false)) {
        lead = global::text(20207, h.getLeadership(false));
        for (std::size_t i = 1; i < leadColours.size(); ++i) leadColours[i] = 0xFF90A0;
    }
    // The pairs hold pointers to the colour lists, so those lists must live until the loop below
    // is done.
    const std::vector<std::pair<std::string, const std::vector<std::uint32_t>*>> lines = {
        {global::text(20079, std::to_string(h.lv) + global::text(20081, h.getLvMax())), &levelColours},
        {global::text(20090, lead), &leadColours},
        {global::text(20088, h.getSpeed(false)), &plain},
        {global::text(20089, h.getRange(false)), &plain},
        {global::text(20024, h.getHpMax(-1, 0, false)), &plain},
        {global::text(20025, h.getDamage(-1, 0, false)), &plain},
        {global::text(20026, h.getDePh(-1, 0, false)), &plain},
        {global::text(20027, h.getDeMa(-1, 0, false)), &plain},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto line = htmlLine(Tools::formatLineX(lines[i].first, *lines[i].second, 100, 20, false, "left"));
        line->setX(20);
        // One line every 25 units: the first at 130, the eighth at 130 + 25 * 7 = 305.
        line->setY(130 + 25 * static_cast<double>(i));
        _uiBox->addChild(line);
    }
    // The skill and the leader skill.
    auto labelButton = [](int textId) {
        auto b = std::make_shared<element::ZAV_Scale9Button>(global::text(textId), 88, 36, "UI_btn_3_0000", false, true);
        if (const auto& label = b->label()) label->shadowFilter(0x171717);
        b->style(com::pelvan::global::GlobalConfig::FONT_0, 20, 0xFFFFFF, "center", "center");
        return b;
    };
    auto skillBtn = labelButton(20091);
    skillBtn->setX(_uiBox->x() + 10);
    // The box's height is read with the stat lines already inside, which puts the button below
    // them. Parts added earlier that make the box taller push both skill rows down.
    skillBtn->setY(_uiBox->y() + _uiBox->height() + 25);
    _uiBox->addChild(skillBtn);
    // A hero may lack either skill; text 90021 then stands in for the name, and no level is shown.
    const std::string s0 = h.skill0 ? h.skill0->skillSetData()->name : global::text(90021);
    auto s0Name = GlobalTextStyle::getTextField(s0, 20, 0xFFFFFF, "left", 100, 29);
    s0Name->setX(h.skill0 ? skillBtn->x() + skillBtn->width() + 5 : 29 + skillBtn->x() + skillBtn->width());
    s0Name->setY(skillBtn->y() + 2);
    _uiBox->addChild(s0Name);
    if (h.skill0) {
        auto lv = GlobalTextStyle::getTextField(global::text(20492, h.skill0->lv), 20, 0xFFFFFF, "left", 200, 29);
        // Uses the width of the drawn text and not the field's fixed 100, so the level follows
        // directly after a short name.
        lv->setX(s0Name->x() + s0Name->textBounds().width + 5);
        lv->setY(s0Name->y());
        _uiBox->addChild(lv);
    }
    auto leaderBtn = labelButton(20105);
    leaderBtn->setX(skillBtn->x());
    leaderBtn->setY(skillBtn->y() + 35);
    _uiBox->addChild(leaderBtn);
    auto icon = GlobalFunction::createImage("UI_tag_leader_0_0000");
    // Beside the button rather than over its end, where the English label would be covered.
    icon->setX(leaderBtn->x() + leaderBtn->width() + 2);
    icon->setY(leaderBtn->y());
    _uiBox->addChild(icon);
    const std::string s1 = h.skill1 ? h.skill1->skillSetData()->name : global::text(90021);
    auto s1Name = GlobalTextStyle::getTextField(s1, 20, 0xFFFFFF, "left", 100, 29);
    s1Name->setX(icon->x() + icon->width() + 13);
    s1Name->setY(icon->y() + 2);
    _uiBox->addChild(s1Name);
    // The card.
    Value card = h.mData.isObject() ? h.mData : Value::newObject();
    // raise changed the hero's fields but not the record it was made from, so the new values are
    // written into the card's data here. The left card needs at most its id filled in.
    if (!isA) {
        card.set("aid", shownId);
        card.set("id", shownId);
        card.set("lv", h.lv);
        card.set("love_exp", h.loveExp);
        card.set("phase", h.phase);
        card.set("hp", h.hpP);
        card.set("ap", h.apP);
        card.set("de_ph", h.dePhP);
        card.set("de_ma", h.deMaP);
    } else if (!card.has("id")) {
        card.set("id", shownId);
    }
    auto item = std::make_shared<element::ItemAvatarAward>();
    item->mFunIndex = 2;
    item->setX(10);
    item->setY(10);
    _uiBox->addChild(item);
    item->setData(card);
}

void PanelStarUpStart::delUIList() {
    if (mList_avatars) utils::EngineTools::removeChildrenClear(mList_avatars.get(), true, true);
}

// Replaces mStarUpArr, which the preview, the request and the button's level comparison all read,
// so the rows on show and the heroes sent are the same choice.
void PanelStarUpStart::setUIList() {
    delUIList();
    Slots slots = materialSlots(GlobalData::s_tempAvatarStarUp, isPhaseUp);
    mStarUpArr = slots.chosen;
    for (std::size_t i = 0; i < slots.entries.length(); ++i) {
        auto row = std::make_shared<element::ItemStarUpElement>();
        row->setX(100 * static_cast<double>(i));
        mList_avatars->addChild(row);
        row->setData(slots.entries[i]);
        // The list grows with each row, so its centre is worked out again each time; the position
        // from the last pass is the one that stays.
        mList_avatars->setX((mBottom_clip->width() - mList_avatars->width()) / 2 - 5);
        mList_avatars->setY(mBottom_clip->height() - mList_avatars->height() - 10);
    }
    mOK_a = slots.remaining <= 0;
    // The button's state is settled here from all three conditions, so the other two must already
    // be up to date.
    if (mBtn_up) mBtn_up->setEnabled(mOK_a && mOK_b && mOK_c);
}

// Asks whether the team still fits the player's leadership once the hero is replaced by its raised
// self. Both versions are made only to be read.
void PanelStarUpStart::checkOK_c() {
    const Value& rec = GlobalData::s_tempAvatarStarUp;
    const std::string id = heroIdOf(rec);
    Reading before(std::make_shared<Avatar>(id, rec));
    const std::string afterId = isPhaseUp ? id : GlobalFunction::getStarUpId(id, 1);
    Value afterRecord = recordCopy(rec);
    if (afterRecord.isObject()) afterRecord.set("id", afterId);
    Reading after(std::make_shared<Avatar>(afterId, afterRecord));
    // Set by hand, since afterRecord still carries the phase from before the step.
    if (isPhaseUp)
        after->phase += 1;
    else
        after->phase = 0;
    // A hero outside the team cannot overload it, so the condition holds unless the sum below says
    // otherwise.
    mOK_c = true;
    if (!GlobalFunction::checkIsTeamMember(id)) return;
    GlobalData::s_tempUserLS = static_cast<int>(GlobalFunction::getLeaderShip(Value::null()));
    const Value& team = GlobalData::s_userData()["team"][std::size_t{0}];
    // The hero's old cost is taken out and its new one put in: a team at 50 with a hero going from
    // 10 to 14 comes to 54. That fails at a limit of 52 and passes at 54.
    const int total =
        GlobalFunction::getTeamLeaderShip(team) - before->getLeadership(false) + after->getLeadership(false);
    if (total > GlobalData::s_tempUserLS) {
        mOK_c = false;
        // The index of the team just tested; the error message turns it into a letter, 0 into "A".
        mOK_c_teamID = 0;
    }
}

// ---- The button and the requests ----

Value PanelStarUpStart::materialIds() const {
    Value ids = Value::newArray();
    for (std::size_t i = 0; i < mStarUpArr.length(); ++i) ids.push(mStarUpArr[i]["id"]);
    return ids;
}

// Handles a press in order: a pending entry of the same template stops it, then the three
// conditions are looked at, then possible warnings are put to the player, and only then is the
// request sent. When a condition fails, one message names the reason.
void PanelStarUpStart::onTRIGGERED_btns(Event*) {
    const Value& rec = GlobalData::s_tempAvatarStarUp;
    const Value& pending = GlobalData::s_userData()["attrs"]["avatar_culture"];
    // The pending entry names its subject in "aid" or, when that is missing or empty, in "eqid".
    auto pendingId = [&pending] {
        const Value& aid = pending["aid"];
        return (aid.isNullish() || aid.toString().empty()) ? pending["eqid"].toString() : aid.toString();
    };
    // Compares templates and not whole ids, so "12_3|5" being pending also stops "12_3|9". The
    // null test comes first, so pendingId only runs on an entry that exists.
    if (!pending.isNullish() && templateOf(pendingId()) == templateOf(heroIdOf(rec))) {
        GlobalFunction::popError(global::text(10165));
        return;
    }
    // Copied now, because a confirmation may come later, after a redraw has changed the member.
    const bool phase = isPhaseUp;
    auto action = subscriptions().guard([this, phase] { send(phase); });
    const Value ids = materialIds();
    // Captures nothing, so the alert callbacks can keep their own copy after this method has
    // returned.
    auto warn = [](int textId) {
        return Tools::formatLineX(global::text(textId), GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
    };
    if (mOK_a && mOK_b && mOK_c) {
        const Value warning = GlobalFunction::formateBetterItemsError(ids, false);
        const bool p = warning["p"].toBoolean();
        // Asks first when a phase up would use a hero of a higher level than the one raised, such
        // as level 30 for a hero at 10. Only the first material is compared, and the length test
        // keeps an empty list from being indexed.
        if (phase && mStarUpArr.length() > 0 && rec["lv"].toNumber() < mStarUpArr[std::size_t{0}]["lv"].toNumber()) {
            AlertButtonGroup group;
            group.no = &GlobalFunction::functionNull;
            // With a second warning due, agreeing to the first question opens the next one, and
            // only agreeing to that sends the request.
            if (p) {
                group.ok = [action, warn] {
                    AlertButtonGroup second;
                    second.ok = action;
                    second.no = &GlobalFunction::functionNull;
                    GlobalFunction::popAlert("", warn(90020), std::move(second), true);
                };
                // Given in the two cases where the ok action opens another alert itself.
                group.okA = Value::newArray({Value(AlertButtonGroup::STATUS_NO_DEL_POP)});
            } else {
                group.ok = action;
            }
            GlobalFunction::popAlert("", warn(90368), std::move(group), true);
            return;
        }
        if (!p) {
            action();
            return;
        }
        AlertButtonGroup group;
        group.no = &GlobalFunction::functionNull;
        const std::string first = mStarUpArr.length() > 0 ? mStarUpArr[std::size_t{0}]["id"].toString() : "";
        // If the first material is itself the pending entry, agreeing leads to message 10165 and
        // nothing is sent.
        if (!pending.isNullish() && (pending["aid"].toString() == first || pending["eqid"].toString() == first)) {
            group.ok = [warn] { GlobalFunction::popAlert("", warn(10165), std::nullopt, true); };
            group.okA = Value::newArray({Value(AlertButtonGroup::STATUS_NO_DEL_POP)});
        } else {
            group.ok = action;
        }
        GlobalFunction::popAlert("", warn(90020), std::move(group), true);
        return;
    }
    if (mOK_b && mOK_a) {
        static const char* letters[] = {"A", "B", "C", "D", "E"};
        // Materials and level are fine here, so leadership is what failed. The clamp keeps the
        // index inside the five letters.
        GlobalFunction::popError(global::text(90024, letters[std::clamp(mOK_c_teamID, 0, 4)]));
    } else if (mOK_b) {
        GlobalFunction::popError(global::text(phase ? 90128 : 90019));
    } else {
        // Reached whenever the level condition fails, whatever the other two say, so the level is
        // reported before missing materials.
        GlobalFunction::popError(global::text(90018), false, "A_1001_5");
    }
}

void PanelStarUpStart::send(bool phase) {
    if (phase)
        service_phaseUp();
    else
        service_starUp();
}

// The reply is handled in two steps: the static applyStarUp updates the user data without using
// the panel, and its result arrives as ok in the second handler, which works on the panel. A reply
// that could not be applied changes nothing on screen.
void PanelStarUpStart::service_starUp() {
    const Value params = Value::newObject({{"aid", heroIdOf(GlobalData::s_tempAvatarStarUp)}, {"aids", materialIds()}});
    net::SendServiceRPCFun::send_user_star_up(
        screen::guardedReply(
            *this, [](const Value& re) { return applyStarUp(re); },
            [this](const Value& re, bool ok) {
                if (!ok) return;
                // Derived from the id in the reply, the same way applyStarUp does it, so the hero
                // shown is the one just stored.
                const std::string upId = GlobalFunction::getStarUpId(re["params"]["aid"].toString(), 1);
                if (const auto& wait = GlobalFunction::s_guidePromptHooks.guideWait) wait();
                sound::SoundManager::getOnlyExample().playSound("avatarStarUp");
                if (mBtn_up) mBtn_up->setVisible(false);
                mBox_b_clip_onComplete(std::make_shared<Avatar>(upId, re["data"]));
            }),
        params);
}

void PanelStarUpStart::service_phaseUp() {
    const Value params = Value::newObject({{"aid", heroIdOf(GlobalData::s_tempAvatarStarUp)}, {"aids", materialIds()}});
    net::SendServiceRPCFun::send_user_phase_up(
        screen::guardedReply(
            *this, [](const Value& re) { return applyPhaseUp(re); },
            [this](const Value& re, bool ok) {
                if (!ok) return;
                if (const auto& wait = GlobalFunction::s_guidePromptHooks.guideWait) wait();
                sound::SoundManager::getOnlyExample().playSound("avatarStarUp");
                if (mBtn_up) mBtn_up->setVisible(false);
                // The id in the request is still valid after a phase up, so it is used directly
                // with the new data.
                mBox_b_clip_onComplete(std::make_shared<Avatar>(re["params"]["aid"].toString(), re["data"]));
            }),
        params);
}

// The panel closes before the result is shown. What follows the close uses only static calls and
// the argument, no member of the panel.
void PanelStarUpStart::mBox_b_clip_onComplete(const std::shared_ptr<Avatar>& _avatar) {
    onCLOSE_PANEL_SELF(nullptr);
    stage::OverlayHooks::clearEffects();
    stage::OverlayHooks::casino(Value::newArray({Value(_avatar)}), 4, 0, "m006");
}

// ---- Closing ----

void PanelStarUpStart::onTRIGGERED_closePanel(Event* _event) {
    // The roster's list is made visible again before the panel goes; without a router, a roster or
    // a list this step is skipped.
    if (auto* router = stage::ScreenRouter::current())
        if (auto roster = router->slot("mPanelSocialMainAvatar"); roster && roster->mList) roster->mList->setVisible(true);
    PanelBase::onTRIGGERED_closePanel(_event);
}

void PanelStarUpStart::onBTN_NAME_BACK() { GlobalFunction::showPanel_Center("center_social_main_avatar"); }

void PanelStarUpStart::onREMOVED_FROM_STAGE(Event* _event) {
    // Sent first, while the panel is still whole, with the selection that a star up has meanwhile
    // given its new id.
    if (auto bus = GlobalData::s_mEventDispatcher)
        bus->dispatchEventWith("change_team_member", false, GlobalData::s_tempTeamSelect);
    subscriptions().clear();
    // The two heroes are members and not display children, so clearing the boxes would not release
    // them.
    releaseHero(mAvatar_a);
    releaseHero(mAvatar_b);
    // The inner boxes are emptied before the panel's own children are removed, and the pointers
    // are dropped only after both.
    for (const auto& box : {mList_avatars, mBox_a, mBox_b})
        if (box) utils::EngineTools::removeChildrenClear(box.get(), true, true);
    utils::EngineTools::removeChildrenClear(this, true, true);
    screen::forget(mList_avatars, mBox_a, mBox_b, mBox_a_clip, mBox_b_clip, mBottom_clip, mBtn_up, _arrowsImg);
    PanelBase::clear();
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
