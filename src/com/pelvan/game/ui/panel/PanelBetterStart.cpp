/*
 * Runs the hero enhancement panel: it previews what the chosen food heroes would give the target,
 * sends the request and plays the result. The target lives in GlobalData::s_tempAvatarBetter and
 * the choice in the shared food selection, so the rules at the top read those globals and need no
 * widgets. setUI(true) redraws from that state and prepares the bar's climb; a press goes through
 * pressOutcome to service_swallow, whose reply passes applySwallow and then re_swallow_avatar.
 * From there the frame handler steps mClip_statusB through the bar, the bonus word and a short
 * pause until finishSequence calls update() again. The touch lock taken when the result arrives is
 * given back by that last redraw, or by the panel leaving the stage.
 */
#include "com/pelvan/game/ui/panel/PanelBetterStart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemBetterElement.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ActionPipeline.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

// getNextExp gives this value when there is no next level to gather for; preview() then shows 0 as
// still needed instead of a huge number.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// The experience a hero record holds: a record without it (none gathered yet) counts 0, not an
// unknown amount.
double gatheredExp(const Value& record) {
    const Value& exp = record["exp"];
    return exp.isNullish() ? 0 : exp.toNumber();
}

// Gives an empty string when no target is set or its record has no id. Callers take that as "no
// target": setUI and checkBetterFood return at once, and pressOutcome skips its fostering test.
std::string targetId() {
    const Value& rec = GlobalData::s_tempAvatarBetter;
    return rec.isObject() && !rec["id"].isNullish() ? rec["id"].toString() : std::string();
}

// A hero made only to be read: its card and skills go when it does.
struct Reading {
    std::shared_ptr<module::avatar::Avatar> hero;
    explicit Reading(std::shared_ptr<module::avatar::Avatar> h) : hero(std::move(h)) {}
    // Copying is forbidden because the destructor releases the card and clears the hero's data; a
    // second owner would do both again on the same hero.
    Reading(const Reading&) = delete;
    ~Reading() {
        // An empty Reading is legal: preview() makes one when it is handed a hero that belongs to
        // somebody else, and nothing may be released then.
        if (!hero) return;
        element::HeroCardHooks::release(*hero);
        hero->clearData();
    }
    module::avatar::Avatar* operator->() const { return hero.get(); }
    module::avatar::Avatar& operator*() const { return *hero; }
};

// The same teardown as Reading's, for a hero kept in a member. The pointer is reset afterwards, so
// a second call does nothing.
void releaseHero(std::shared_ptr<module::avatar::Avatar>& hero) {
    if (!hero) return;
    element::HeroCardHooks::release(*hero);
    hero->clearData();
    hero.reset();
}

// The cap is the first element of a config list, so [10, 3] gives 10. A missing or empty list
// gives 0, and a level compared with it by >= then counts as being at the top.
double topOf(const Value& list) {
    return list.isArray() && list.length() > 0 ? list[std::size_t{0}].toNumber() : 0;
}

std::string warn(const std::string& text, const std::vector<std::uint32_t>& colours = GlobalTextStyle::COLOR_W_Y_Y_G) {
    return Tools::formatLineX(text, colours, 21, 20, false, "left");
}

// The labels take no touches, so a tap on one goes to whatever lies beneath it.
std::shared_ptr<engine::text::TextField> line(const std::string& text, int size, std::uint32_t colour, int w, int h,
                                              const std::string& font = "") {
    auto field = GlobalTextStyle::getTextField(text, size, colour, "left", w, h, font);
    field->setTouchable(false);
    return field;
}

// Does nothing when there is no global dispatcher, so the closing paths can call it without a
// check.
void dispatch(const char* type, const Value& data = Value::null()) {
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(type, false, data);
}

}  // namespace

PanelBetterStart::PanelBetterStart() = default;
PanelBetterStart::~PanelBetterStart() = default;

// ---- Rules ----

PanelBetterStart::Preview PanelBetterStart::preview(const Value& _target, double _barWidth, const Avatar* _shown) {
    Preview out;
    const std::string id = _target.isObject() && !_target["id"].isNullish() ? _target["id"].toString() : "";
    const Value gains = GlobalFunction::getBetterGive(_target, Value::null());
    out.exp = gains["exp"].toNumber();
    out.gold = gains["gold"].toNumber();
    // Declared before the pointer that may refer to its hero, and kept for the whole function,
    // because the level, skill and experience reads below go through that pointer.
    Reading own(_shown ? nullptr : std::make_shared<Avatar>(id));
    const Avatar* hero = _shown ? _shown : own.hero.get();
    const double cur = gatheredExp(_target);
    const std::int32_t next = hero->getNextExp(-1);
    // With 500 points to the next level and 120 gathered, 380 are needed. A negative difference is
    // raised to 0 on the next line.
    const double needed = next == kIntMax ? 0 : next - cur;
    out.needed = static_cast<std::int32_t>(std::max(0.0, needed));
    out.skillChance = GlobalFunction::getSkillProbability(_target);
    // At the skill cap, or without a skill, the chance is shown as "--"; skillChance keeps its
    // number all the same, since pressOutcome looks at it.
    const bool top = hero->slv >= topOf(GlobalData::s_mConfig_simple["slv_config"]);
    out.skillText = (!hero->skill0 || top) ? std::string("--") : global::text(2004, out.skillChance);
    // A hero at its level cap shows a full bar whatever it has gathered. Otherwise, with 120 of
    // 500 points and a bar of 100, the ratio is 0.24 and the width 24 + 3 = 27.
    const double r = hero->lv >= hero->getLvMax() ? 1 : std::min(1.0, cur / next);
    out.currentWidth = std::max(1.0, r * _barWidth) + 3;
    // The end of the offered part is measured from the bar's start, not from the current fill.
    // With 120 gathered, 200 offered, 500 needed and a bar of 100 it is 64 + 3 = 67; an offer
    // beyond the level stops at 100 + 3.
    const double a = std::min(1.0, (cur + out.exp) / next) * _barWidth;
    out.addWidth = a < 1 ? 1 : a + 3;
    out.expOld = hero->getAllExp(-1, true);
    return out;
}

// Turns the ratio of gained to offered experience into the bonus step. The sum is rounded to the
// nearest whole number and held at 3: 1.4 gives 1, 1.5 gives 2 and 2.6 gives 3. A ratio that is
// not a number, as from 0 divided by 0 when nothing was offered, counts as 1, meaning no bonus.
std::int32_t PanelBetterStart::resultMultiple(double _s) {
    if (std::isnan(_s) || _s <= 0) return 1;
    if (_s >= 3) return 3;
    return static_cast<std::int32_t>(std::floor(_s + 0.5));
}

