// The drops of a fight (into the player record), the level-up clip, the late level check of the
// arena, the decision on the drop reveal and the reveal grid.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemAvatarAward.h"
#include "com/pelvan/game/ui/element/ItemEquipAward.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/panel/ResultTweens.h"
#include "com/pelvan/game/ui/stage/LevelUpClip.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

bool hasKeys(const Value& v) { return !utils::Tools::isNoChildrenInObj(v); }

}  // namespace

void PanelGameEndAward::give_avatar_equip_fragment(const Value& _awardData) {
    // A result without drops arrives as something other than an object; it is passed over and the
    // player record stays as it was.
    if (!_awardData.isObject()) return;
    global::BattleRecords::giveDrops(_awardData);
}

// ---- The level-up clip ----

void PanelGameEndAward::setClip_lv() {
    // What is set up here lasts until delJuggler, which is called by the tap that dismisses the
    // clip or by setAwardAvatar before it draws the drops.
    setJuggler();
    const auto word = stage::LevelUpClip::playWord();
    auto table = std::make_shared<engine::display::Sprite>();
    // Without the values from before the fight the table stays empty, while the level-up word and
    // the sound still play.
    if (mBeforeEn.toBoolean()) {
        // Labels are 270 wide and right-aligned from x -70, so their texts end at x 200 whatever
        // their length, and the values begin right there.
        auto label = [&](int textId, double y) {
            auto tf = GlobalFunction::createTextField(270, 40, global::text(textId), "", 25, 0xFFFFFF, false);
            tf->setHAlign("right");
            tf->setX(-70);
            tf->setY(y);
            table->addChild(tf);
            return tf;
        };
        auto values = [&](const std::shared_ptr<engine::text::TextField>& tf, const std::string& before,
                          const std::string& after) {
            auto line = std::make_shared<element::ZAV_MutilTextFieldIcon>(before, after, "UI_equip_tag_0_0000", 0xFFFF00,
                                                                          0xFFFF00, 25);
            line->setX(tf->x() + tf->width());
            line->setY(tf->y() + 2);
            line->setIconY(7);
            table->addChild(line);
        };
        const int diff = GlobalData::s_tempPVE_type == "status_pve_hard" ? 1 : 0;
        const auto stageData = command::map::GameMapManager::getOnlyExample()->getData(GlobalData::s_tempPVE_combatID);
        // With no stage record the cost counts as 0, and the energy from before the fight is shown
        // unreduced.
        const double cost = stageData ? stageData->getEnergy(diff) : 0;
        auto energyLabel = label(20137, 0);
        // The left number is the energy that remained once the fight was paid for: 30 before and a
        // cost of 6 show 24. The right one is the energy now, so the difference is what came in
        // since.
        values(energyLabel, platform::NumberToString(platform::ToNumber(mBeforeEn["energy"]) - cost),
               platform::NumberToString(GlobalFunction::getEnergy().energy));
        auto leaderLabel = label(20138, 40);
        const Value& leadership = GlobalData::s_mConfig_simple["leadership"];
        const int after = GlobalFunction::getLeaderShip();
        const double perLevel = leadership.isArray() ? platform::ToNumber(leadership[0]) : 0;
        // The earlier leadership is worked out backwards from the present one for a rise of one
        // level: 50 now with 3 per level shows 47 and 50. A configured value that is no finite
        // number counts as 0, and both sides show the same.
        values(leaderLabel, platform::NumberToString(after - (std::isfinite(perLevel) ? perLevel : 0)),
               platform::NumberToString(after));
    }
    // Without the overlay's word the table stands where the word would have been.
    const double wordY = word ? word->y()
                              : 0.6 * GlobalData::s_mStageHeight + stage::LevelUpClip::WORD_DROP;
    // Measured after the rows are in, since the width depends on them; the cast keeps the table on
    // a whole pixel.
    table->setX(static_cast<int>((GlobalData::s_mStageWidth - table->width()) * 0.5));
    table->setY(wordY - 145);
    table->setAlpha(0);
    if (mJugglerBox) mJugglerBox->addChild(table);
    // Starts after 2.7 seconds and takes 0.3. The alpha of 0 set above keeps the table out of
    // sight until then.
    resultTween(table, 0.3, 2.7, "easeOut", {{"alpha", 1}});
    stage::LevelUpClip::playSound();
}

