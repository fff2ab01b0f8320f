// The story-stage view of the result screen: the fight result taken into the player record through
// its road (BattleRecords' story steps, which the status bar hears), then the page (defeat message,
// title, reward lines, stars and the DN-stone line).
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include <cmath>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/panel/ResultTweens.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/HtmlTextFormat.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using utils::Tools;

namespace {

const std::vector<std::uint32_t> kTitleColours{0xFFCC00, 0xFFDD80, 0x00FF00, 0xFF3300};

// A null or missing value becomes empty text, so a config row without a name or a team slot
// without a figure never prints a word such as "null" on the page.
std::string asText(const Value& v) { return v.isNullish() ? std::string() : v.toString(); }

// Drops the fraction toward zero (12.9 gives 12) and turns NaN or an infinity into 0, so a missing
// config number cannot spread through the reward sums.
double wholeNumber(double v) { return std::isfinite(v) ? std::trunc(v) : 0; }

std::int32_t wholeInt(const Value& v) { return platform::ToInt32(platform::ToNumber(v)); }

// What a stage's result page told when its fight was first shown: a local replay of that fight
// shows the same page, though the record it reads has taken the result already (the stage is
// cleared and the stones are held by then, which would read as no first clear and no stones).
struct FirstShowing {
    std::string combatId;
    bool firstWin = false;
    double dnStone = 0;
};

// One record for the whole run of the program, shared by every instance of this panel. It
// remembers only the latest fight shown outside a replay: setUIInfo overwrites it each time, so a
// replay of an older stage finds no match.
FirstShowing& firstShowing() {
    static FirstShowing shown;
    return shown;
}

// The first showing of this stage's fight, when this page is a local replay of it.
const FirstShowing* replayedShowing(const std::string& combatId) {
    // The empty check matters because a record that was never written has an empty combatId, which
    // would otherwise match a page without a stage id. The pointer leads into the shared record,
    // which setUIInfo rewrites only when isLoad is false, so it does not change while a replay is
    // using it.
    const FirstShowing& shown = firstShowing();
    return module::map::GameMap::isLoad && !combatId.empty() && shown.combatId == combatId ? &shown : nullptr;
}

}  // namespace

// ---- The reward values ----

PanelGameEndAward::StoryRewards PanelGameEndAward::storyRewards(bool _won, int _diff, const Value& _stage,
                                                                bool _firstWin, bool _randomAv) {
    const Value& player = GlobalData::s_userData();
    const Value& expConfig = GlobalData::s_mConfig_simple["exp_config"];
    const double lv = platform::ToNumber(player["lv"]);
    // Written as a negation so that a missing exp_config or a level that is not a number also
    // counts as the maximum, which makes the experience reward 0.
    const bool atMax = !(expConfig.isArray() && lv < platform::ToNumber(expConfig[3]));
    double gold = _won ? wholeNumber(platform::ToNumber(_stage["gold"])) : 0;
    double exp = _won && !atMax ? wholeNumber(platform::ToNumber(_stage["exp"])) : 0;
    // Read from the live player record, so setUIInfo calls this only after storyTotals has taken
    // the result; called earlier, the remainder would be based on the experience from before the
    // fight.
    const double toNext = wholeNumber(GlobalFunction::getCurrLvMaxEXP(platform::ToInt32(lv)) -
                                      platform::ToNumber(player["exp"]));
    const Value row = command::map::GameMapData::getDiffConfig(_diff);
    const double factor = _firstWin ? 2 : 1;
    // Multiplies by the difficulty row and by 2 on a first clear. With 150 gold, a row factor of
    // 1.5 and a first clear, 150 * 2 * 1.5 gives 450; without a difficulty row the factor is 1 and
    // the result is 300. A factor that is not finite makes the reward 0.
    auto scale = [&](double amount, std::size_t element) {
        const double f = row.isArray() ? platform::ToNumber(row[element]) : 1;
        return Tools::toInt(amount * factor * (std::isfinite(f) ? f : 0));
    };
    StoryRewards out;
    out.gold = platform::NumberToString(scale(gold, 3));
    out.exp = platform::NumberToString(scale(exp, 2));
    out.toNext = platform::NumberToString(toNext);
    // The team's bonus is appended as text, not added to the number, so the line reads like "300
    // +50". Element 5 goes to gold and element 4 to experience, which shows 0 at the maximum
    // level. The record is read before setUIInfo calls storyEncounters, so it is the one that
    // stood when the fight ended.
    if (_randomAv && _won) {
        const Value& rec = player["random_avatars"][std::to_string(_diff)];
        const Value& team = rec["random_team"];
        if (rec.toBoolean() && team.isArray() && team.toBoolean()) {
            out.gold += global::text(20207, " +" + asText(team[5]));
            out.exp += global::text(20207, " +" + (atMax ? std::string("0") : asText(team[4])));
        }
    } else if (!_randomAv && _firstWin) {
        out.gold += global::text(20229);
        out.exp += global::text(20229);
    }
    return out;
}