// Decides what a press of the enhance button leads to, without doing it. The order matters, as the
// first case that fits wins: refusals come before confirmations, so the player is not asked about
// an enhancement that cannot be sent.
PanelBetterStart::Press PanelBetterStart::pressOutcome(const Avatar& _target, double _cost, double _skillChance) {
    // The culture record may name the target under either "aid" or "eqid"; a match on one of them
    // is enough to refuse.
    const Value& pending = GlobalData::s_userData()["attrs"]["avatar_culture"];
    const std::string id = targetId();
    if (!pending.isNullish() && !id.empty() &&
        ((!pending["aid"].isNullish() && pending["aid"].toString() == id) ||
         (!pending["eqid"].isNullish() && pending["eqid"].toString() == id)))
        return Press::Fostering;
    if (shape::LimitedSelection::heroFood().size() == 0) return Press::NoFood;
    // Gold equal to the cost is enough: with 300 gold a cost of 300 goes on and 301 is refused.
    if (GlobalData::s_userData()["gold"].toNumber() < _cost) return Press::NoGold;
    // A skill already at its cap gains nothing from the chance the food carries, so the player is
    // asked first. This comes before the level test, so a hero at both caps gets this question and
    // not the one about the level.
    if (_target.slv >= topOf(GlobalData::s_mConfig_simple["slv_config"]) && _skillChance > 0) return Press::ConfirmSkill;
    if (_target.lv < _target.getLvMax()) return Press::Send;
    return Press::ConfirmMaxLevel;
}

// Adds food to the shared selection from the front of _ranked until _count heroes are picked, the
// selection is full, the level cap is covered or the gold runs out. _ranked must be in the order
// foodEntries gives, highest sort_1 first. The result tells how many were added, where the first
// one stood, and the sums explainNothingPicked needs.
PanelBetterStart::AutoChoice PanelBetterStart::autoChoose(const Value& _ranked, const Avatar& _target, int _count) {
    AutoChoice out;
    // The experience missing up to the level cap: the total at the cap less the total at the
    // present level and the points gathered in it. With 10000 at the cap, 4000 at the level and
    // 250 gathered, 5750 are needed. At 0 or below the loop ends before its first pick.
    out.need = static_cast<std::int32_t>(_target.getAllExp(_target.getLvMax(), false) -
                                         (static_cast<double>(_target.getAllExp(-1, false)) + _target.exp));
    if (!_ranked.isArray()) return out;
    auto selection = shape::LimitedSelection::heroFood();
    const double gold = GlobalData::s_userData()["gold"].toNumber();
    const std::string self = targetId();
    for (std::size_t i = 0; i < _ranked.length(); ++i) {
        if (out.picked >= _count || selection.full() || out.need - out.offered <= 0) break;
        Value candidate = _ranked[i];
        // A negative value marks heroes not offered as food. The list falls by sort_1, so the rest
        // is negative too and the loop can end; with another order this would drop good
        // candidates.
        if (candidate["sort_1"].toNumber() < 0) break;
        // A locked hero is passed over, not a reason to end, because lower entries may still be
        // free.
        if (candidate["lock"].toBoolean()) continue;
        const std::string id = candidate["id"].isNullish() ? "" : candidate["id"].toString();
        // A hero never feeds itself, and a hero chosen already is not chosen twice.
        if (id.empty() || id == self || selection.contains(id)) continue;
        Value give;
        {
            Reading food(std::make_shared<Avatar>(id));
            give = food->getFeedGive();
        }
        // The experience is added before the gold test, so offered also contains the hero that
        // proved too dear. explainNothingPicked relies on this to tell a lack of gold from a lack
        // of food.
        out.offered += give["exp"].toNumber();
        // Gold is compared with the experience itself, one for one. With 500 gold and foods worth
        // 300 and 250, the first is taken, the second brings the sum to 550 and the choice ends
        // there; cheaper food further down is not tried.
        if (gold < out.offered) break;
        // The entry takes its yield with it into the selection.
        candidate.set("give", give);
        if (!selection.add(id, Value::null(), candidate)) break;
        if (out.picked == 0) out.first = static_cast<std::int32_t>(i);
        ++out.picked;
    }
    return out;
}

// Picks the message for an automatic choice that added nothing, from the sums autoChoose left
// behind. Experience still needed and gold below the offered sum means too little gold; experience
// needed with enough gold means no usable food; nothing needed means the hero has reached its cap.
void PanelBetterStart::explainNothingPicked(const AutoChoice& _choice, const Avatar& _target) {
    if (_choice.need > 0 && GlobalData::s_userData()["gold"].toNumber() < _choice.offered)
        GlobalFunction::popError(global::text(10023), false, "A_6999_3");
    else if (_choice.need > 0)
        GlobalFunction::popError(global::text(90115), false, "A_3001_1");
    else
        GlobalFunction::popError(global::text(90198), false, _target.resId());
}

// Lists the heroes of one kind as candidates for the target, highest swallow value first. The
// target may be among them; autoChoose leaves it out by its id. The temporary target must outlive
// the callback below, which measures each hero against it.
Value PanelBetterStart::foodEntries(const std::string& _targetId, int _kind) {
    Reading target(std::make_shared<Avatar>(_targetId));
    const Value& chosen = GlobalData::s_tempBetterElements;
    const Value entries =
        screen::heroViewEntries(_kind, [&](Value& entry, const std::string& id, module::avatar::Avatar& hero) {
            // -1 marks a hero that is already in the choice, 0 one that is not.
            entry.set("status", chosen.isObject() && !chosen[id].isNullish() ? -1 : 0);
            entry.set("canBetter", 0);
            entry.set("sort_1", hero.getSwallowValue(*target));
            // A hero in a DN slot is kept too: its row refuses it, and so does the automatic choice.
            entry.set("lock", hero.isSwallowProtect(*target) || !screen::PanelCenterDNTeam::checkIsInDn(id).isNullish());
        });
    // autoChoose depends on this falling order, both to take the best food first and to stop at
    // the first negative value.
    return shape::sortEntries(entries, {{"sort_1", shape::Down}});
}

// Turns the result flags into the words shown over the screen, each with a delay so that they
// follow one another. With all four flags set and the hero at its level cap, the first word comes
// at 0, the skill word at 0.6 + 0.8 = 1.4 and the love word at 1.4 + 1.2 = 2.6.
std::vector<PanelBetterStart::Word> PanelBetterStart::announcements(bool _upLv, bool _upPith, bool _upSlv, bool _upLove,
                                                                    const Avatar& _hero) {
    std::vector<Word> out;
    double d = 0;
    // A level gained below the cap gets no word here and adds no delay.
    if (_upLv && _hero.lv >= _hero.getLvMax()) {
        out.push_back({"50005", 1, 0.64, 0});
        d = 0.6;
    }
    // A rise in potential has no word in this list, but it still holds back the words after it.
    if (_upPith) d += 0.8;
    if (_upSlv) {
        const bool below = _hero.slv < topOf(GlobalData::s_mConfig_simple["slv_config"]);
        out.push_back({below ? "50010" : "50011", 2, 0.52, d});
        d += 1.2;
    }
    if (_upLove) {
        const auto love = _hero.getLoveList();
        const double level = love.empty() ? 0 : love[0];
        const bool below = level < topOf(GlobalData::s_mConfig_simple["love_up"]);
        out.push_back({below ? "50012" : "50013", 2, 0.44, d});
    }
    return out;
}