// Serves one event: it takes its own listener off first, so a second event cannot start the clip
// again.
void PanelGameEndAward::checkIsLv() {
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->removeEventListener(EVENT_CHECK_IS_LV,
                                                            engine::events::listen(this, &PanelGameEndAward::checkIsLv));
    // A result without a level says nothing about a level change.
    const Value& lv = GlobalData::s_gameEndAwardObj["data"]["lv"];
    // Any difference from the level noted before counts, so 11 before and 12 in the result raises
    // the flag. The flag also steers the taps: while it is up, the next arena tap removes the clip
    // before the screen can be left.
    mStatus_up = lv.isNumber() && !platform::LooseEquals(Value(_lvOld), lv);
    if (mStatus_up) setClip_lv();
}

// ---- The drop reveal ----

bool PanelGameEndAward::checkAwardAvatar() {
    const Value result = GlobalData::s_gameEndAwardObj["data"];
    switch (currentMode()) {
        case TapMode::Arena:
            // The arena does not ask whether there are drops. With none, setAwardAvatar leaves the
            // grid empty and hides the caption.
            setAwardAvatar(result);
            return true;
        case TapMode::Fragment:
            return false;
        case TapMode::Story:
            break;
    }
    const bool heroes = hasKeys(result["get_avatars"]);
    const bool items = hasKeys(result["get_equips"]);
    // Fragments count as soon as the field is present, whereas heroes and equipment need at least
    // one entry.
    const bool fragments = !result["get_fragments"].isNullish();
    const std::string& kind = GlobalData::s_tempPVE_type;
    // On a normal stage equipment alone starts no reveal, in line with setAwardAvatar, which draws
    // no equipment there. A stage type other than these three reveals nothing.
    const bool reveal = (kind == "status_pve_normal" && (heroes || fragments)) ||
                        ((kind == "status_pve_hard" || kind == "status_pve_activities") && (heroes || items || fragments));
    if (!reveal) return false;
    setAwardAvatar(result);
    return true;
}

// Places one view in the shared grid and moves the index on. The caller must have made sure that
// mBox_avatar exists. A null view returns before the index changes, so it leaves no gap.
void PanelGameEndAward::addRevealItem(const std::shared_ptr<engine::display::DisplayObject>& _item, int& _i,
                                      double _dx, double _dy) {
    if (!_item) return;
    _item->setX(100.0 * (_i % 5) + _dx);
    _item->setY(115.0 * (_i / 5) + _dy);
    _item->setAlpha(0);
    mBox_avatar->addChild(_item);
    // Each view starts 0.2 seconds after the one before it, so index 7 begins to fade in at 1.4
    // seconds.
    resultTween(_item, 1.0, 0.2 * _i, "linear", {{"alpha", 1}});
    ++_i;
}

