// The fragment-hunt view of the result screen: the record brought up to date (fragment energy,
// skill books, coins, experience, level and, when the piece was won, the pieces held of the hunted
// item), the result block and the experience line sliding in, the won piece fading in under them,
// and the card-flip bonus once the experience line has arrived.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/panel/PanelFightAward.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::panel {

using com::pelvan::display::TextFieldHtmlRenderer;
using global::GlobalData;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

// Settles a finished fragment hunt and shows its outcome. The amounts that depend on the state
// before the fight are taken first, then the player record is written, then the texts, the
// experience line and the won piece are built. The result block is placed by armBlock once its
// size is known, while the experience line and the piece get tweens of their own on the game
// juggler. The end of the experience line's tween opens the card-flip bonus, so the timing of that
// line decides when the bonus comes.
const std::vector<std::uint32_t> kHunt{0xFFCC00, 0xFFDD80, 0x00FF00, 0xFF3300};

// A config entry that is not a list gives an empty Value instead of being indexed, which
// huntExperience turns into a number that fails its checks.
Value listItem(const Value& list, std::size_t i) { return list.isArray() ? list[i] : Value(); }

}  // namespace

// Linear in the player's level: the first fragment_pk entry times the level plus the second. A
// defeat multiplies that by the third entry and drops the fraction. With entries 10, 55 and 0.3 at
// level 7, a victory gives 125 and a defeat 37.5, cut to 37. It reads the level from the player
// record, so it has to be called before applyHuntRecord.
std::string PanelGameEndAward::huntExperience(bool won) {
    const Value& simple = GlobalData::s_mConfig_simple;
    const Value& pk = simple["fragment_pk"];
    const double lv = platform::ToNumber(GlobalData::s_userData()["lv"]);
    double e = platform::ToNumber(listItem(pk, 0)) * lv + platform::ToNumber(listItem(pk, 1));
    if (!won) e = platform::ToInt32(std::trunc(e * platform::ToNumber(listItem(pk, 2))));
    // Only a player below a level cap gains (no cap, or no level: nothing).
    if (!(lv < platform::ToNumber(listItem(simple["exp_config"], 3)))) e = 0;
    // A missing formula entry makes e not a number, which is shown as 0.
    return platform::NumberToString(std::isfinite(e) ? e : 0);
}

void PanelGameEndAward::applyHuntRecord(const Value& data, bool wonPiece, const std::string& eid) {
    global::BattleRecords::fragmentHunt(data, module::map::GameMap::isLoad, wonPiece, eid);
}