// Applies the server's reply to the player's data and returns the hero's state before and after
// for the animation. A reply without params, data or the hero's id changes nothing and gives
// nullopt. The food list and the hero record are optional.
std::optional<PanelBetterStart::Swallowed> PanelBetterStart::applySwallow(const Value& _re) {
    const utils::ReplyFields reply(_re, METHOD);
    const Value* params = reply.object("params");
    const Value* data = reply.object("data");
    if (!params || !data) return std::nullopt;
    const utils::ReplyFields p(*params, METHOD);
    const auto aid = p.string("aid");
    if (!aid || aid->empty()) return std::nullopt;
    Swallowed out;
    out.aid = *aid;
    const Value& heroes = GlobalData::s_userData()["avatars"];
    // Taken before feedHero changes the records. Read any later, before and after would be equal
    // and no rise would be found.
    out.before = heroes.isObject() && heroes[*aid].isObject() ? screen::viewEntry(heroes[*aid]) : Value::null();
    const utils::ReplyFields d(*data, METHOD);
    const Value* avatar = d.object("avatar", utils::ReplyFields::Optional);
    out.hasRecord = avatar != nullptr;

    Value change = Value::newObject();
    if (avatar) change.set("avatar", *avatar);
    // Gold is passed on only if the reply carries it, so a missing field is not taken for a
    // balance of 0.
    if (const auto gold = d.number("gold")) change.set("gold", *gold);
    std::vector<std::string> eaten;
    if (const Value* aids = p.list("aids", utils::ReplyFields::Optional))
        for (std::size_t i = 0; i < aids->length(); ++i) eaten.push_back((*aids)[i].toString());
    // The target is never eaten, whatever the echo says.
    global::EquipRecords::feedHero(*aid, eaten, change);
    const Value& now = GlobalData::s_userData()["avatars"][*aid];
    // If the hero has no record after the change, the earlier state stands in, so the comparison
    // finds no rise.
    out.after = now.isObject() ? screen::viewEntry(now) : out.before;
    if (avatar) {
        // The target is renewed from the reply so that the next redraw starts from the new record.
        // The id is set from the request's echo, because targetId() reads it from this entry.
        Value target = screen::viewEntry(*avatar);
        target.set("id", *aid);
        GlobalData::s_tempAvatarBetter = target;
    }
    // The food is gone from the roster, so the choice is emptied here. The tiles on screen are not
    // rebuilt until the next full redraw, which lets setClip still animate them.
    GlobalFunction::clearAvatarBetterItems();
    return out;
}

// ---- Building ----

namespace {
// The roster's list, which the pop-up covers.
void showRosterList(bool shown) {
    // Quietly does nothing when no router, roster panel or list exists, so it can be called at any
    // point of opening and closing.
    if (auto* router = stage::ScreenRouter::current())
        if (auto roster = router->slot("mPanelSocialMainAvatar"); roster && roster->mList) roster->mList->setVisible(shown);
}
}  // namespace

void PanelBetterStart::initializeHandler(Event*) {
    // The handler takes itself off, so being added to the stage again does not build the panel
    // twice.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    showRosterList(false);
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_AVATAR_BETTER_START,
                           listen(this, &PanelBetterStart::onMainEvent));
    setPopPanelBg(global::text(20076), 730, 640, true);
    mBox = std::make_shared<engine::display::Sprite>();
    mImg_info_bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 560, 400,
                                                     platform::geom::Rectangle(110, 55, 70, 20));
    mImg_info_bg->setTouchable(false);
    mBox->addChild(mImg_info_bg);
    const double frameX = mImg9_baseBg ? mImg9_baseBg->x() : 40;
    const double frameY = mImg9_baseBg ? mImg9_baseBg->y() : 115;
    const double frameW = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    // Centred while the background is the box's only child, so the width measured is the
    // background's. With the fallback frame at 40 and 640 wide, and a box of 560, x is 40 + 40 =
    // 80. Buttons added later are placed inside the box and do not move it.
    mBox->setX(frameX + std::trunc((frameW - mBox->width()) * 0.5));
    mBox->setY(frameY + 210);
    addChild(mBox);

    mBtn = std::make_shared<element::ZAV_Scale9Button>(global::text(20085), 150, 70, "UI_btn_normalFun_0000", true, true);
    mBtn->setX(560 - mBtn->width() - 110);
    mBtn->setY(410);
    mBtn->addEventListener(Event::TRIGGERED, listen(this, &PanelBetterStart::onTRIGGERED_btn));
    mBox->addChild(mBtn);
    mBtn_select = std::make_shared<element::ZAV_Scale9Button>("", 150, 70, "UI_btn_normalFun_0000", true, true);
    mBtn_select->setX(110);
    mBtn_select->setY(mBtn->y());
    mBtn_select->addEventListener(Event::TRIGGERED, listen(this, &PanelBetterStart::onTRIGGERED_select));
    mBox->addChild(mBtn_select);
    checkBtn_selectStatus();
    update();
}

// Sent when the choice was changed elsewhere, as by the food pop-up closing. Both the button's
// label and the preview depend on the choice, so both are renewed.
void PanelBetterStart::onMainEvent(Event*) {
    checkBtn_selectStatus();
    update();
}

void PanelBetterStart::update() {
    setUI(true);
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("");
}

void PanelBetterStart::checkBtn_selectStatus() {
    // The label tells what a press will do, clear or choose, and uses the same test as
    // onTRIGGERED_select. It must be called after each change of the choice.
    if (mBtn_select) mBtn_select->setText(global::text(shape::LimitedSelection::heroFood().size() > 0 ? 20071 : 20228));
}

// One button with two actions: a choice that is not empty is cleared, an empty one is filled
// automatically. The redraw that follows makes the tiles and the preview show the new choice.
void PanelBetterStart::onTRIGGERED_select(Event*) {
    if (shape::LimitedSelection::heroFood().size() > 0)
        GlobalFunction::clearAvatarBetterItems();
    else
        checkBetterFood();
    checkBtn_selectStatus();
    setUI(true);
}

void PanelBetterStart::checkBetterFood() {
    const std::string id = targetId();
    if (id.empty()) return;
    Reading target(std::make_shared<Avatar>(id));
    // Kind 0 is used for the automatic choice, and at most as many heroes are taken as there are
    // tiles.
    const AutoChoice choice = autoChoose(foodEntries(id, 0), *target, SLOTS);
    if (choice.picked == 0) explainNothingPicked(choice, *target);
}

