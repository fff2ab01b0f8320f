#include "com/pelvan/game/ui/panel/HelpScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemHelp.h"
#include "com/pelvan/game/ui/element/ItemHelpSetting.h"
#include "com/pelvan/game/ui/element/ItemMyService.h"
#include "com/pelvan/game/ui/panel/HelpPopUps.h"
#include "com/pelvan/game/ui/panel/PanelHelpNotice.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/PanelServiceForMine.h"

namespace com::pelvan::game::ui::panel {

namespace {

std::string textArg(const platform::Value& args, std::size_t i) {
    const platform::Value& v = args.isArray() ? args[i] : platform::Value::undefined();
    return v.isNullish() ? std::string() : v.toString();
}

}  // namespace

void HelpScreens::register_() {
    using screen::PanelRegistry;
    // The page path and the title.
    PanelRegistry::register_(PanelHelpNotice::CLASS_NAME, [](const platform::Value& args) {
        return std::make_shared<PanelHelpNotice>(textArg(args, 0), textArg(args, 1));
    });
    // The page path, the title and whether it is the first-time form; the opener sets the
    // continuation (mFunNext).
    PanelRegistry::register_(PanelNoticeQv::CLASS_NAME, [](const platform::Value& args) {
        const platform::Value& first = args.isArray() ? args[std::size_t{2}] : platform::Value::undefined();
        return std::make_shared<PanelNoticeQv>(textArg(args, 0), textArg(args, 1), first.isBool() && first.asBool(),
                                               nullptr);
    });
    PanelRegistry::register_(PanelHelpSetting::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelHelpSetting>(); });
    PanelRegistry::register_(PanelHelpAwardCode::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelHelpAwardCode>(); });
    PanelRegistry::register_(PanelHelpNameChange::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelHelpNameChange>(); });
    PanelRegistry::register_(screen::PanelServiceForMine::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<screen::PanelServiceForMine>(); });
    element::ItemHelp::rowType();
    element::ItemHelpSetting::rowType();
    element::ItemMyService::rowType();
}

}  // namespace com::pelvan::game::ui::panel
