#include "com/pelvan/game/ui/screen/PanelPopHost.h"

#include <string>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::screen {

namespace {
void logEmpty(const char* slot) {
    if (com::pelvan::global::MainConfig::isDebugBuild()) platform::utils::trace(std::string("Panels: no pop-up host for ") + slot);
}
}  // namespace

PanelPopHost& PanelPopHost::get() {
    static PanelPopHost host;
    return host;
}

void PanelPopHost::resetForTests() { get() = PanelPopHost(); }

int PanelPopHost::open(const std::shared_ptr<engine::display::DisplayObject>& panel) {
    if (get().openPopForPanel) return get().openPopForPanel(panel);
    if (const auto& game = game::global::GlobalData::s_mGameClassObject) return game->openPopForPanel(panel);
    logEmpty("openPopForPanel");
    return -1;
}

void PanelPopHost::close(int id, Done func) {
    if (get().closePopForPanel) {
        get().closePopForPanel(id, std::move(func));
    } else if (const auto& game = game::global::GlobalData::s_mGameClassObject) {
        game->closePopForPanel(id, std::move(func));
    } else {
        logEmpty("closePopForPanel");
    }
}

void PanelPopHost::remove(const std::shared_ptr<engine::display::DisplayObject>& panel) {
    if (!panel) return;
    if (get().removePopForPanel) {
        get().removePopForPanel(panel);
        return;
    }
    const auto& game = game::global::GlobalData::s_mGameClassObject;
    if (!game || !game->mLayoutUIPop || !game->mLayoutUIPop->removePop(panel.get())) panel->removeFromParent();
}

}  // namespace com::pelvan::game::ui::screen