// Draws the panel, creating widgets on the first pass and changing their texts on later ones. With
// _update true it starts afresh: new hero, new card, animation counters at 0, tiles rebuilt. With
// false it is a step within the animation and keeps mAvatar, whose level stepExpBar has just
// raised and which a fresh hero would lose.
void PanelBetterStart::setUI(bool _update) {
    const std::string id = targetId();
    if (id.empty() || !mBox) return;
    const Value target = GlobalData::s_tempAvatarBetter;
    if (_update) {
        // A full redraw ends the result sequence, so the touch lock taken in re_swallow_avatar is
        // given back here.
        mTouchLock.release();
        mClip_status = 0;
        mClip_statusB = 0;
        mMultiple = 0;
        mClip_exp = false;
        // The card goes with the hero that drew it.
        releaseHero(mAvatar);
        screen::forget(mAtt_icon);
        mAvatar = std::make_shared<Avatar>(id);
        // The flags were set when the result arrived and are read at the first full redraw after
        // it, when the new hero is ready. They are cleared right after, so a later redraw does not
        // repeat the words.
        for (const Word& w : announcements(upLv, upPith, upSlv, upLove, *mAvatar))
            stage::OverlayHooks::superWord(w.name, w.type, w.yPer, w.delay, 0);
        upLv = upPith = upSlv = upLove = false;
    }
    if (!mAvatar) mAvatar = std::make_shared<Avatar>(id);
    Avatar& hero = *mAvatar;
    const auto tpl = hero.avatarData();

    // The header.
    if (!mBox_top) {
        mBox_top = std::make_shared<engine::display::Sprite>();
        mBox_top->setX(mBox->x() + 10);
        mBox_top->setY(mBox->y() - 120);
        addChild(mBox_top);
        mAtt_name = line(tpl ? tpl->name : std::string(), 20, 0xFFCC66, 130, 35);
        mAtt_leadership = line(global::text(20090, hero.getLeadership(false)), 20, 0xFFFFFF, 110, 35);
        mAtt_lv = line(global::text(20079, hero.lv), 20, 0xFFFFFF, 110, 35);
        mAtt_maxlv = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        static const std::vector<std::uint32_t> red{0xD23939, 0xD23939, 0xD23939, 0xD23939};
        mAtt_maxlv->setText(Tools::formatLineX(global::text(20081, hero.getLvMax()), red, 15, 15, false, "left"));
        for (const auto& child : std::initializer_list<std::shared_ptr<engine::display::DisplayObject>>{
                 mAtt_name, mAtt_leadership, mAtt_lv, mAtt_maxlv})
            mBox_top->addChild(child);
    }
    if (_update) {
        mAtt_icon = element::HeroCardHooks::card(hero, false);
        if (mAtt_icon) {
            // The animation steps find the card by this name when they need its place on screen.
            mAtt_icon->setName(ICON_AVATAR);
            mAtt_icon->setTouchable(false);
            mBox_top->addChild(mAtt_icon);
        }
    }
    // Run on partial passes too, since the level may have changed since the last one and the
    // figures below are read from the hero.
    hero.initFightAttr();

    // The statistics and the skill.
    const std::string skillName = hero.skill0 && hero.skill0->skillSetData() ? hero.skill0->skillSetData()->name : "";
    if (mBox_info) {
        mAtt_lv->setText(global::text(20079, hero.lv));
        mAtt_leadership->setText(global::text(20090, hero.getLeadership(false)));
        mAtt_life->setText(global::text(20024, hero.getHpMax(-1, 0, false)));
        mAtt_ap->setText(global::text(20025, hero.getDamage(-1, 0, false)));
        mAtt_d0->setText(global::text(20026, hero.getDePh(-1, 0, false)));
        mAtt_d1->setText(global::text(20027, hero.getDeMa(-1, 0, false)));
        mFoster->setText(global::text(90652, hero.getPithNum() * 10.0));
        // The total before the next enhancement, which re_swallow_avatar subtracts from the total
        // after it. Partial passes overwrite it during the climb, which is harmless to the bonus
        // because mMultiple has been worked out by then.
        mExp_old = hero.getAllExp(-1, true);
        if (hero.skill0) {
            const auto data = hero.skill0->skillSetData();
            _txtSkillA->setText(skillName + "    " + global::text(20079, hero.slv));
            _infoSkillA->setText(hero.skill0->getInfo());
            _infoSkillBase->setText(global::text(25021, data ? data->warmup : 0, data ? data->cooldown : 0));
        } else {
            for (const auto& f : {_txtSkillA, _infoSkillA, _infoSkillBase}) f->setText(global::text(90021));
        }
        _infoSkillA->setVisible(bool(hero.skill0));
        _infoSkillBase->setVisible(bool(hero.skill0));
    } else {
        mBox_info = std::make_shared<engine::display::Sprite>();
        mBox_info->setX(40);
        mBox_info->setY(5);
        mBox->addChild(mBox_info);
        const std::string font = com::pelvan::global::GlobalConfig::FONT_1;
        mAtt_life = line(global::text(20024, hero.getHpMax(-1, 0, false)), 20, 0x4B2C1B, 130, 35, font);
        mAtt_ap = line(global::text(20025, hero.getDamage(-1, 0, false)), 20, 0x4B2C1B, 130, 35, font);
        mAtt_d0 = line(global::text(20026, hero.getDePh(-1, 0, false)), 20, 0x4B2C1B, 130, 35, font);
        mAtt_d1 = line(global::text(20027, hero.getDeMa(-1, 0, false)), 20, 0x4B2C1B, 130, 35, font);
        int index = 0;
        for (const auto& f : {mAtt_life, mAtt_ap, mAtt_d0, mAtt_d1}) {
            f->setX(-5);
            f->setY(15 + 25 * index++);
            mBox_info->addChild(f);
        }
        mFoster = std::make_shared<element::ZAV_TextField>(global::text(90652, hero.getPithNum() * 10.0), 160, 30);
        mFoster->style("", 20, 0x4B2C1B, "left");
        mFoster->setX(-5);
        mFoster->setY(115);
        mFoster->setTouchable(false);
        mBox_info->addChild(mFoster);
        mExp_old = hero.getAllExp(-1, true);
        // The header lines, placed beside the card.
        const double cardW = mAtt_icon ? mAtt_icon->width() : 90;
        // The header lines are stacked beside the card, so they are placed after it has been made
        // and each takes its position from the one before.
        mAtt_name->setX(cardW);
        mAtt_name->setY(10);
        mAtt_leadership->setX(mAtt_name->x());
        mAtt_leadership->setY(mAtt_name->y() + mAtt_name->height() - 3);
        mAtt_lv->setX(mAtt_name->x());
        mAtt_lv->setY(mAtt_leadership->y() + mAtt_leadership->height() - 3);
        mAtt_maxlv->setX(mAtt_lv->x());
        mAtt_maxlv->setY(mAtt_lv->y() + mAtt_lv->height() - 10);

        lineImg = std::make_shared<engine::display::Quad>(480, 2, 0x9A6E3D);
        lineImg->setY(mAtt_d1->y() + mAtt_d1->height() + 25);
        mBox_info->addChild(lineImg);
        _title_txt = GlobalFunction::createTextField(200, 30, global::text(90397), "", 20, 0x171717, false);
        _title_txt->setHAlign("left");
        _title_txt->setX(lineImg->x() - 5);
        _title_txt->setY(lineImg->y() + 5);
        _title_txt->setTouchable(false);
        mBox_info->addChild(_title_txt);

        skillImg = GlobalFunction::createButton_5(global::text(20091), "UI_btn_3_0000", true, false, 20);
        skillImg->setFontColor(0xFFFFFF);
        // The button's name carries the skill's id to onSkill; an empty name means there is no
        // skill to show.
        skillImg->setName(hero.skill0 && hero.skill0->skillSetData() ? hero.skill0->skillSetData()->id : "");
        skillImg->setX(mAtt_life->width() + 20 + 65);
        skillImg->setY(mAtt_life->y());
        skillImg->addEventListener(Event::TRIGGERED, listen(this, &PanelBetterStart::onSkill));
        mBox_info->addChild(skillImg);
        _txtSkillA = line(hero.skill0 ? skillName + " " + global::text(20492, hero.slv) : global::text(90021), 20,
                          0x171717, 200, 35);
        _txtSkillA->setX(skillImg->x() + skillImg->width() + 3);
        _txtSkillA->setY(skillImg->y() + 5);
        mBox_info->addChild(_txtSkillA);
        _infoSkillA = line(hero.skill0 ? hero.skill0->getInfo() : global::text(90021), 15, 0x4B2C1B, 280, 72, font);
        _infoSkillA->setX(skillImg->x());
        _infoSkillA->setY(skillImg->y() + skillImg->height());
        mBox_info->addChild(_infoSkillA);
        std::string base;
        if (hero.skill0) {
            const auto data = hero.skill0->skillSetData();
            base = global::text(25021, data ? data->warmup : 0, data ? data->cooldown : 0);
        } else {
            base = global::GlobalLanguageStr::getStr(31020, "");
        }
        _infoSkillBase = GlobalTextStyle::getTextField(base, 15, 0x171717, "right", 280, 24, font);
        _infoSkillBase->setTouchable(false);
        _infoSkillBase->setX(_infoSkillA->x() - 10);
        _infoSkillBase->setY(_infoSkillA->y() + _infoSkillA->height() - 25);
        mBox_info->addChild(_infoSkillBase);
        _infoSkillA->setVisible(bool(hero.skill0));
        _infoSkillBase->setVisible(bool(hero.skill0));
        _quad = std::make_shared<engine::display::Quad>(160, 130, 0xFFFFFF);
        _quad->setAlpha(0.01);
        _quad->setX(mAtt_life->x());
        _quad->setY(mAtt_life->y());
        _quad->setTouchable(false);
        mBox_info->addChild(_quad);
    }

    // The love badge.
    const auto love = hero.getLoveList();
    const double loveLv = love.size() > 0 ? love[0] : 0;
    // The second value is measured against the third, so 30 of 120 fills a quarter. A short list
    // or a third value of 0 gives an empty bar instead of a division by zero.
    const double loveRatio = love.size() > 2 && love[2] > 0 ? std::min(1.0, love[1] / love[2]) : 0;
    if (!mAtt_loveBtn) {
        // Without a love level no badge is made, and the test is repeated on later passes, so the
        // badge appears once the hero has gained one.
        if (loveLv > 0) {
            mAtt_loveBtn = GlobalFunction::createButtonEngine(
                "UI_love_bg_0000", Value::newObject({{"t", platform::NumberToString(loveLv)}, {"fs", 14}}));
            mAtt_loveBtn->setFontColor(0xFFFFFF);
            mAtt_loveBtn->setTextPoint(platform::geom::Point(-3, -5));
            mAtt_loveBtn->setX(mAtt_leadership->x() + 90);
            mAtt_loveBtn->setY(mAtt_leadership->y() + 2);
            mBox_top->addChild(mAtt_loveBtn);
            mLove_bar = std::make_shared<com::pelvan::display::ProgressBar>(
                GlobalFunction::getTexture("UI_love_bar_0_0000"), GlobalFunction::getTexture("UI_love_bar_1_0000"),
                Value::newObject({{"f", 3}, {"s", 4}, {"x", 3}, {"y", 3}}));
            mLove_bar->setX(mAtt_loveBtn->x() + mAtt_loveBtn->width());
            mLove_bar->setY(mAtt_loveBtn->y() + 8);
            mLove_bar->setRatio(loveRatio);
            mBox_top->addChild(mLove_bar);
            mAtt_loveBtn->addEventListener(TouchEvent::TOUCH, listen(this, &PanelBetterStart::onTRIGGERED_love));
            mLove_bar->addEventListener(TouchEvent::TOUCH, listen(this, &PanelBetterStart::onTRIGGERED_love));
            mAtt_leadership->setColor(0xFF7777);
        } else {
            mAtt_leadership->setColor(0xFFFFFF);
        }
    } else if (_update) {
        mAtt_loveBtn->setText(platform::NumberToString(loveLv));
        if (mLove_bar) mLove_bar->setRatio(loveRatio);
    }

    // The preview lines.
    if (!mExp_bg) {
        mExp_bg = GlobalFunction::createImage("UI_bar_exp_6_0000");
        mExp_bg->setX(mAtt_lv->x() + 90);
        mExp_bg->setY(mAtt_lv->y() + 5);
        mBox_top->addChild(mExp_bg);
    }
    const double W = mExp_bg->width() - 8;
    // The full bar in whole pixels, which stepExpBar uses as the width at which a level is
    // complete.
    mClip_expMax = static_cast<std::int32_t>(W);
    // The hero on display is handed over, so the preview makes no temporary one and follows the
    // level reached during the climb.
    const Preview p = preview(target, W, mAvatar.get());
    mExp_add = p.exp;
    mSkillUpP = p.skillChance;
    if (mBox_other) {
        // Left alone on partial passes: the choice has been emptied by the reply, and the lines
        // keep the figures of the last full redraw until the sequence ends.
        if (_update) {
            mAtt_expNext->setText(global::text(90400, p.needed));
            mAtt_expAll->setText(global::text(90398, p.exp));
            mAtt_goldAll->setText(global::text(90399, p.gold));
            mAtt_skillP->setText(global::text(90401, p.skillText));
        }
    } else {
        mBox_other = std::make_shared<engine::display::Sprite>();
        mAtt_expAll = line(global::text(90398, p.exp), 20, 0x4B2C1B, 250, 35);
        mAtt_goldAll = line(global::text(90399, p.gold), 20, 0x4B2C1B, 250, 35);
        mAtt_expNext = line(global::text(90400, p.needed), 20, 0x4B2C1B, 250, 35);
        mAtt_skillP = line(global::text(90401, p.skillText), 20, 0x4B2C1B, 250, 35);
        const double half = 560 * 0.5 - 45;
        const std::pair<double, double> at[] = {{-30, 15}, {half, 15}, {-30, 45}, {half, 45}};
        int i = 0;
        for (const auto& f : {mAtt_expAll, mAtt_goldAll, mAtt_expNext, mAtt_skillP}) {
            f->setX(at[i].first);
            f->setY(at[i].second);
            ++i;
            mBox_other->addChild(f);
        }
        mBox_other->setX(60);
        mBox_other->setY(400 - mBox_other->height() - 30);
        mBox->addChild(mBox_other);
    }
    // The cost shown is also the one pressOutcome compares with the player's gold and the one sent
    // with the request.
    mCost_gold = platform::ToInt32(p.gold);

    // The experience bar.
    if (!mExpCurrAdd_bg && !mExpCurr_bg) {
        // The offered fill is added first and the current one second, so the current fill lies on
        // top and only the part beyond it shows as the gain.
        mExpCurrAdd_bg = GlobalFunction::createScale3Image("UI_bar_exp_2_1_0000", 4, 6, 0);
        mExpCurr_bg = GlobalFunction::createScale3Image("UI_bar_exp_2_0000", 4, 6, 0);
        if (mExpCurrAdd_bg) mBox_top->addChild(mExpCurrAdd_bg);
        if (mExpCurr_bg) mBox_top->addChild(mExpCurr_bg);
    }
    for (const auto& fill : {mExpCurrAdd_bg, mExpCurr_bg}) {
        if (!fill) continue;
        fill->setX(mExp_bg->x() + 3);
        fill->setY(mExp_bg->y() + 2);
    }
    if (mExpCurr_bg) mExpCurr_bg->setWidth(p.currentWidth);
    if (mExpCurrAdd_bg) mExpCurrAdd_bg->setWidth(p.addWidth);

    if (_update) {
        // Set to 0 first because checkExpToClip adds to it. The climb is prepared now, from the
        // offered experience and before any request, and stays unused until a result starts the
        // animation.
        mClip_expTime = 0;
        checkExpToClip(gatheredExp(target) + p.exp, hero, hero.lv);
        setAvatarUIGroup();
    }
}

