#include "com/pelvan/game/global/StoreNotices.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/store/EncryptedLocalStore.h"

namespace com::pelvan::game::global {

namespace {

using platform::store::StoreFault;

std::vector<StoreFault>& notices() {
    static std::vector<StoreFault> waiting;
    return waiting;
}

// A path as the player knows it: the home folder written "~".
std::string shownPath(const std::string& path) {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return path;
    std::string prefix(home);
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 && path[prefix.size()] == '/')
        return "~" + path.substr(prefix.size());
    return path;
}

// The folder a file lies in, or the folder itself: what a player can free or make writable.
std::string folderOf(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (path.empty() || std::filesystem::is_directory(p, ec) || !p.has_parent_path()) return path;
    return p.parent_path().string();
}

}  // namespace

void StoreNotices::install() {
    notices().clear();
    platform::store::EncryptedLocalStore::setFaultHandler([](const StoreFault& fault) {
        notices().push_back(fault);
        showWaiting();
    });
}

void StoreNotices::showWaiting() {
    const auto game = GlobalData::s_mGameClassObject;
    // Dialogs show on the pop-up layer, which the sign-in stage brings.
    if (!game || !game->mPopUpContentManager || !game->mLayoutUIPop) return;
    const std::vector<StoreFault> shown = std::move(notices());
    notices().clear();
    for (const auto& fault : shown) game->popAlert(text(90010), textOf(fault), text(20021));
}

std::string StoreNotices::textOf(const StoreFault& fault) {
    // Outside text goes into the dialog's markup escaped.
    const auto path = [](const std::string& p) { return utils::Tools::escapeText(shownPath(p)); };
    switch (fault.kind) {
        case StoreFault::Kind::NoSpace: return text(99201, path(folderOf(fault.path)));
        case StoreFault::Kind::ReadOnly: return text(99202, path(folderOf(fault.path)));
        case StoreFault::Kind::Unusable: return text(99203, path(folderOf(fault.path)));
        case StoreFault::Kind::KeySetAside: return text(99204, path(fault.keptAs));
        case StoreFault::Kind::DatabaseSetAside: return text(99205, path(fault.keptAs));
        case StoreFault::Kind::DatabaseEmpty: return text(99206, path(fault.path));
        case StoreFault::Kind::KeyMissing: return text(99207, path(fault.keptAs));
        case StoreFault::Kind::KeyMismatch: return text(99208, path(fault.keptAs));
        case StoreFault::Kind::EntriesDropped: return text(99209, path(fault.path));
    }
    return text(99203, path(folderOf(fault.path)));
}

std::size_t StoreNotices::waiting() { return notices().size(); }

void StoreNotices::resetForTests() { notices().clear(); }

}  // namespace com::pelvan::game::global
