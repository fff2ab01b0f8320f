// The arena view of the result screen: the record brought up to date from the fight result, the
// title and three text blocks (four on a defeat) sliding in, the title reward after a rise into
// the first five titles, and the card-flip bonus once the value block has arrived.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelFightAward.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::panel {

using com::pelvan::display::TextFieldHtmlRenderer;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

// Turns an arena result into a page of timed text blocks while writing it into the player record
// step by step. Values from before the fight, such as title, level and gold, are read ahead of the
// write that changes them, and the later comparisons depend on that order. The blocks are armed
// through armBlock and placed from one another's drawn size, with the value block's arrival
// opening the card flip. A defeat adds a button and a hint and ends there; a victory goes on to
// the level and energy. The start of the view, beginCardFlipView, also serves the fragment hunt.
const std::vector<std::uint32_t> kGold{0xFFCC66, 0xFFCC66, 0xFFCC66, 0xD23939};
const std::vector<std::uint32_t> kRed{0xD23939, 0xD23939, 0xD23939, 0xD23939};

Value lines(std::initializer_list<std::string> items) {
    Value out = Value::newArray();
    for (const auto& item : items) out.push(Value(item));
    return out;
}

// One reward line in the reward lines' palette.
std::string rewardLine(const std::string& text) {
    // Labels and values both pass through here, so the rows of the two blocks share one format and
    // can line up side by side.
    return Tools::formatLineX(text, GlobalTextStyle::COLOR_W_Y_Y_Y, 1000, 20, false, "left");
}

}  // namespace

// A missing name gives an empty string, so the result line then shows just the outcome.
std::string PanelGameEndAward::arenaRivalName() {
    const Value& name = GlobalData::s_pvp_rival["name"];
    return name.isNullish() ? std::string() : Tools::escapeText(name.toString());
}

// Takes the level from the fight result, unlike huntExperience, which reads it from the player
// record. It can therefore be called after the record has been written.
int PanelGameEndAward::arenaExperience(const Value& data) {
    return global::ContestRules::arenaExperience(GlobalData::s_mConfig_simple, platform::ToNumber(data["lv"]),
                                                 platform::ToNumber(GlobalData::s_pvp_rival["indexID_s"]));
}

// The victory flag selects the case inside ContestRules; the number comes back as text, ready for
// its row.
std::string PanelGameEndAward::arenaMarks(bool won) {
    return platform::NumberToString(global::ContestRules::arenaMarks(GlobalData::s_mConfig_simple["pvp_config"], won));
}

// The old gold has to be read before arenaResult writes the new total, or the gain would come out
// as 0. From 1500 to 1820 the answer is 320; from 1500 to 1400 it is 0.
int PanelGameEndAward::applyArenaRecord(const Value& data) {
    // The gold line shows this fight's gain: 0 when the gold did not grow (or either total is
    // missing).
    const utils::ReplyFields fields(data, "arena result");
    const auto gold = fields.number("gold", utils::ReplyFields::Optional);
    const double before = platform::ToNumber(GlobalData::s_userData()["gold"]);
    int gain = 0;
    // Three conditions must hold: the result carries gold, the old total is a real number, and the
    // difference is positive. The fraction is dropped.
    if (gold && std::isfinite(before) && *gold - before > 0) gain = platform::ToInt32(std::trunc(*gold - before));
    global::BattleRecords::arenaResult(data);
    return gain;
}

// Kept apart from applyArenaRecord because the view needs the new rank early, for the rank text,
// but after the old title has been looked up.
void PanelGameEndAward::applyArenaRank(const Value& data) { global::BattleRecords::arenaRank(data); }

void PanelGameEndAward::applyArenaEnergy(const Value& data) { global::BattleRecords::fightEnergy(data); }

