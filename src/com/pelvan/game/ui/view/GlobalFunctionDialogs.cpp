/*
 * Builds the game's message dialogs and hands them to the game object's pop-up layer; without a
 * game object nothing opens. Errors, plain messages and the in-game form of the system alert all
 * pass through popAlert, which closes the dialog on show before it opens its own. The information
 * dialog does the same, while tips and awards are opened without closing anything. On iOS and
 * Android tipsOS_ios bypasses this path and uses the native alert.
 */
#include <memory>
#include <string>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/game/ui/panel/PanelInforPop.h"
#include "com/pelvan/game/ui/panel/PanelPop.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "platform/NativeAlert.h"

namespace com::pelvan::game::global {

using utils::Tools;

namespace {


void open(const std::shared_ptr<engine::display::DisplayObject>& dialog) {
    if (auto game = GlobalData::s_mGameClassObject) game->openPopUp(dialog, true);
}

// Makes room for a replacement: the waiting dialogs stay where they are.
void closeShown() {
    if (auto game = GlobalData::s_mGameClassObject; game && game->mPopUpContentManager) {
        game->mPopUpContentManager->close();
    }
}

// A factory set in s_alertFactory replaces PanelPop for popAlert and popTips and for whatever is
// built on them. The information and award dialogs create their panels directly and do not consult
// it.
std::shared_ptr<engine::display::DisplayObject> makeAlert(const std::string& title, const std::string& info,
                                                          std::optional<ui::panel::AlertButtonGroup> group) {
    if (GlobalFunction::s_alertFactory) return GlobalFunction::s_alertFactory(title, info, std::move(group));
    return std::make_shared<ui::panel::PanelPop>(title, info, std::move(group), 370);
}

}  // namespace

void GlobalFunction::popAlert(const std::string& _title, const std::string& _info,
                              std::optional<AlertButtonGroup> _funGroup, bool _center, std::function<void()>) {
    closeShown();
    // A single '<' anywhere marks the text as markup and skips the line formatting, so even "a <
    // b" counts as markup. Both forms then get their alignment from formatHtmlTextBr.
    std::string info = _info.find('<') == std::string::npos ? Tools::formatLineX(_info, nullptr, 21, 20, false, "left")
                                                            : _info;
    info = Tools::formatHtmlTextBr(platform::Value::newArray({platform::Value(info)}), _center ? "center" : "left");
    open(makeAlert(_title, info, std::move(_funGroup)));
}

// The text goes to the dialog as given, with neither of popAlert's formatting steps, and the last
// flag has no effect.
void GlobalFunction::popTips(const std::string& _title, const std::string& _info,
                             std::optional<AlertButtonGroup> _funGroup, bool) {
    open(makeAlert(_title, _info, std::move(_funGroup)));
}

void GlobalFunction::popError(const std::string& _msg, bool _isHtml, const std::string& _res) {
    // The flag only skips the coloured formatting here. popAlert tests the result for '<' again,
    // so an HTML message without a tag, such as "Done", is still line-formatted there.
    std::string msg = _isHtml ? _msg : Tools::formatLineX(_msg, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
    // The group stays unset unless there is a resource name to carry, so the dialog can tell "no
    // buttons given" from a group holding just an aid.
    std::optional<AlertButtonGroup> group;
    if (!_res.empty()) {
        group.emplace();
        group->aid = _res;
    }
    popAlert("", msg, std::move(group), true, nullptr);
}

void GlobalFunction::popMsg(const std::string& _msg, bool) { popAlert("", _msg, std::nullopt, true, nullptr); }

// The button group is accepted but ignored. Text that is not centred reaches the panel unchanged,
// and the boss status is set before the panel is opened.
void GlobalFunction::popInforAlert(const std::string& _title, const std::string& _info,
                                   std::optional<AlertButtonGroup>, bool _center, const std::string& _type) {
    closeShown();
    std::string info =
        _center ? Tools::formatHtmlTextBr(platform::Value::newArray({platform::Value(_info)}), "center") : _info;
    auto dialog = std::make_shared<ui::panel::PanelInforPop>(_title, info, 600, 630);
    if (_type == "status_boss") dialog->set_Status(true);
    open(dialog);
}

void GlobalFunction::popAward(const std::string& _awardType, const std::string& _msg,
                              const platform::Value& _awardItem, bool _addMsg, const std::string& _avatarId) {
    open(std::make_shared<ui::panel::PanelAwardTips>(_awardType, _msg, _awardItem, _addMsg, _avatarId));
}

void GlobalFunction::tipsOS_ios(const std::string& title, const std::string& message, const std::string& button1,
                                std::function<void()> callback1, std::optional<std::string> button2,
                                std::function<void()> callback2, std::function<void()> closeFun) {
    // The native alert is given no close callback, so closeFun matters only for the in-game dialog
    // below.
    if (com::pelvan::global::GlobalStaticConst::s_isIOS || com::pelvan::global::GlobalStaticConst::s_isAndroid) {
        platform::NativeAlert::showAlert(title, message, button1, std::move(callback1), std::move(button2),
                                         std::move(callback2));
        return;
    }
    AlertButtonGroup group;
    // Copied rather than moved, because callback1 is tested again below to decide on the second
    // button.
    group.ok = callback1;
    group.okUI = button1;
    group.close = std::move(closeFun);
    // The second button is left out in one case: callback1 is set and callback2 is not, even if
    // button2 has a label. With neither callback the button appears and runs functionNull. Its
    // label is button2, or text 20121 when that is absent or empty.
    if (!(callback1 && !callback2)) {
        group.no = callback2 ? ui::panel::AlertCallback(callback2) : ui::panel::AlertCallback(&GlobalFunction::functionNull);
        group.noUI = button2 && !button2->empty() ? *button2 : text(20121);
    }
    popAlert(title, message, std::move(group), true, nullptr);
}


// The whole method name must match, including case.
bool GlobalFunction::check_isSysErrorTips(const std::string& _method) {
    return _method == "user.bind" || _method == "user.default_register" || _method == "user.llogin" ||
           _method == "user.register" || _method == "user.get_reward_by_code";
}

}  // namespace com::pelvan::game::global
