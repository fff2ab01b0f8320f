// The assisting player's page of the result screen: his hero, his name, the score the assist
// brought and the score held, and for a stranger the invitation to send a friend request.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemAvatarAward.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/ResultTweens.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/HtmlTextFormat.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using utils::Tools;

namespace {

// Replaces the result page with one about the assisting player, then folds the outcome of the
// fight into the stored data. Three cases steer the layout: a friend, a bot and a stranger, who is
// neither of the two. A stranger gets an invitation with two buttons in place of the tap to
// continue, and both buttons end in outAndChangePanel. The hero card is built from the helper's
// data before the fight's outcome replaces it. The coins and the sound of a completed battle are
// handled last, whether or not there was a helper to show.
const std::vector<std::uint32_t> kInvitationColours{0xFFCC00, 0xFFCC00, 0xFFCC00, 0xFFCC00};

// A missing value becomes an empty string, which the callers test for or pass on as blank text.
std::string asText(const Value& v) { return v.isNullish() ? std::string() : v.toString(); }

}  // namespace

// Reuses the three boxes of the result page, so their old children must go before anything is
// added. Without a stored result the page is left untouched.
void PanelGameEndAward::setUIFriend() {
    if (!GlobalData::s_gameEndAwardObj.toBoolean()) return;
    delJuggler();
    const Value result = GlobalData::s_gameEndAwardObj["data"];
    const bool won = platform::LooseEquals(result["sign"], Value(1));
    const Value& scores = GlobalData::s_mConfig_simple["score_config"];
    Value helper = GlobalData::s_tempHelpAvatar;
    const std::string uid = asText(helper["uid"]);
    const bool bot = GlobalFunction::check_bot_user(uid);
    const bool isFriend = helper["isF"].toBoolean();
    // The invitation, its colours and its buttons hang on this flag; bots and existing friends are
    // never offered a request.
    const bool stranger = !isFriend && !bot;
    utils::EngineTools::removeChildrenClear(mBox.get(), true);
    utils::EngineTools::removeChildrenClear(mBox_avatar.get(), true);
    utils::EngineTools::removeChildrenClear(mBox_btn.get(), true);
    // The hook may be unset, so it is tested before the call.
    if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(false);
    // The result page's stars would lie over the helper's portrait.
    if (mStars_spr) {
        mStars_spr->removeFromParent(true);
        mStars_spr.reset();
    }

    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_center_height_curr;
    // A helper without hero data skips the whole page, but the completed-battle step at the end
    // still runs.
    if (helper.isObject() && helper["avatar"].toBoolean()) {
        // The text block.
        const auto& colours = global::GlobalTextStyle::COLOR_W_Y_Y_Y;
        // A won fight's score needs the score list; without one it shows 0.
        std::string gained = asText(global::ContestRules::assistScore(scores, won, isFriend));
        if (gained.empty()) gained = "0";
        // The four lines under the first are tall blank lines: the name and the hero card stand
        // there, above the scores.
        const std::string empty = " ";
        const std::string gap = utils::HtmlTextFormat::font(" ", 0, 45);
        Value lines = Value::newArray();
        // The list has ten entries for all three cases: where a stranger gets the invitation
        // texts, the others get a blank line, so the score lines keep their index.
        lines.push(stranger ? Tools::formatLineX(global::text(20115), kInvitationColours, 1000, 40, false, "center") : empty);
        for (int i = 0; i < 4; ++i) lines.push(gap);
        lines.push(Tools::formatLineX(global::text(20116, gained), colours, 1000, 25, false, "left"));
        lines.push(empty);
        // The score held likewise: a record without it shows 0, not an empty number.
        std::string held = asText(GlobalData::s_userData()["score"]);
        if (held.empty()) held = "0";
        lines.push(Tools::formatLineX(global::text(20117, held), colours, 1000, 25, false, "left"));
        lines.push(empty);
        lines.push(stranger ? Tools::formatLineX(global::text(20118), colours, 1000, 25, false, "left") : empty);
        auto block = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        block->setAlpha(0);
        block->setText(Tools::formatHtmlTextBr(lines, "center"));
        // The start height depends on the case. With H at 960 a stranger's block begins at 106, a
        // bot's at 186 and a friend's at 286, since a friend takes both additions.
        double y = static_cast<int>(H * 0.1) + 10;
        if (isFriend) y += 100;
        if (isFriend || bot) y += 80;
        block->setY(y);
        // The layout function is stored in the block itself; a shared pointer captured there would
        // keep the block alive for good.
        std::weak_ptr<display::TextFieldHtmlRenderer> weak = block;
        // Centring needs the drawn width, which is why it happens here and not right after
        // setText. The block starts 50 left of its final place and fades in over half a second.
        block->mLayoutFun = subscriptions().guard([weak, W](const std::vector<Value>&) {
            auto t = weak.lock();
            if (!t) return;
            const int x0 = static_cast<int>((W - t->getTextSnapshotFrame().width) * 0.5);
            t->setX(x0 - 50);
            resultTween(t, 0.5, 0, "easeOut", {{"alpha", 1}, {"x", static_cast<double>(x0)}});
        });
        mBox->addChild(block);

        // The name.
        if (!bot) {
            const int width = static_cast<int>(W * 0.3);
            auto name = global::GlobalTextStyle::getTextField(asText(helper["name"]), 30, 0xFFCC00, "center", width, 46,
                                                               com::pelvan::global::GlobalConfig::FONT_1);
            name->setTouchable(false);
            name->setAlpha(0);
            name->setY(y + 70);
            // The name comes in from the right, against the direction of the text block. On a
            // stage 640 wide the field is 192 wide, starts at 274 and stops at 224.
            const int x0 = static_cast<int>((W - width) * 0.5);
            name->setX(x0 + 50);
            mBox->addChild(name);
            resultTween(name, 0.5, 0, "easeOut", {{"alpha", 1}, {"x", static_cast<double>(x0)}});
        }

        // The hero card.
        Value hero = helper["avatar"];
        // The card is handed the hero's "aid" under the key "id" as well.
        if (hero.isObject()) hero.set("id", hero["aid"]);
        auto card = std::make_shared<element::ItemAvatarAward>();
        card->setData(hero);
        card->setAlpha(0);
        mBox_avatar->addChild(card);
        resultTween(card, 1.0, 0, "linear", {{"alpha", 1}});
        mBox_avatar->setX(static_cast<int>((W - 100) * 0.5));
        // For a stranger the card follows the text block, 135 below its top. For a friend or a bot
        // it stands at a fifth of the height, whatever the block's position.
        mBox_avatar->setY(isFriend || bot ? static_cast<int>(H * 0.2) : static_cast<int>(y + 145 - 10));

        // The invitation's buttons: the only way out for a stranger.
        if (stranger) {
            auto ok = std::make_shared<element::ZAV_Scale9Button>(global::text(20021), 140, 70,
                                                                  element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
            // onTRIGGERED_btns tells the two buttons apart by these names, so a change here must
            // be made there too.
            ok->setName("OK");
            auto no = std::make_shared<element::ZAV_Scale9Button>(global::text(20104), 140, 70,
                                                                  element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
            no->setName("NO");
            // The buttons stand 30 to either side of the middle, the refusal on the left. With a
            // width of 140 on a stage 640 wide they sit at 150 and 350.
            no->setX(static_cast<int>(W * 0.5 - ok->width() - 30));
            ok->setX(static_cast<int>(W * 0.5 + 30));
            ok->setY(static_cast<int>(H * 0.7));
            no->setY(ok->y());
            ok->addEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::onTRIGGERED_btns));
            no->addEventListener(Event::TRIGGERED, listen(this, &PanelGameEndAward::onTRIGGERED_btns));
            mBox->addChild(ok);
            mBox->addChild(no);
            // The buttons are children of this box, so it has to take touches. The tap button is
            // hidden so that a tap beside them does not leave the page.
            mBox->setTouchable(true);
            if (mBg_touch) mBg_touch->setVisible(false);
        }

        // The lent hero as the fight left it (through the guard: one that is no object is none),
        // also in the cached lists of players.
        const Value& after = result["friend_avatar"];
        // This has to come after the card is built, because it replaces the hero the card was made
        // from.
        helper.set("avatar", global::BattleRecords::lentHeroAfter(after));
        GlobalFunction::changePVEHelpAvatar(uid, helper["avatar"]);
    }

    // A completed battle: the new coins and the clear sound.
    if (isPassBattle) {
        global::BattleRecords::friendPassCoin(result["coin"]);
        const auto stageData = command::map::GameMapManager::getOnlyExample()->getData(GlobalData::s_tempPVE_combatID);
        // A stage that cannot be found gets the same sound as one that is not a main stage.
        sound::SoundManager::getOnlyExample().playSound(stageData && stageData->isMain() ? "mainClear" : "ployClear", -1);
    }
}

// The request is sent and the page is left at once, without waiting for the answer; both reply
// handlers are empty, so neither outcome is shown. A press whose button cannot be identified
// behaves like "NO".
void PanelGameEndAward::onTRIGGERED_btns(Event* _event) {
    auto* button = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    if (button && button->name() == "OK") {
        net::SendServiceRPCFun::send_user_apply_friend(
            screen::guardedReply(
                *this, [](const Value&) {}, [](const Value&) {}),
            Value::newObject({{"fid", asText(GlobalData::s_tempHelpAvatar["uid"])}}));
    }
    outAndChangePanel();
}

}  // namespace com::pelvan::game::ui::panel