// Rebuilds the row of food tiles from the choice. The ids give the order and the element map gives
// the data; a slot without an id, or with one the map lacks, gets an empty entry and shows as
// free. The row is made anew each time, so its touch listener is attached again below.
void PanelBetterStart::setAvatarUIGroup() {
    if (mBox_avatar) {
        utils::EngineTools::removeChildrenClear(mBox_avatar.get(), true, true);
        screen::removeAndDispose(mBox_avatar);
    }
    mBox_avatar = std::make_shared<engine::display::Sprite>();
    mBox->addChild(mBox_avatar);
    const Value& ids = GlobalData::s_tempAvatarBetterArr;
    const Value& elements = GlobalData::s_tempBetterElements;
    for (int i = 0; i < SLOTS; ++i) {
        Value entry = Value::newObject();
        if (ids.isArray() && static_cast<std::size_t>(i) < ids.length()) {
            const Value& id = ids[static_cast<std::size_t>(i)];
            const std::string key = id.isNullish() ? "" : id.toString();
            if (!key.empty() && elements.isObject() && !elements[key].isNullish()) entry = elements[key];
        }
        auto slot = std::make_shared<element::ItemBetterElement>();
        slot->setX(i * 100.0);
        mBox_avatar->addChild(slot);
        slot->setData(entry);
    }
    // Centred after the tiles are in, as the row's width comes from them.
    mBox_avatar->setX((560 - mBox_avatar->width()) * 0.5);
    // The heading's place in its own box, as the frame's design counts it.
    const double titleY = _title_txt ? _title_txt->y() : 0;
    const double titleH = _title_txt ? _title_txt->height() : 30;
    mBox_avatar->setY(titleY + titleH + 15);
    mBox_avatar->addEventListener(TouchEvent::TOUCH, listen(this, &PanelBetterStart::onTOUCH));
}

