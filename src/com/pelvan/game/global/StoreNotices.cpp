#include "com/pelvan/game/global/StoreNotices.h"

#include <cstdlib>
#include <string_view>
#include <filesystem>
#include <vector>

#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PlayerView.h"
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

// The width of a piece of notice text in the units the alert's line breaker counts: one per UTF-16
// code unit, one per character entity ("&amp;"), none for the colour markers.
std::size_t unitsOf(std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < piece.size();) {
        const auto c = static_cast<unsigned char>(piece[i]);
        if (c == '&') {
            const std::size_t end = piece.find(';', i);
            if (end != std::string_view::npos && end - i <= 10) {
                ++n;
                i = end + 1;
                continue;
            }
        }
        if (c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}') {
            ++i;
            continue;
        }
        const std::size_t size = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        n += size == 4 ? 2 : 1;
        i += size;
    }
    return n;
}

// Where a word that is too long for a line may be broken: after a '/' that has more of the word
// than closing marks and stops after it (a folder path breaks between its folders), the last such
// place that leaves the first piece within `room` and, with `restWithin`, the rest within that;
// npos when there is none.
std::size_t breakAfterSlash(std::string_view word, std::size_t room,
                            std::size_t restWithin = std::string_view::npos) {
    std::size_t best = std::string_view::npos;
    for (std::size_t at = word.find('/'); at != std::string_view::npos; at = word.find('/', at + 1)) {
        const std::string_view rest = word.substr(at + 1);
        if (rest.find_first_not_of(")]}.,;:!?") == std::string_view::npos) break;
        if (unitsOf(word.substr(0, at + 1)) > room) break;
        if (restWithin == std::string_view::npos || unitsOf(rest) <= restWithin) best = at + 1;
    }
    return best;
}

}  // namespace

std::string StoreNotices::brokenAtWords(const std::string& words, std::size_t lineUnits) {
    std::string out;
    std::size_t width = 0;   // of the line so far, a space counted after each word
    std::size_t start = 0;
    while (start <= words.size()) {
        std::size_t end = words.find(' ', start);
        if (end == std::string::npos) end = words.size();
        std::string_view word = std::string_view(words).substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        for (;;) {
            const std::size_t units = unitsOf(word);
            if (width + units + 1 <= lineUnits) {
                if (width > 0) out += ' ';
                out += word;
                width += units + 1;
                break;
            }
            // Too long for what is left of the line. A word that fits a line of its own starts
            // the next line whole. A longer path is broken after a '/': on this line where the
            // rest then fits the next, else from the start of the next line on, as much a line
            // as fits; a word with no such place stays whole on a line of its own.
            const std::size_t full = lineUnits - 1;
            std::size_t cut = std::string_view::npos;
            if (width == 0) cut = breakAfterSlash(word, full);
            else if (units > full) cut = breakAfterSlash(word, lineUnits > width + 1 ? lineUnits - width - 1 : 0, full);
            if (cut != std::string_view::npos) {
                if (width > 0) out += ' ';
                out += word.substr(0, cut);
                out += '\n';
                width = 0;
                word = word.substr(cut);
                continue;
            }
            if (width == 0) {
                out += word;
                width = units + 1;
                break;
            }
            out += '\n';
            width = 0;
        }
    }
    return out;
}

void StoreNotices::install() {
    notices().clear();
    platform::store::EncryptedLocalStore::setFaultHandler([](const StoreFault& fault) {
        notices().push_back(fault);
        showWaiting();
    });
}

void StoreNotices::showWaiting() {
    // Dialogs show on the pop-up layer, which the sign-in stage brings.
    if (!PlayerView::get().canShowDialogs()) return;
    const std::vector<StoreFault> shown = std::move(notices());
    notices().clear();
    for (const auto& fault : shown) PlayerView::get().rootAlert(text(90010), brokenAtWords(textOf(fault)), text(20021));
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