// The work is deferred to the block's layout function because its size is not known before it is
// drawn. The place step sets the starting position and the animate step the targets; both may read
// the drawn size.
void PanelGameEndAward::armBlock(const std::shared_ptr<TextFieldHtmlRenderer>& block,
                                 std::function<void(TextFieldHtmlRenderer&)> place, double delay,
                                 std::function<void(engine::animation::Tween&, TextFieldHtmlRenderer&)> animate,
                                 std::function<void()> then, bool linear) {
    // The function below is stored in the block, so it holds the block weakly; a shared pointer
    // would form a cycle.
    std::weak_ptr<TextFieldHtmlRenderer> weak = block;
    block->mLayoutFun = subscriptions().guard(
        [weak, place = std::move(place), delay, animate = std::move(animate), then = std::move(then), linear, this](
            const std::vector<Value>&) {
            auto text = weak.lock();
            auto* juggler = global::gameJuggler();
            // If the block has gone or there is no juggler, nothing is placed or tweened and the
            // follow-up does not run.
            if (!text || !juggler) return;
            place(*text);
            auto tween = std::make_shared<engine::animation::Tween>(
                Value(std::static_pointer_cast<engine::display::DisplayObject>(text)), 0.7,
                linear ? engine::animation::Transitions::LINEAR : engine::animation::Transitions::EASE_OUT);
            tween->setDelay(delay);
            animate(*tween, *text);
            // The follow-up gets a guard of its own, because it runs later than the layout
            // function, when the screen may have been closed in the meantime.
            if (then) tween->setOnComplete(engine::utils::Callback(std::function<void()>(subscriptions().guard(then))));
            juggler->add(tween);
        });
}