// ---- The view ----

void PanelGameEndAward::setUIInfo() {
    // Reset before any branch or early return, so a figure from an earlier call cannot remain.
    mDn_stone = 0;
    if (GlobalData::s_isFragment()) {
        setUIInfo_fragment();
        return;
    }
    if (GlobalData::s_isPVP()) {
        setUIInfo_pvp();
        return;
    }
    if (!GlobalData::s_gameEndAwardObj.toBoolean()) return;
    // From here the panel is marked as showing and its box stops taking touches, even when the
    // check on the result data below ends the method without drawing a page.
    GlobalData::s_isGameEndAward = true;
    mIsBinding = false;
    if (mBox) mBox->setTouchable(false);
    mStatus_award = true;
    const Value result = GlobalData::s_gameEndAwardObj["data"];
    if (!result.toBoolean()) return;
    give_avatar_equip_fragment(result);
    // These must be copies, not references: a random-encounter fight clears s_tempPVE_battleID
    // further down, while the completion check at the end still needs the id.
    const std::string battleId = GlobalData::s_tempPVE_battleID;
    const std::string combatId = GlobalData::s_tempPVE_combatID;
    const std::string kind = GlobalData::s_tempPVE_type;
    // Taken before any BattleRecords step, because the end of the method compares it with
    // passAfter to see whether this very fight completed the battle.
    const Value passBefore = GlobalFunction::passBattleInfo(battleId);
    const bool won = platform::LooseEquals(result["sign"], Value(1));

    // DN stones: the gain, then the new total.
    mDn_stone = global::BattleRecords::storyStones(result);
    // storyStones still runs on a replay, but its figure is then replaced by the one remembered
    // from the first showing.
    const FirstShowing* replayed = replayedShowing(combatId);
    if (replayed) mDn_stone = replayed->dnStone;
    if (GlobalData::s_isNoFriendToPVE) mStatus_award = false;

    // The assisting player: the score, and his cool-down unless he is a robot.
    global::BattleRecords::storyHelper(result, GlobalData::s_tempHelpAvatar);

    GlobalData::s_tempPVE_battleID_isFirstWin = false;
    // Must stay above storyTotals: once the record holds the new level, both sides would be equal
    // and a level-up would go unnoticed.
    mStatus_up = !platform::LooseEquals(GlobalData::s_userData()["lv"], result["lv"]);
    const Value battleRow = GlobalFunction::getPveBattleCfg(kind)[battleId];
    const Value stageRow = GlobalFunction::getPveCombatCfg(kind)[combatId];
    // Only the hard kind maps to 1; normal and activity stages both use 0, which selects the
    // difficulty row, the random-encounter record and the title suffix.
    const int diff = kind == "status_pve_hard" ? 1 : 0;

    // Progress and the first clear.
    if (const auto isNew = global::BattleRecords::storyProgress(result, diff == 1)) _isFirstWin = *isNew;

    // Currencies and level.
    global::BattleRecords::storyTotals(result);

    // Energy, unless the fight was replayed here.
    if (!module::map::GameMap::isLoad) {
        // The snapshot has to come before fightEnergy, which changes the energy; mBeforeEn would
        // otherwise hold the values from after the fight.
        const auto before = GlobalFunction::getEnergy();
        mBeforeEn = Value::newObject(
            {{"energy", before.energy}, {"max", before.max}, {"maxExtra", before.maxExtra}, {"sec", before.sec}});
        global::BattleRecords::fightEnergy(result);
    }

    const Value passAfter = GlobalFunction::passBattleInfo(battleId);
    // Needs both a first clear of the stage and a battle that now counts as passed, so clearing an
    // early stage of an unfinished battle leaves it false.
    GlobalData::s_tempPVE_battleID_isFirstWin = _isFirstWin && passAfter["isPass"].toBoolean();

    // The outcome.
    int stars = 0;
    // A defeat leaves stars at 0, so the overlay below gets 0 and 3. On a win, the level-up clip
    // and the avatar award check exclude each other.
    if (won) {
        stars = wholeInt(result["combat_star"]);
        if (mStatus_up) {
            setClip_lv();
            screen::PveHubHooks::check("M12_1");
        } else {
            checkAwardAvatar();
        }
        // Win counts.
        if (global::BattleRecords::storyWin(kind, battleId, combatId, module::map::GameMap::isLoad)) _isFirstWin = true;
    } else {
        screen::PveHubHooks::check("M10_1");
        showDefeatMessage();
    }

    // Title and reward values.
    auto title = showStoryTitle(diff, battleRow, stageRow);
    isRandom_avatars = false;
    const bool randomAv = result["random_av"].toBoolean();
    // A random encounter is not part of the battle's progress, so the remembered battle ids are
    // cleared, the second one on the side that matches the difficulty.
    if (randomAv) {
        isRandom_avatars = true;
        GlobalData::s_tempPVE_battleID_isFirstWin = false;
        GlobalData::s_tempPVE_battleID.clear();
        if (diff == 0) GlobalData::s_tempPVE_battleID_normal.clear();
        else GlobalData::s_tempPVE_battleID_hard.clear();
        if (won) sound::SoundManager::getOnlyExample().playSound("sound04");
    }
    const bool firstWinShown = replayed ? replayed->firstWin : _isFirstWin;
    // Stored only now, because storyWin may still have turned _isFirstWin to true. On a replay
    // nothing is stored, since the values read then come from a record that already holds the
    // result.
    if (!module::map::GameMap::isLoad) firstShowing() = FirstShowing{combatId, _isFirstWin, mDn_stone};
    const StoryRewards rewards = storyRewards(won, diff, stageRow, firstWinShown, randomAv);
    // The title must exist with its y set, because the reward block is placed from it; the
    // returned y in turn places the DN-stone line.
    const double infoY = showStoryInfo(rewards, title);
    // Stars on the overlay.
    const auto bounds = stage() && mBox ? mBox->getBounds(stage()) : platform::geom::Rectangle();
    // The height is taken from the box's bounds in stage coordinates; without a stage or box the
    // bounds are empty and y is 165. Two stars earned give the counts 2 and 1.
    mStars_spr = stage::OverlayHooks::stars(stars, 3 - stars, 1.0, bounds.y + 165, 0, 1.0, true);
    // This text is only handed to showDnStoneLine, so it appears only when that line does.
    const std::string starText = global::text(90451, stars);
    showDnStoneLine(starText, infoY);

    // The random-encounter table, the morph, the battle completion.
    global::BattleRecords::storyEncounters(result);
    if (global::BattleRecords::storyMorph(result)) GlobalFunction::popAskMorph();
    bool passed;
    if (kind == "status_pve_activities")
        passed = GlobalFunction::check_pass_activeity_battle(battleId);
    else
        passed = GlobalFunction::check_pass_battle_main(battleId, GlobalData::s_tempPVE_type_id) == 1;
    // A battle counts as completed here only if its pass state changed during this method.
    // Repeating a battle passed long ago has true on both sides, so isPassBattle is false and the
    // gift coins are 0.
    passed = passed && passBefore["isPass"].toBoolean() != passAfter["isPass"].toBoolean();
    isPassBattle = passed;
    mGiftCoin = passed ? wholeInt(battleRow["giftcoin"]) : 0;
}

