#include "com/pelvan/game/MainQZAV.h"

#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/LocalStore.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game {

using global::GlobalLocalStore;
using com::pelvan::global::MainConfig;
using utils::LocalStore;
using utils::Tools;

void MainQZAV::checkClearLocalStore() {
    const std::string stored = GlobalLocalStore::getVersion();
    if (stored.empty() || Tools::compareVersion(stored, MainConfig::VERSION_CLEAR) <= 0) LocalStore::clearAll();
    GlobalLocalStore::setVersion(MainConfig::VERSION_CURR);
}

}  // namespace com::pelvan::game