// Reads and writes alternate here, so steps cannot be moved freely: old level and old title, then
// the new rank, then the gold gain together with the record write, then the new title.
void PanelGameEndAward::setUIInfo_pvp() {
    const double W = GlobalData::s_mStageWidth;
    // The screen waits for the card flip; the late level check listens.
    setTouchable(false);
    // Subscribed before the result is looked at, so the level check is in place even if the view
    // stops early below.
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::CHECK_IS_LV,
                               listen(this, &PanelGameEndAward::checkIsLv));
    const Value data = beginCardFlipView();
    if (data.isNull()) return;
    const bool won = platform::LooseEquals(data["sign"], Value(1));
    // By now beginCardFlipView has stored the drops; leaving here skips just the arena texts and
    // the arena record.
    if (!GlobalData::s_isPVP()) return;
    _lvOld = GlobalData::s_userData()["lv"].toInt32();
    // The outcome, the title before, the new rank.
    const std::string outcome = global::text(won ? 90097 : 90098);
    // Looked up before applyArenaRank changes the rank; afterwards both titles would be equal and
    // a rise could not be seen.
    const int oldTitle = GlobalFunction::check_pvp_list_title(
        GlobalData::s_userData()["records"]["current_rank"].toInt32());
    applyArenaRank(data);

    // The title.
    auto title = GlobalTextStyle::getTextField(global::text(20108), 30, 0xFFFFFF, "center", 125, 46);
    title->setX((W - title->bounds().width) / 2);
    title->setY(60);
    mBox->addChild(title);

    // The result block (the opponent's name is player text: escaped before it becomes HTML).
    const std::string rankText =
        won ? global::text(90100, GlobalData::s_userData()["records"]["current_rank"]) : global::text(90099);
    auto blockA = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    blockA->setText(Tools::formatHtmlTextBr(
        lines({Tools::formatLineX(outcome, kGold, 30, 20, false, "left") +
                   Tools::formatLineX(arenaRivalName(), kRed, 20, 20, false, "left"),
               Tools::formatLineX(rankText, kGold, 50, 20, false, "left"), ""}),
        "center"));
    blockA->setAlpha(0);
    blockA->setY(title->y() + 60);
    // Starts at a fixed x of 190 and slides to the centre, which is worked out from the drawn
    // width when the tween is made.
    armBlock(blockA, [](TextFieldHtmlRenderer& a) { a.setX(190); }, 0.2,
             [W](engine::animation::Tween& t, TextFieldHtmlRenderer& a) {
                 t.animate("alpha", 1);
                 t.animate("x", std::trunc((W - a.getTextSnapshotFrame().width) / 2));
             },
             nullptr);
    mBox->addChild(blockA);
    std::weak_ptr<TextFieldHtmlRenderer> weakA = blockA;
    // Evaluated when the lower blocks are laid out, not here, so that it sees the result block's
    // drawn height. If that block has gone the answer is 0.
    auto belowA = [weakA] {
        auto a = weakA.lock();
        return a ? a->y() + a->getTextSnapshotFrame().height : 0.0;
    };

    // The labels.
    auto blockB = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // The rows must match those of the value block below in number and order: two on a defeat, a
    // third for the experience on a victory.
    std::vector<std::string> labels{rewardLine(global::text(20111)), rewardLine(global::text(20297))};
    if (won) {
        sound::SoundManager::getOnlyExample().playSound("sound02", -1);
        labels.push_back(rewardLine(global::text(20112)));
    }
    Value labelLines = Value::newArray();
    for (const auto& l : labels) labelLines.push(Value(l));
    blockB->setText(Tools::formatHtmlTextBr(labelLines, "center"));
    blockB->setAlpha(0);
    // Shares its top with the value block, since both use belowA. It moves from 190 to 235 while
    // fading in.
    armBlock(blockB, [belowA](TextFieldHtmlRenderer& b) {
                 b.setX(190);
                 b.setY(std::trunc(belowA()));
             },
             0.5,
             [](engine::animation::Tween& t, TextFieldHtmlRenderer&) {
                 t.animate("alpha", 1);
                 t.animate("x", 235);
             },
             nullptr);
    mBox->addChild(blockB);

    // The values; the card flip follows their arrival.
    // The record is written here, after the gain is measured against the old gold.
    getL = applyArenaRecord(data);
    const std::string marks = arenaMarks(won);
    const std::string experience = std::to_string(arenaExperience(data));
    auto blockC = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    Value valueLines = lines({rewardLine(std::to_string(getL)), rewardLine(marks)});
    // The third row has the same condition as the third label, which keeps the two columns the
    // same length.
    if (won) valueLines.push(Value(rewardLine(experience)));
    blockC->setText(Tools::formatHtmlTextBr(valueLines, "center"));
    blockC->setAlpha(0);
    // On a stage 640 wide the values start at 295 and come to rest at 335, to the right of the
    // labels.
    const double x3 = std::trunc(W / 2 - 25);
    armBlock(blockC, [belowA, x3](TextFieldHtmlRenderer& c) {
                 c.setX(x3);
                 c.setY(std::trunc(belowA()));
             },
             0.6,
             [x3](engine::animation::Tween& t, TextFieldHtmlRenderer&) {
                 t.animate("alpha", 1);
                 t.animate("x", x3 + 40);
             },
             [] { PanelFightAward::openOrSkip(); });
    mBox->addChild(blockC);

    // The title after the fight.
    const int newTitle = GlobalFunction::check_pvp_list_title(
        GlobalData::s_userData()["records"]["current_rank"].toInt32());
    // A smaller number is the higher title. From 7 to 4 raises the flag; from 8 to 6 does not,
    // being outside the first five, and neither does staying at 4.
    if (newTitle <= 5 && newTitle < oldTitle) GlobalData::s_PVPupClip = true;

    // The title reward. A result without a gift skips only the pop-up.
    if (GlobalData::s_PVPupClip) {
        const Value& gift = data["win_gift"];
        std::string type;
        // The gift is keyed by its type, so the key is what is wanted here. A gift of {"gold":
        // 500} gives the type "gold" and the value 500. With several keys the last one visited
        // stays.
        if (gift.isObject() && gift.object())
            for (const auto& [key, value] : gift.object()->members()) type = std::string(key.str());
        // An empty type means there was no usable gift; the pop-up and the share offer are then
        // both left out.
        if (!type.empty()) {
            // The view is used for its message, which goes into the pop-up text next to the
            // title's name.
            const global::AwardView view =
                GlobalFunction::getAwardByType(type, gift[type], false, Value::null(), "", true, -1);
            // The title's name is a text id of the "pvp_robot" table.
            const Value titleNameId = GlobalData::s_mConfig_pvp_robot[std::to_string(newTitle)]["name"];
            const std::string titleName = global::GlobalLanguageStr::getLanguageStr(titleNameId);
            global::AwardHooks::showAward(type, global::text(90102, view.msg, titleName), gift[type], false, Value::null());
            checkSharePVP_VQM();
        }
    }

    if (!won) {
        // The advice step, the way to the team screen and the hint.
        screen::PveHubHooks::check("M10_2");
        mBtn_pvp = std::make_shared<element::ZAV_Scale9Button>(global::text(20312), 150, 70,
                                                                element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
        mBtn_pvp->setX(std::trunc((W - mBtn_pvp->width()) / 2));
        mBtn_pvp->setY(600);
        mBtn_pvp->addEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::onTRIGGERED_pvp));
        mBox->addChild(mBtn_pvp);
        auto blockD = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        blockD->setText(Tools::formatHtmlTextBr(
            lines({Tools::formatLineX(global::text(90101), kRed, 1000, 20, false, "left")}), "center"));
        blockD->setAlpha(0);
        std::weak_ptr<TextFieldHtmlRenderer> weakB = blockB;
        // Placed under the labels with one hint height as the gap: if the result block ends at
        // 250, the labels are 60 high and the hint 20, it stands at 330. It fades in without
        // sliding.
        armBlock(blockD, [belowA, weakB](TextFieldHtmlRenderer& d) {
                     auto b = weakB.lock();
                     d.setX(190);
                     d.setY(belowA() + (b ? b->getTextSnapshotFrame().height : 0) + d.getTextSnapshotFrame().height);
                 },
                 0.6, [](engine::animation::Tween& t, TextFieldHtmlRenderer&) { t.animate("alpha", 1); }, nullptr,
                 /*linear=*/true);
        mBox->addChild(blockD);
        // beginCardFlipView switched this box off; it has to be on again for the team button to be
        // pressed.
        mBox->setTouchable(true);
        // The level and energy steps below belong to a victory and are not reached after a defeat.
        return;
    }
    // A victory.
    mStatus_up = data["lv"].isNumber() && !platform::LooseEquals(GlobalData::s_userData()["lv"], data["lv"]);
    if (!module::map::GameMap::isLoad) applyArenaEnergy(data);
}

// Presses are ignored until the card flip has closed, so the player cannot leave for the team
// screen ahead of the bonus.
void PanelGameEndAward::onTRIGGERED_pvp(Event*) {
    if (!_isFightAward) return;
    GlobalFunction::showPanel_Center("equip_fun_change_pvp", false, true, Value::null(), false);
}

void PanelGameEndAward::checkSharePVP_VQM() { com::pelvan::game::global::GlobalPFExt::pfShare(5, ""); }

// Called once at the start of the arena and hunt views. Without a stored result it leaves before
// changing anything. With one whose data is empty, the flags are set and the box is switched off,
// but no drops are stored. Both cases answer null, and the callers stop on that.
Value PanelGameEndAward::beginCardFlipView() {
    if (!GlobalData::s_gameEndAwardObj.toBoolean()) return Value::null();
    GlobalData::s_isGameEndAward = true;
    if (mBox) mBox->setTouchable(false);
    mStatus_award = true;
    Value data = GlobalData::s_gameEndAwardObj["data"];
    if (!data.toBoolean()) return Value::null();
    // The drops are written before the result is handed back, so the callers must not store them a
    // second time.
    give_avatar_equip_fragment(data);
    return data;
}

}  // namespace com::pelvan::game::ui::panel
