/*
 * Puts up the prompts that send the player to another screen or into the tutorial, and works out
 * the seconds left for a morph. Each prompt fills an AlertButtonGroup with callbacks and texts and
 * hands it to PlayerView, so the choice is acted on later, when a button's callback runs. Calls
 * into the tutorial, the activity panel and the roster go through s_guidePromptHooks, where an
 * unset hook is skipped. The tutorial question is also remembered through a weak pointer, which
 * dropAskGuide uses to take it down again.
 */
#include <memory>
#include <string>
#include <utility>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/DisplayHandles.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::global {

namespace {


// A prompt's message: the text broken into lines of 21 units with the four-colour palette.
std::string message(const std::string& raw) {
    return utils::Tools::formatLineX(raw, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
}

void closePopPanels() { PlayerView::get().closePopPanels(); }

void showScreen(const std::string& id) { PlayerView::get().showPanel_Center(id, false, false, platform::Value::null(), false); }

// The tutorial question last put up, shown or waiting.
std::weak_ptr<engine::display::DisplayObject>& askGuideDialog() {
    // Holding the dialog weakly keeps this slot from prolonging its life: once the display object
    // is gone, lock() gives null and dropAskGuide has nothing to drop.
    static std::weak_ptr<engine::display::DisplayObject> dialog;
    return dialog;
}

void startGuide(const std::string& group, int step) {
    if (auto& f = GlobalFunction::s_guidePromptHooks.startGuide) f(group, step);
}

}  // namespace

double GlobalFunction::checkMorph() { return checkMorph(net::SendAndSelect::s_systemTimer_nowSecond); }

// Counts in seconds: params[4] is in minutes and the granted time in milliseconds. With params[4]
// = 30, a grant at 1,000,000 ms and now = 1600, the result is 1800 + 1000 - 1600 = 1200. It goes
// below zero once the time has run out, and a record without a chance gives -1, so callers can
// only rely on the sign.
double GlobalFunction::checkMorph(double nowSecond) {
    const platform::Value& chance = GlobalData::s_userData()["attrs"]["morph"]["chance"];
    if (!chance.toBoolean()) return -1;
    const platform::Value& params = GlobalData::s_mConfig_ploy_system_simple["morph"]["params"];
    double granted = chance.isDate() ? chance.dateMs() : chance.toNumber();
    return params[4].toNumber() * 60 + granted * 0.001 - nowSecond;
}

void GlobalFunction::popAskMorph() {
    // While any guide is running the prompt is dropped, not queued for later.
    if (!GlobalData::s_currentGuide.empty()) return;
    AlertButtonGroup group;
    group.ok = [] {
        if (auto& f = s_guidePromptHooks.gotoOpenActivityPanel) f("morph");
    };
    group.okUI = text(90225);
    group.no = [] {};
    group.noUI = text(44002);
    group.aid = "A_1095_5";
    PlayerView::get().popAlert("", message(text(90224)), std::move(group), true, nullptr);
}

void GlobalFunction::popAskGuide() { askGuide(true); }

void GlobalFunction::askGuide(bool replaceShown) {
    if (auto& f = s_guidePromptHooks.guideWait) f();
    const std::string name = GlobalData::s_userData()["name"].toString();
    // The question is answered, never closed: the tutorial's waiting mask lies over the game until
    // the tutorial starts or is skipped, and a close that did neither would leave nothing to tap.
    // Hence no close button, no close by the back key (answered by its buttons only), and a
    // question that another dialog pushed aside while the tutorial still waits is asked again
    // after that dialog.
    auto answered = std::make_shared<bool>(false);
    AlertButtonGroup group;
    // The three callbacks share one flag through the shared_ptr, since they outlive this call.
    // Both buttons set it first, so a close that follows an answer does not ask again.
    group.ok = [answered] {
        *answered = true;
        GlobalData::isShow_ShareBtn = false;
        startGuide("A", 2);
        PlayerView::get().delLoading();
    };
    group.okUI = text(44001);
    group.no = [answered] {
        *answered = true;
        if (auto& f = s_guidePromptHooks.finishGuide) f("A", -1);
        startGuide("C", 1);
        PlayerView::get().delLoading();
    };
    group.noUI = text(44002);
    group.aid = "A_1060_6";
    group.noClose = true;
    group.close = [answered] {
        if (*answered) return;
        *answered = true;
        // Asks again only while guide "A" is still the current one, and passes false so that the
        // question waits behind the dialog that pushed it aside instead of replacing it.
        if (GlobalData::s_currentGuide == "A") askGuide(false);
    };
    const std::string info = message(GlobalLanguageStr::getLanguageStr(platform::Value(44000), name));
    if (replaceShown) {
        PlayerView::get().popAlert("", info, std::move(group), true, nullptr);
    } else {
        // Behind the dialog shown now, as popAlert would lay the text out.
        PlayerView::get().popTips("", utils::Tools::formatHtmlTextBr(platform::Value::newArray({platform::Value(info)}), "center"),
                std::move(group));
    }
    // Without a game object the slot keeps what it held before, and dropAskGuide will not find
    // this question.
    if (GlobalData::s_mGameClassObject) askGuideDialog() = DisplayHandles::get().lastPopUp();
}

// The slot is emptied before the dialog is dropped, while the locked pointer keeps the object
// alive until dropPopUp returns. Calling this with no question up does nothing.
void GlobalFunction::dropAskGuide() {
    const auto dialog = askGuideDialog().lock();
    askGuideDialog().reset();
    if (dialog) DisplayHandles::get().dropPopUp(dialog.get());
}

void GlobalFunction::popHardGuide(std::function<void()> _noFun) {
    AlertButtonGroup group;
    group.ok = [] {
        closePopPanels();
        showScreen("center_social_main_avatar");
    };
    group.okUI = text(20308);
    group.append = [] {
        // Has to be set before the screen is opened, because the same screen is shared with
        // popLoseGuide, which selects 0 where this one selects 1.
        GlobalData::s_tempEquipFunId = 1;
        closePopPanels();
        showScreen("equip_fun_change_base");
    };
    group.appendUI = text(20307);
    group.no = [noFun = std::move(_noFun)] {
        if (noFun) noFun();
    };
    group.noUI = text(20296);
    PlayerView::get().popAlert("", message(text(20215)), std::move(group), true, nullptr);
}

// Both forms offer the roster on the ok button. With _isFragment the equipment screen moves to the
// extra button and the no button leads to the fragment line-up; without it the equipment screen
// takes the no button and closeA is set.
void GlobalFunction::popLoseGuide(bool _isFragment) {
    auto better = [] {
        if (auto& f = s_guidePromptHooks.setRosterTab) f(1);
        closePopPanels();
        showScreen("center_social_main_avatar");
    };
    auto rise = [] {
        GlobalData::s_tempEquipFunId = 0;
        closePopPanels();
        showScreen("equip_fun_change_base");
        // Sent after the screen has been asked for; without a dispatcher the screen still opens
        // and the event is left out.
        if (auto bus = GlobalData::s_mEventDispatcher) bus->dispatchEventWith("update_avatar_sell", false, nullptr);
    };
    AlertButtonGroup group;
    group.ok = better;
    group.okUI = text(20308);
    if (_isFragment) {
        group.append = rise;
        group.appendUI = text(20307);
        group.no = [] {
            GlobalData::s_setFragment();
            showScreen("center_pvp_fragment_embattle");
        };
        group.noUI = text(20295);
    } else {
        group.no = rise;
        group.noUI = text(20307);
        group.closeA = true;
    }
    PlayerView::get().popAlert(text(90010), message(text(90089)), std::move(group), true, nullptr);
}

}  // namespace com::pelvan::game::global