// Draws heroes, hero souls, equipment, equipment souls and fragments in that order. One running
// index goes through them all, so the kinds follow one another without a break and a new kind does
// not start a new line.
void PanelGameEndAward::setAwardAvatar(const Value& _awardData) {
    // Ends the level-up clip before the test below, so the clip goes even if there is nothing to
    // draw.
    delJuggler();
    if (!mBox_avatar || !_awardData.isObject()) return;
    int i = 0;
    const bool arena = GlobalData::s_combatType == 1;
    const std::string& kind = GlobalData::s_tempPVE_type;
    const Value& heroes = _awardData["get_avatars"];
    if (heroes.isObject()) {
        for (const auto& [key, entry] : heroes.object()->members()) {
            // An entry that is no object still gets its place, as a record that holds nothing but
            // the id.
            Value record = entry.isObject() ? entry : Value::newObject();
            record.set("id", key.str());
            auto item = std::make_shared<element::ItemAvatarAward>();
            item->setData(record);
            addRevealItem(item, i, 0, 0);
        }
    }
    // Takes a map of id to count and adds its entries to the grid; a missing or different value
    // adds none, so the calls below need no test of their own.
    auto souls = [&](const char* key, const char* type) {
        const Value& map = _awardData[key];
        if (!map.isObject()) return;
        for (std::size_t n = 0; n < map.length(); ++n) {
            // One view per entry, each of the entry it stands for.
            const auto& [id, count] = map.object()->members()[n];
            const Value one = Value::newObject({{id.str(), count}});
            addRevealItem(GlobalFunction::getAwardByType(type, one, false, Value::null(), "", true, -1).ui, i, 0, 0);
        }
    };
    souls("new_avatar_soul", "avatar_soul");
    // Equipment and its souls are left out for normal stages, even if the result carries them.
    if (kind == "status_pve_hard" || kind == "status_pve_activities" || arena) {
        const Value& items = _awardData["get_equips"];
        if (items.isObject()) {
            for (const auto& [key, entry] : items.object()->members()) {
                Value record = entry.isObject() ? entry : Value::newObject();
                record.set("id", key.str());
                auto item = std::make_shared<element::ItemEquipAward>();
                item->setData(record);
                addRevealItem(item, i, -10, -5);
            }
        }
        souls("new_equip_soul", "equip_soul");
    }
    const Value& fragments = _awardData["get_fragments"];
    if (GlobalData::s_combatType != 1 && GlobalData::s_combatType != 2 && !fragments.isNullish() &&
        fragments["fragment"].isObject()) {
        // A fragment id gets one view however large its count is.
        for (const auto& [key, count] : fragments["fragment"].object()->members()) {
            (void)count;
            auto item = std::make_shared<element::ItemEquipAward>();
            item->setData(Value::newObject(
                {{"id", key.str()}, {"fragmentType", "fragment"}, {"indexID_s", fragments["fragment_index"]}}));
            addRevealItem(item, i, 0, 5);
        }
    }
    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_center_height_curr;
    // Only the longest line decides the centring: 3 views take 300 and 7 take 500. On a stage 640
    // wide that puts the box at 170 or 70.
    const int columns = std::min(i, 5);
    mBox_avatar->setX(static_cast<int>((W - 100.0 * columns) * 0.5));
    mBox_avatar->setY(static_cast<int>(0.55 * H));
    const int w = static_cast<int>(0.8 * W);
    // An earlier caption may still be there if the drops are drawn again without a tap between; it
    // would otherwise stay on screen with nothing pointing to it.
    if (_txt) _txt->removeFromParent(true);
    _txt = global::GlobalTextStyle::getTextField(global::text(97011), 30, 0xFFCC66, "center", w, 35);
    addChild(_txt);
    if (i > 0) {
        _txt->setX(static_cast<int>((W - w) * 0.5));
        // The caption's height of 35 plus a gap of 10 sets it above the grid.
        _txt->setY(mBox_avatar->y() - 35 - 10);
    } else {
        // With an empty grid there is nothing to announce, but _txt is kept and the next tap
        // removes it as usual.
        _txt->setVisible(false);
    }
    // When stones were gained in a story fight the caption moves 15 lower, from 45 to 30 above the
    // grid.
    if (mDn_stone > 0 && GlobalData::s_combatType != 1 && GlobalData::s_combatType != 2 &&
        (kind == "status_pve_hard" || kind == "status_pve_activities" || kind == "status_pve_normal"))
        _txt->setY(mBox_avatar->y() - 35 + 5);
}

}  // namespace com::pelvan::game::ui::panel