// Order matters here: the experience and the level comparison read the player record as it was
// before the fight, and applyHuntRecord then changes it. Touches go off first and the function
// leaves early when there is no result to show.
void PanelGameEndAward::setUIInfo_fragment() {
    const double W = GlobalData::s_mStageWidth;
    setTouchable(false);
    const Value data = beginCardFlipView();
    if (data.isNull()) return;
    // The loose comparison also accepts a sign that arrives as the text "1".
    const bool won = platform::LooseEquals(data["sign"], Value(1));
    const bool wonPiece = data["get_fragment"].toBoolean();
    mFragment_ok = wonPiece;
    // The experience, from the level before the fight.
    const std::string experience = huntExperience(won);
    // A level change starts the level-up clip now.
    mStatus_up = data["lv"].isNumber() && !platform::LooseEquals(GlobalData::s_userData()["lv"], data["lv"]);
    if (mStatus_up) setClip_lv();
    // The record.
    const Value& hunted = GlobalData::s_fragment_data;
    // An absent id becomes an empty string, which below means that no item is looked up.
    const std::string eid = hunted["eid"].isNullish() ? std::string() : hunted["eid"].toString();
    applyHuntRecord(data, wonPiece, eid);

    // The texts.
    const std::string outcome = global::text(won ? 90097 : 90098);
    // Stays null when the hunted id is empty; the uses below then fall back to the id itself for
    // the name and the piece.
    std::shared_ptr<command::equip::EquipData> item;
    if (!eid.empty()) item = std::make_shared<module::equip::Equip>(eid)->equipData();
    // Three cases: a victory with a piece names the item, a victory without one says so with
    // another text, and a defeat leaves the text empty.
    std::string pieceText;
    if (won && wonPiece)
        pieceText = global::text(90164, item ? item->name : eid);
    else if (won)
        pieceText = global::text(90163);
    // The opponent's name is player text: escaped before it becomes HTML.
    const std::string rival = hunted["name"].isNullish() ? std::string() : Tools::escapeText(hunted["name"].toString());

    // The result block.
    auto blockA = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // Six entries are pushed in each case, an empty piece text included: outcome, opponent and
    // piece, each followed by a blank one.
    Value lines = Value::newArray();
    for (const std::string& line :
         {Tools::formatLineX(outcome, kHunt, 30, 40, false, "center"), std::string(),
          Tools::formatLineX(rival, GlobalTextStyle::COLOR_W_Y_Y_Y, 20, 30, false, "center"), std::string(),
          Tools::formatLineX(pieceText, kHunt, 20, 30, false, "center"), std::string()})
        lines.push(Value(line));
    blockA->setText(Tools::formatHtmlTextBr(lines, "center"));
    blockA->setAlpha(0);
    blockA->setY(120);
    // The block's width is known only once it has been drawn, so centring waits for the layout
    // step. On a stage 640 wide a block 300 wide starts at 120 and slides to 170 while it fades
    // in. It is armed before it joins the display list, so its first drawing finds the function in
    // place.
    armBlock(blockA,
             [W](TextFieldHtmlRenderer& a) { a.setX(std::trunc((W - a.getTextSnapshotFrame().width) / 2) - 50); }, 0.2,
             [W](engine::animation::Tween& t, TextFieldHtmlRenderer& a) {
                 t.animate("alpha", 1);
                 t.animate("x", std::trunc((W - a.getTextSnapshotFrame().width) / 2));
             },
             nullptr, false);
    mBox->addChild(blockA);

    // The experience line; the card flip follows its arrival.
    auto line = std::make_shared<element::ZAV_HtmlText>(static_cast<int>(W), 35, 25, 0xFFFFFF, false, "center");
    line->setText(Tools::formatHtmlTextBr(
        Value::newArray({Value(Tools::formatLineX(global::text(20112) + experience, GlobalTextStyle::COLOR_W_Y_Y_Y, 100,
                                                   25, false, "center"))}),
        "center"));
    line->setAlpha(0);
    line->setX(50);
    // The gap is fixed relative to the result block: its y of 120 plus 35 and 140, plus its
    // height. A height of 180 puts the line at 475.
    line->setY(std::trunc(blockA->y() + 35 + blockA->getTextSnapshotFrame().height + 140));
    mBox->addChild(line);
    if (auto* juggler = global::gameJuggler()) {
        auto tween = std::make_shared<engine::animation::Tween>(
            Value(std::static_pointer_cast<engine::display::DisplayObject>(line)), 0.7,
            engine::animation::Transitions::EASE_OUT);
        // Delay and duration add up to 1.2 seconds, after which the card flip is opened. Without a
        // juggler there is no tween and no such call.
        tween->setDelay(0.5);
        tween->animate("alpha", 1);
        tween->animate("x", 0);
        // The guard ties the callback to this screen, so a tween that ends after the screen has
        // gone does not open the bonus.
        tween->setOnComplete(engine::utils::Callback(
            std::function<void()>(subscriptions().guard([] { PanelFightAward::openOrSkip(); }))));
        juggler->add(tween);
    }

    // The won piece.
    if (!wonPiece) return;
    if (GlobalData::s_isFragment()) sound::SoundManager::getOnlyExample().playSound("sound04", -1);
    auto piece = std::dynamic_pointer_cast<element::ItemBase>(element::ItemRowRegistry::type("ItemEquipAward")->newInstance());
    // The row type is created by name, so the cast can fail; the page then stays as it is, without
    // a piece.
    if (!piece) return;
    // The item's own id is preferred, with the hunted id as the fallback when no item was built.
    piece->setData(Value::newObject({{"id", item ? Value(item->id) : Value(eid)},
                                     {"fragmentType", "fragment"},
                                     {"indexID_s", hunted["indexID_s"]}}));
    piece->setAlpha(0);
    mBox_avatar->addChild(piece);
    if (auto* juggler = global::gameJuggler()) {
        auto tween = std::make_shared<engine::animation::Tween>(
            Value(std::static_pointer_cast<engine::display::DisplayObject>(piece)), 1.0,
            engine::animation::Transitions::LINEAR);
        tween->setDelay(0.2);
        tween->animate("alpha", 1);
        juggler->add(tween);
    }
    // The box is moved, not the piece in it. It is centred for a width of 100: a stage 640 wide
    // gives x 270.
    mBox_avatar->setX(std::trunc((W - 100) / 2));
    mBox_avatar->setY(std::trunc(GlobalData::s_center_height_curr * 0.6));
}

}  // namespace com::pelvan::game::ui::panel
