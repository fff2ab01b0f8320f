#include "com/pelvan/game/ui/screen/PanelPopHost.h"

#include <string>
#include <utility>

#include "com/pelvan/global/MainConfig.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::screen {

namespace {
void logEmpty(const char* slot) {
    if (global::MainConfig::isDebugBuild()) platform::utils::trace(std::string("Panels: no pop-up host for ") + slot);
}
}  // namespace

PanelPopHost& PanelPopHost::get() {
    static PanelPopHost host;
    return host;
}

void PanelPopHost::resetForTests() { get() = PanelPopHost(); }

int PanelPopHost::open(const std::shared_ptr<engine::display::DisplayObject>& panel) {
    if (!get().openPopForPanel) {
        logEmpty("openPopForPanel");
        return -1;
    }
    return get().openPopForPanel(panel);
}

void PanelPopHost::close(int id, Done func) {
    if (!get().closePopForPanel) {
        logEmpty("closePopForPanel");
        return;
    }
    get().closePopForPanel(id, std::move(func));
}

}  // namespace com::pelvan::game::ui::screen