// A touch anywhere on the row, on a filled or a free tile, opens the food pop-up. It reacts to the
// beginning of the touch, not to its end.
void PanelBetterStart::onTOUCH(TouchEvent* _event) {
    if (!_event || !mBox_avatar) return;
    if (!_event->getTouch(mBox_avatar.get(), engine::events::TouchPhase::BEGAN)) return;
    GlobalFunction::showPanel_Center("center_better_select", false, true, Value::null(), false);
}

void PanelBetterStart::onSkill(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (!button || button->name().empty()) return;
    // A skill object made just for its text; it ends with this function, while the dialog keeps
    // the finished string.
    module::skill::SkillSet skill(button->name(), nullptr, 1, false);
    AlertButtonGroup group;
    if (mAvatar) group.res = mAvatar->resId();
    const auto data = skill.skillSetData();
    GlobalFunction::popAlert(data ? data->name : std::string(),
                             warn(skill.getInfoDetails(), GlobalTextStyle::COLOR_W_W_Y_G) + "<br>", std::move(group),
                             false);
    _event->stopPropagation();
}

void PanelBetterStart::onTRIGGERED_love(TouchEvent* _event) {
    if (!_event || !mAvatar) return;
    if (!_event->getTouch(this, engine::events::TouchPhase::ENDED)) return;
    const auto love = mAvatar->getLoveList();
    const Value& top = GlobalData::s_mConfig_simple["love_up"];
    // The second value shown is what getLeadership adds when its flag is true, for example 55 - 50
    // = 5.
    const std::string text = global::text(20225, love.empty() ? 0 : love[0],
                                          mAvatar->getLeadership(true) - mAvatar->getLeadership(false),
                                          top.isArray() && top.length() > 0 ? top[std::size_t{0}] : Value(0));
    AlertButtonGroup group;
    group.aid = "A_6993_6";
    GlobalFunction::popAlert("", warn(text), std::move(group), true);
    _event->stopPropagation();
}

// ---- The enhance button and the request ----

void PanelBetterStart::onTRIGGERED_btn(Event*) {
    if (!mAvatar) return;
    // Uses the cost and chance from the last redraw, so the decision fits the figures the player
    // sees.
    const Press press = pressOutcome(*mAvatar, mCost_gold, mSkillUpP);
    auto send = subscriptions().guard([this] { service_swallow(); });
    // Both confirmations share this dialog: agreeing runs the same send as a direct press,
    // declining does nothing. The callback is copied into it, since the dialog outlives this
    // function.
    auto confirm = [send](int textId, std::optional<std::string> aid) {
        AlertButtonGroup group;
        group.ok = send;
        group.no = &GlobalFunction::functionNull;
        group.aid = std::move(aid);
        GlobalFunction::popAlert("", warn(global::text(textId)), std::move(group), true);
    };
    switch (press) {
    case Press::Fostering: GlobalFunction::popError(global::text(10182)); break;
    case Press::NoFood: GlobalFunction::popError(global::text(90034), true); break;
    case Press::NoGold: GlobalFunction::popError(global::text(10023), false, "A_6999_3"); break;
    case Press::ConfirmSkill: confirm(90208, std::nullopt); break;
    case Press::Send: send(); break;
    case Press::ConfirmMaxLevel: {
        const auto tpl = mAvatar->avatarData();
        confirm(90053, tpl ? std::optional<std::string>(tpl->id) : std::nullopt);
        break;
    }
    }
}

