#include <memory>
#include <string>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/StandInDialog.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::global {

using utils::Tools;

namespace {

std::string text(int id) { return GlobalLanguageStr::getLanguageStr(platform::Value(id)); }

// The plain dialog shown until the dialog classes are built: the caption and callback of the
// first button the group has; the group's "Pop" rule and `close` apply.
std::shared_ptr<engine::display::DisplayObject> makeAlert(const std::string& title, const std::string& info,
                                                          std::optional<ui::panel::AlertButtonGroup> group) {
    using ui::panel::AlertButtonGroup;
    // Default for a missing group or one without callbacks: the button then shows this caption and
    // has no callback to run.
    std::string caption = text(20021);
    ui::panel::AlertCallback callback;
    platform::Value args;
    bool marker = false;
    if (group) {
        auto pick = [&](const ui::panel::AlertCallback& fn, const std::optional<std::string>& ui, int fallback,
                        const platform::Value& a, bool m) {
            // The first entry with a callback wins, in the order of the calls below, and a caption
            // without a callback is ignored. Example: ok is empty but okUI is "Yes", and no is set
            // with an empty noUI: the caption becomes text(20104) and the button runs no.
            if (!fn || callback) return;
            callback = fn;
            caption = ui && !ui->empty() ? *ui : text(fallback);
            args = a;
            marker = m;
        };
        pick(group->ok, group->okUI, 20021, group->okA, true);
        pick(group->no, group->noUI, 20104, group->noA, true);
        pick(group->append, group->appendUI, 20104, group->appendA, false);
    }
    auto dialog = std::make_shared<StandInDialog>(title.empty() ? text(90010) : title, info, caption);
    // Captures copies, because the group and these locals are gone when the button is pressed. The
    // callback runs while the dialog is still open; closing follows unless takeArgs has set keep.
    dialog->setOnButton([callback, args, marker] {
        bool keep = false;
        auto list = AlertButtonGroup::takeArgs(args, marker, keep);
        if (callback) callback(list);
        if (!keep && GlobalData::s_mGameClassObject) GlobalData::s_mGameClassObject->closePopUp();
    });
    // Tied to leaving the stage instead of to the button, so close does not depend on the button
    // having been pressed.
    if (group && group->close) {
        auto close = group->close;
        dialog->addEventListener(engine::events::Event::REMOVED_FROM_STAGE,
                                 [close](engine::events::Event*) { close(); });
    }
    return dialog;
}

std::shared_ptr<engine::display::DisplayObject> alert(const std::string& title, const std::string& info,
                                                      std::optional<ui::panel::AlertButtonGroup> group) {
    if (GlobalFunction::s_alertFactory) return GlobalFunction::s_alertFactory(title, info, std::move(group));
    return makeAlert(title, info, std::move(group));
}

void open(const std::shared_ptr<engine::display::DisplayObject>& dialog) {
    if (auto game = GlobalData::s_mGameClassObject) game->openPopUp(dialog, true);
}

void closeShown() {
    if (auto game = GlobalData::s_mGameClassObject) game->closePopUp();
}

}  // namespace

void GlobalFunction::popAlert(const std::string& _title, const std::string& _info,
                              std::optional<AlertButtonGroup> _funGroup, bool _center, std::function<void()>) {
    // Must stay ahead of open: closePopUp names no dialog, so a later call could take away the new
    // one.
    closeShown();
    // A "<" anywhere marks the text as ready markup, which skips formatLineX. Both kinds then go
    // through formatHtmlTextBr for the alignment.
    std::string info = _info.find('<') == std::string::npos ? Tools::formatLineX(_info, nullptr, 21, 20, false, "left")
                                                            : _info;
    info = Tools::formatHtmlTextBr(platform::Value::newArray({platform::Value(info)}), _center ? "center" : "left");
    open(alert(_title, info, std::move(_funGroup)));
}

void GlobalFunction::popTips(const std::string& _title, const std::string& _info,
                             std::optional<AlertButtonGroup> _funGroup, bool) {
    // Unlike popAlert, this leaves the shown pop-up to openPopUp and passes the text on
    // unformatted.
    open(alert(_title, _info, std::move(_funGroup)));
}

void GlobalFunction::popError(const std::string& _msg, bool _isHtml, const std::string& _res) {
    std::string msg = _isHtml ? _msg : Tools::formatLineX(_msg, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
    std::optional<AlertButtonGroup> group;
    if (!_res.empty()) {
        // The group carries only the resource id and no callback. An alert factory receives it;
        // makeAlert does not read aid.
        group.emplace();
        group->aid = _res;
    }
    popAlert("", msg, std::move(group), true, nullptr);
}

void GlobalFunction::popMsg(const std::string& _msg, bool) { popAlert("", _msg, std::nullopt, true, nullptr); }

void GlobalFunction::popInforAlert(const std::string& _title, const std::string& _info,
                                   std::optional<AlertButtonGroup>, bool _center, const std::string&) {
    closeShown();
    std::string info =
        _center ? Tools::formatHtmlTextBr(platform::Value::newArray({platform::Value(_info)}), "center") : _info;
    // Calls makeAlert directly, so an installed alert factory has no effect here, and the caller's
    // group is not passed on.
    open(makeAlert(_title, info, std::nullopt));
}

void GlobalFunction::popAward(const std::string&, const std::string& _msg, const platform::Value&, bool,
                              const std::string&) {
    open(makeAlert("", _msg, std::nullopt));
}

void GlobalFunction::tipsOS_ios(const std::string& title, const std::string& message, const std::string& button1,
                                std::function<void()> callback1, std::optional<std::string> button2,
                                std::function<void()> callback2, std::function<void()> closeFun) {
    AlertButtonGroup group;
    group.ok = callback1;
    group.okUI = button1;
    group.close = std::move(closeFun);
    // With callback1 alone the group keeps a single entry and button2 is unused. Otherwise a no
    // entry is added. If both callbacks are empty it holds functionNull, since makeAlert skips an
    // entry that has nothing to call and would drop its caption too.
    if (!(callback1 && !callback2)) {
        group.no = callback2 ? ui::panel::AlertCallback(callback2) : ui::panel::AlertCallback(&GlobalFunction::functionNull);
        group.noUI = button2 && !button2->empty() ? *button2 : text(20121);
    }
    popAlert(title, message, std::move(group), true, nullptr);
}

void GlobalFunction::functionNull() {}

bool GlobalFunction::check_isSysErrorTips(const std::string& _method) {
    // Compares the whole name, case included; a name with an added suffix answers false.
    return _method == "user.bind" || _method == "user.default_register" || _method == "user.llogin" ||
           _method == "user.register" || _method == "user.get_reward_by_code";
}

}  // namespace com::pelvan::game::global