// Slides the message in from the left while it fades in. At a stage width of 640, w is 512 and x0
// is 64: the field is 432 wide, starts at 54 and rests at 104, which leaves 104 free on either
// side.
void PanelGameEndAward::showDefeatMessage() {
    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_center_height_curr;
    const int w = static_cast<int>(0.8 * W);
    const int x0 = static_cast<int>((W - w) * 0.5);
    auto tf = global::GlobalTextStyle::getTextField(global::text(90035), 30, 0x00FF66, "center", w - 80, 35);
    tf->setAlpha(0);
    tf->setY(static_cast<int>(0.65 * H));
    tf->setX(x0 - 10);
    mBox->addChild(tf);
    resultTween(tf, 1.0, 0, "easeOut", {{"alpha", 1}, {"x", x0 + 40.0}});
}

// Builds the title invisible and leaves its horizontal place to the layout callback, since the
// text width is known only after layout. Until that callback runs the title stays at alpha 0.
std::shared_ptr<display::TextFieldHtmlRenderer> PanelGameEndAward::showStoryTitle(int _diff, const Value& _battle,
                                                                                 const Value& _stage) {
    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_center_height_curr;
    const std::string suffix = _diff == 1 ? global::text(20281) : std::string();
    Value lines = Value::newArray();
    // A missing battle or stage record leaves its line out.
    if (_battle.isObject())
        lines.push(Tools::formatLineX(asText(_battle["name"]) + suffix, kTitleColours, 30, 30, false, "left"));
    // Added whether or not the two names are present, as the smaller gap between battle and stage.
    lines.push(Tools::formatLineX("", kTitleColours, 30, 15, false, "left"));
    if (_stage.isObject())
        lines.push(Tools::formatLineX(asText(_stage["name"]) + suffix, kTitleColours, 30, 20, false, "left"));
    auto title = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    title->setAlpha(0);
    title->setText(Tools::formatHtmlTextBr(lines, "center"));
    title->setY(static_cast<int>(0.1 * H));
    // The callback is stored in the title itself, so capturing a shared pointer would make the
    // title keep itself alive.
    std::weak_ptr<display::TextFieldHtmlRenderer> weak = title;
    title->mLayoutFun = subscriptions().guard([weak, W](const std::vector<Value>&) {
        auto t = weak.lock();
        if (!t) return;
        // Centres on the measured text: with a stage of 640 and text 300 wide, tx is 170 and the
        // slide starts at 120.
        const int tx = static_cast<int>((W - t->getTextSnapshotFrame().width) * 0.5);
        t->setX(tx - 50);
        resultTween(t, 0.7, 0.2, "easeOut", {{"alpha", 1}, {"x", static_cast<double>(tx)}});
    });
    mBox->addChild(title);
    return title;
}