// Sends the target, the chosen ids and the cost. The choice is tested again although pressOutcome
// did so, because a confirmation dialog may have stood open in between. An answer applySwallow
// cannot read gives no result and starts no animation.
void PanelBetterStart::service_swallow() {
    shape::ActionPipeline(*this)
        .check([] { return shape::LimitedSelection::heroFood().size() == 0; },
               [] { GlobalFunction::popError(global::text(90034), true); })
        .run([this] {
            // The ids are gathered in an array of the request's own, apart from the global list
            // that is emptied when the reply is applied.
            Value aids = Value::newArray();
            const Value& ids = GlobalData::s_tempAvatarBetterArr;
            for (std::size_t i = 0; ids.isArray() && i < ids.length(); ++i) aids.push(ids[i]);
            net::SendServiceRPCFun::send_user_swallow_avatar(
                screen::guardedReply(*this, [](const Value& re) { return applySwallow(re); },
                                     [this](const Value&, const std::optional<Swallowed>& result) {
                                         if (result) re_swallow_avatar(*result);
                                     }),
                Value::newObject({{"aid", targetId()}, {"aids", aids}, {"gold", mCost_gold}}));
        });
}

// Starts the result animation and records what rose. Both heroes are temporary, built from the
// states applySwallow kept, and go on return; the flags and the multiple stay behind for the frame
// handler and the final redraw.
void PanelBetterStart::re_swallow_avatar(const Swallowed& _result) {
    setClip();
    Reading before(std::make_shared<Avatar>(_result.aid, _result.before));
    Reading after(std::make_shared<Avatar>(_result.aid, _result.after));
    // With 1000 before, 1400 after and 200 offered the ratio is 2, so the doubled result is
    // announced. It must be worked out before the climb, since partial redraws replace mExp_old
    // and mExp_add.
    mMultiple = resultMultiple((after->getAllExp(-1, false) - mExp_old) / mExp_add);
    upPith = before->getPithNum() < after->getPithNum();
    upSlv = before->slv < after->slv;
    upLove = before->loveExp < after->loveExp;
    upLv = before->lv < after->lv;
    upExp = before->exp < after->exp;
    // Held for the whole sequence, so that the player cannot press again while the bar is
    // climbing.
    mTouchLock.take();
    // Moves the sequence from 0 to 1, the climb of the bar. The frame handler returns while
    // mJuggler is null, so the climb waits until setClip_b has set that up.
    mClip_statusB += 1;
    if (const auto& wait = GlobalFunction::s_guidePromptHooks.guideWait) wait();
    checkBtn_selectStatus();
}

// ---- The result animation ----

void PanelBetterStart::setClip() {
    if (!mBox_avatar || !mBox_top) return;
    auto icon = mBox_top->getChildByName(ICON_AVATAR);
    // Each filled tile gets the card's bounds in its own coordinates, as tiles stand in different
    // places. The start is staggered by slot: 0, 3, 6 and so on. All of them report to setClip_b,
    // which acts on the first call alone.
    for (int i = 0; i < mBox_avatar->numChildren(); ++i) {
        auto* tile = dynamic_cast<element::ItemBetterElement*>(mBox_avatar->getChildAt(i).get());
        if (!tile || tile->data()["id"].isNullish()) continue;
        const platform::geom::Rectangle rec = icon ? icon->getBounds(tile) : platform::geom::Rectangle();
        tile->setClipFun(rec, subscriptions().guard([this] { setClip_b(); }), i * 3);
    }
}

void PanelBetterStart::setClip_b() {
    // Several tiles report here; after the first, the status is no longer 0 and the others are
    // ignored, so the effect is made once.
    if (mClip_status != 0) return;
    mClip_status = 1;
    setJuggler();
    auto icon = mBox_top ? mBox_top->getChildByName(ICON_AVATAR) : nullptr;
    const platform::geom::Rectangle b = icon ? icon->getBounds(this) : platform::geom::Rectangle();
    mClip_a = map::EffectLayer::newMc("E_1001", 15, 0, 30, false);
    if (mJugglerBox) {
        // Brought to the front so that the effect is drawn over the card, then centred on the card
        // in the panel's own coordinates.
        setChildIndex(mJugglerBox, numChildren() - 1);
        mJugglerBox->setX(std::trunc(b.x + b.width / 2));
        mJugglerBox->setY(std::trunc(b.y + b.height / 2));
    }
    if (!mClip_a) return;
    mClip_a->setScaleX(1.4);
    mClip_a->setScaleY(1.4);
    mClip_a->setAlpha(0.5);
    mClip_a->setX(mClip_a->x() - 12);
    // Without looping the clip reaches its end, which the frame handler counts in order to replay
    // it a fixed number of times.
    mClip_a->setLoop(false);
    if (mJugglerBox) mJugglerBox->addChild(mClip_a);
    if (mJuggler) mJuggler->add(mClip_a);
    mClip_a->play();
}

// Drives both animations frame by frame. mClip_status counts the runs of the effect on the card;
// mClip_statusB is the main sequence: 0 idle, 1 the bar climbs, 2 the bonus word is chosen, 3 the
// word is on screen, 4 and above a short pause that ends in finishSequence.
void PanelBetterStart::onENTER_FRAME_juggler(engine::events::EnterFrameEvent* _event) {
    if (!mJuggler) return;
    if (_event) mJuggler->advanceTime(_event->passedTime());
    if (mClip_a && !mClip_a->loop() && mClip_a->isComplete()) {
        // The status is 1 when the clip starts. The first two endings make it 2 and 3 and play it
        // again; the third makes it 4, and the clip is removed and the status set to 5. It thus
        // runs three times.
        mClip_status += 1;
        mClip_a->stop();
        if (mClip_status == 4) {
            mClip_status = 5;
            if (mJuggler) mJuggler->remove(mClip_a.get());
            screen::removeAndDispose(mClip_a);
        } else if (mClip_status <= 3) {
            mClip_a->play();
        }
    }
    switch (mClip_statusB) {
    case 1: stepExpBar(); break;
    case 2:
        // The word is shown for a result of two or three times the offer, and not for a hero that
        // has reached its level cap.
        if (mMultiple > 1 && mAvatar && mAvatar->lv < mAvatar->getLvMax()) {
            mClip_spr = stage::OverlayHooks::superWord(mMultiple == 3 ? "50003" : "50004", mMultiple == 3 ? 2 : 1, 0.65,
                                                       0, 0);
            mClip_statusB = 3;
            // If no word could be made there is nothing to wait for, so the sequence goes straight
            // to the pause.
            if (!mClip_spr) mClip_statusB = 4;
        } else {
            // Without a word the pause is skipped: 2 + 15 + 1 = 18 is past 14, so the sequence
            // ends in this same frame.
            mClip_statusB += 15;
            ++mClip_statusB;
            if (mClip_statusB > 14) finishSequence();
        }
        break;
    case 3:
        // Waits as long as the word is still on the stage. Once it has gone, the pause begins in
        // the same frame through the fallthrough.
        if (mClip_spr && mClip_spr->stage()) break;
        mClip_spr.reset();
        mClip_statusB = 4;
        [[fallthrough]];
    default:
        if (mClip_statusB >= 4) {
            // Counts frames from 4 and ends at 15, which makes a pause of eleven frames.
            ++mClip_statusB;
            if (mClip_statusB > 14) finishSequence();
        }
        break;
    case 0: break;
    }
}

