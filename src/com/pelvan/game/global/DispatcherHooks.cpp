#include "com/pelvan/game/global/DispatcherHooks.h"

#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/manager/DebugManager.h"
#include "com/pelvan/net/SendAndSelect.h"

namespace com::pelvan::game::global {

void DispatcherHooks::install() {
    using manager::DebugManager;
    using net::SendAndSelect;
    SendAndSelect::s_consoleLine = [](const char* colour, const char* word, const std::string& method,
                                      const std::string& id) {
        // The command and the id may come from the server: they are escaped before they go into
        // the console's HTML.
        DebugManager::instance().debug(std::string("<font color=\"") + colour + "\">" + word + " >>> " +
                                       DebugManager::escapeHtml(method) + "  " + DebugManager::escapeHtml(id) +
                                       "</font>");
    };
    SendAndSelect::s_playerRecord = [] { return GlobalData::s_userData(); };
}

}  // namespace com::pelvan::game::global