double PanelGameEndAward::showStoryInfo(const StoryRewards& _rewards,
                                        const std::shared_ptr<display::TextFieldHtmlRenderer>& _title) {
    const double W = GlobalData::s_mStageWidth;
    const auto& colours = global::GlobalTextStyle::COLOR_W_Y_Y_Y;
    // A blank of size 5: an empty paragraph would take a whole line of the block's size.
    const std::string spacer = utils::HtmlTextFormat::font(" ", 0, 5);
    Value lines = Value::newArray({Tools::formatLineX(global::text(20111) + _rewards.gold, colours, 1000, 20, false, "left"),
                                   spacer,
                                   Tools::formatLineX(global::text(20112) + _rewards.exp, colours, 1000, 20, false, "left"),
                                   spacer,
                                   Tools::formatLineX(global::text(20113) + _rewards.toNext, colours, 1000, 20, false,
                                                      "left")});
    auto info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    info->setAlpha(0);
    const double y = static_cast<int>(_title->y() + 230);
    info->setY(y);
    info->setText(Tools::formatHtmlTextBr(lines, "center"));
    std::weak_ptr<display::TextFieldHtmlRenderer> weak = info;
    info->mLayoutFun = subscriptions().guard([weak, W](const std::vector<Value>&) {
        auto t = weak.lock();
        if (!t) return;
        const double tw = t->getTextSnapshotFrame().width;
        // Starts fully outside the left edge by the renderer's own width, but comes to rest by the
        // width of the text, which may differ from it.
        t->setX(-t->width());
        resultTween(t, 0.7, 0.5, "easeOut", {{"alpha", 1}, {"x", (W - tw) * 0.5}});
    });
    mBox->addChild(info);
    return y;
}

void PanelGameEndAward::showDnStoneLine(const std::string& _starText, double _infoY) {
    const std::string& kind = GlobalData::s_tempPVE_type;
    // Written as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(mDn_stone > 0) || GlobalData::s_combatType == 1 || GlobalData::s_combatType == 2) return;
    if (kind != "status_pve_hard" && kind != "status_pve_activities" && kind != "status_pve_normal") return;
    const double W = GlobalData::s_mStageWidth;
    auto line = std::make_shared<element::ZAV_MutilTextFieldIcon>(
        global::GlobalLanguageStr::getStr(Value(90449), ""), platform::NumberToString(mDn_stone) + _starText,
        "UI_dn_icon_stone_0000", 0xFFCC00, 0xFFCC00, 20);
    line->setAlpha(0);
    // This element's width can be read right after construction, so no layout callback is needed.
    // A width of 200 on a stage of 640 starts at -200 and rests at 242, 22 to the right of the
    // exact centre.
    const double width = line->textFieldWidth();
    const double tx = (W - width) * 0.5 + 22;
    line->setX(-width);
    line->setY(_infoY + 95);
    mBox->addChild(line);
    resultTween(line, 0.7, 0.5, "easeOut", {{"alpha", 1}, {"x", tx}});
}

}  // namespace com::pelvan::game::ui::panel