// Moves the bar one frame further. While levels remain in mClip_expTime it fills the bar, raises
// the hero by one level and redraws; after the last it climbs to the remaining share and hands
// over to state 2.
void PanelBetterStart::stepExpBar() {
    if (mClip_exp || !mAvatar || !mExpCurr_bg) return;
    Avatar& hero = *mAvatar;
    // A hero at its cap has no more levels to climb, so any left in the count are dropped.
    if (hero.lv >= hero.getLvMax()) mClip_expTime = 0;
    const double w = mExpCurr_bg->width();
    if (mClip_expTime >= 1) {
        if (mClip_expMax <= w) {
            mClip_expTime -= 1;
            mExpCurr_bg->setWidth(10);
            // Changes the panel's own hero for display; the player's record was already updated by
            // applySwallow. setUI(false) then shows the new level without replacing this hero.
            hero.lv += 1;
            hero.exp = 0;
            sound::SoundManager::getOnlyExample().playSound(hero.lv < hero.getLvMax() ? "avatarLvUp" : "skill1", -1);
            setUI(false);
        } else {
            // A tenth of the full width per frame, held at the full width: with a bar of 100 and a
            // fill of 27, seven steps reach 97 and the eighth stops at 100. The level is raised in
            // the frame after that.
            mExpCurr_bg->setWidth(std::min<double>(mClip_expMax, w + mClip_expMax / 10.0));
            sound::SoundManager::getOnlyExample().playAvatar("avatarExpUp", -1);
        }
        return;
    }
    sound::SoundManager::getOnlyExample().playAvatar("avatarExpUp", -1);
    const double target = mClip_expMax * (static_cast<double>(mClip_expLast) / mClip_expLastMax);
    // 0 divided by 0 gives no usable target, and a fill already at or past the target has nowhere
    // to go; both end the climb instead of waiting for ever.
    if (std::isnan(target) || w >= target) {
        mClip_exp = true;
        mClip_statusB = 2;
        return;
    }
    // The target is among the limits, so the last step lands on it exactly and the test above ends
    // the climb in the next frame.
    mExpCurr_bg->setWidth(std::min({static_cast<double>(mClip_expMax), w + target / 10, target}));
}

// Ends the sequence and returns the panel to rest. The order counts: setClip_super needs
// mMultiple, which the redraw in update() sets to 0, and the animation parts are dropped before
// that redraw begins. The redraw also gives the touch back and shows the words for what rose.
void PanelBetterStart::finishSequence() {
    mClip_statusB = 0;
    setClip_super();
    if (mJuggler) mJuggler->purge();
    delJuggler();
    mClip_a.reset();
    update();
}

void PanelBetterStart::setClip_super() {
    if (!stage() || mMultiple <= 1 || !mBox_top) return;
    auto icon = mBox_top->getChildByName(ICON_AVATAR);
    if (!icon) return;
    // Measured in stage coordinates, because the effect is handed to the overlay and not added to
    // this panel. Its scale grows with the result: 1.8 for a double one and 2.2 for a triple one.
    const platform::geom::Rectangle b = icon->getBounds(stage());
    stage::OverlayHooks::effect("E_4900", std::trunc(b.x + b.width / 2) + 5, std::trunc(b.y + b.height / 2) + 2,
                                1 + 0.4 * mMultiple, -1, 2);
    sound::SoundManager::getOnlyExample().playSound("skill2", -1);
}

// Splits the experience into whole levels to climb and a remainder for the last bar, and stores
// them for stepExpBar. The steps are added to mClip_expTime, so the caller sets it to 0 first. A
// walk that was stopped leaves the remainder of the earlier call in place.
void PanelBetterStart::checkExpToClip(double _allExp, const Avatar& _avatar, std::int32_t _lv) {
    // The levels the experience climbs, as the server's record of the enhancement climbs them; the
    // animation shows at most 99 of them.
    const Avatar::ExpWalk walk = _avatar.walkExp(_allExp, _lv, std::max(0, 99 - mClip_expTime));
    mClip_expTime += walk.steps;
    if (walk.stopped) return;
    mClip_expLast = static_cast<std::int32_t>(walk.exp);
    mClip_expLastMax = walk.next;
}

// ---- Closing ----

void PanelBetterStart::onTRIGGERED_closePanel(Event* _event) {
    // The team is told before the panel closes; the refresh events below follow once the base
    // class has closed it.
    dispatch("change_team_member", GlobalData::s_tempTeamSelect);
    showRosterList(true);
    PanelBase::onTRIGGERED_closePanel(_event);
    dispatch("update_avatar_better");
    dispatch("update_team_avatar_list");
    dispatch("update_avatar_starup");
}

// Takes down the widgets setUI made, apart from the two outer boxes, which onREMOVED_FROM_STAGE
// removes afterwards. The hero goes first when asked, since its card is released with it.
void PanelBetterStart::delUI(bool _clearAvatar) {
    if (_clearAvatar) releaseHero(mAvatar);
    screen::removeAndDispose(mExp_bg, mExpCurr_bg, mExpCurrAdd_bg);
    for (auto* box : {&mBox_info, &mBox_other, &mBox_avatar}) {
        if (!*box) continue;
        utils::EngineTools::removeChildrenClear(box->get(), true, true);
        screen::removeAndDispose(*box);
    }
    screen::forget(mAtt_name, mAtt_lv, mAtt_life, mAtt_ap, mAtt_d0, mAtt_d1, mAtt_expNext, mAtt_expAll, mAtt_goldAll,
                   mAtt_skillP);
}

void PanelBetterStart::onREMOVED_FROM_STAGE(Event* _event) {
    mTouchLock.release();
    showRosterList(true);
    // Leaving the panel drops whatever food was still chosen, so the next opening starts with an
    // empty choice.
    GlobalFunction::clearAvatarBetterItems();
    // Listeners go before the widgets, so an update event cannot redraw a panel that is being
    // taken apart.
    subscriptions().clear();
    screen::removeAndDispose(mClip_a);
    if (mClip_spr) mClip_spr->removeFromParent(true);
    mClip_spr.reset();
    delJuggler();
    delUI(true);
    for (auto* box : {&mBox, &mBox_top}) {
        if (!*box) continue;
        utils::EngineTools::removeChildrenClear(box->get(), true, true);
        screen::removeAndDispose(*box);
    }
    screen::forget(mAtt_icon, mImg_info_bg, mBtn, mBtn_select, mAtt_leadership, mAtt_maxlv, mAtt_loveBtn, mLove_bar,
                   mFoster, lineImg, _quad, _title_txt, _txtSkillA, _infoSkillA, _infoSkillBase, skillImg);
    // The base class is called after this panel's own parts are gone; the events that follow reach
    // other listeners when the teardown is complete.
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("");
    dispatch("update_dn_team_ui");
    dispatch("change_team_member", GlobalData::s_tempAvatarBetter);
}

}  // namespace com::pelvan::game::ui::panel
