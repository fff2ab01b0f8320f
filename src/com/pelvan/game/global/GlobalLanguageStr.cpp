/*
 * Turns text ids into finished captions: a lookup finds the raw text, then one pass fills its "@"
 * placeholders. getLanguageStr and getStr share both steps and differ in what they give when no
 * text is found. The embedded texts live in one static table that the setters change and findText
 * points into. The last lines hand the same lookup to Tools, so utilities get their words without
 * depending on this class.
 */
#include "com/pelvan/game/global/GlobalLanguageStr.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Xml.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::global {

namespace {

// Heterogeneous lookup, so a probe with a string_view allocates nothing.
struct TextHash {
    using is_transparent = void;
    // Stored strings convert to string_view and hash here too, so a key and a probe with the same
    // characters get the same hash, as transparent lookup requires.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using Table = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// Built on first call, so it is ready even for code that runs during static initialisation.
Table& table() {
    static Table t;
    return t;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// YYYY-MM-DD of the instant in the game zone.
std::string formatDate(const platform::Value& date) {
    const double ms = date.dateMs();
    // An invalid date has no calendar day, so its plain text is used instead.
    if (!std::isfinite(ms)) return date.toString();
    using namespace std::chrono;
    // The offset goes in before the cut to days, which falls at UTC midnight: with an offset of
    // eight hours, 20:00 UTC on the 1st gives the 2nd. Rounding down keeps instants before 1970 on
    // the right day.
    const auto shifted = static_cast<long long>(std::floor(ms)) + utils::GameCalendar::zoneOffsetMs();
    const year_month_day ymd{floor<days>(sys_time<milliseconds>(milliseconds(shifted)))};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

std::string valueText(const platform::Value& v) {
    if (v.isString()) return v.asString();
    if (v.isDate()) return formatDate(v);
    return v.toString();
}

// Booleans, nulls, objects and arrays fail this test, so they do not fill "@" plus a position.
bool isPositional(const platform::Value& v) { return v.isString() || v.isNumber() || v.isDate(); }

// Calls f(key, value) for each member of an object or array argument.
template <class F>
void forEachMember(const platform::Value& v, F&& f) {
    // Array items go by their index written as text, followed by the array's named members. The
    // index key is a view into a local buffer and holds only during the call to f.
    if (v.isObject()) {
        for (const auto& [key, member] : v.object()->members()) f(std::string_view(key), member);
    } else if (v.isArray()) {
        const auto& items = v.array()->items;
        char buf[24];
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int n = std::snprintf(buf, sizeof buf, "%zu", i);
            f(std::string_view(buf, static_cast<std::size_t>(n)), items[i]);
        }
        if (v.array()->assoc) {
            for (const auto& [key, member] : v.array()->assoc->members()) f(std::string_view(key), member);
        }
    }
}

std::string idText(const platform::Value& id) {
    if (id.isString()) return id.asString();
    return id.toString();
}

}  // namespace

std::string GlobalLanguageStr::replaceStrArr(const std::string& _str, const Args& args) {
    // Without arguments the placeholders stay visible in the text.
    if (args.empty() || _str.find('@') == std::string::npos) return _str;
    bool anyKeyed = false;
    // Checked once up front, so that texts with only positional arguments skip the member search
    // at each "@".
    for (const auto& a : args) anyKeyed = anyKeyed || a.isObject() || a.isArray();

    std::string out;
    out.reserve(_str.size() + 16);
    const std::size_t n = _str.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t at = _str.find('@', i);
        if (at == std::string::npos) {
            out.append(_str, i, std::string::npos);
            break;
        }
        out.append(_str, i, at - i);
        const std::size_t start = at + 1;

        // The longest match wins; between matches of one length, the earlier argument.
        std::size_t bestLen = 0;
        std::size_t bestArg = args.size();
        const platform::Value* best = nullptr;

        // "@" + a position: the longest digit run (no leading zero) naming a positional argument.
        std::size_t runEnd = start;
        while (runEnd < n && isDigit(_str[runEnd])) ++runEnd;
        // Tries the whole run first, then shorter ones: with two arguments "@12" finds no argument
        // 12, takes argument 1 and leaves the "2" as text.
        for (std::size_t len = runEnd - start; len > 0; --len) {
            // For "@01" the run "01" is skipped, "0" names argument 0 and the "1" stays.
            if (len > 1 && _str[start] == '0') continue;
            // Nineteen digits still fit a 64-bit index; longer runs could wrap round to a valid
            // position.
            if (len > 19) continue;
            std::size_t index = 0;
            for (std::size_t k = start; k < start + len; ++k) index = index * 10 + static_cast<std::size_t>(_str[k] - '0');
            if (index < args.size() && isPositional(args[index])) {
                bestLen = len;
                bestArg = index;
                best = &args[index];
                break;
            }
        }

        // "@" + a key of an object argument.
        if (anyKeyed) {
            // The view runs to the end of the text, so a key matches any word it begins: key
            // "name" fills "@names" and leaves the "s".
            const std::string_view rest(_str.data() + start, n - start);
            for (std::size_t a = 0; a < args.size(); ++a) {
                forEachMember(args[a], [&](std::string_view key, const platform::Value& member) {
                    if (key.empty() || key.size() > rest.size() || rest.compare(0, key.size(), key) != 0) return;
                    // A key also competes with the positional match found above. With an array as
                    // argument 0 and a string as argument 1, "@1" takes the array's item 1, as
                    // both are one character long and the array comes first.
                    if (key.size() > bestLen || (key.size() == bestLen && a < bestArg)) {
                        bestLen = key.size();
                        bestArg = a;
                        best = &member;
                    }
                });
            }
        }

        if (best) {
            out += valueText(*best);
            i = start + bestLen;
        } else {
            // Only the "@" is copied and the scan goes on right after it, so "@@0" becomes "@"
            // followed by argument 0.
            out += '@';
            i = start;
        }
    }
    return out;
}

namespace {

// The text of the id: the server's message table first, then the embedded table; null when neither
// has one.
const std::string* lookUp(const std::string& id) {
    const platform::Value& server = GlobalData::s_mConfig_msg;
    if (server.isObject() || server.isArray()) {
        const platform::Value& v = server.get(id);
        // A server entry that is not a string falls through to the embedded table, but an empty
        // string counts as found.
        if (v.isString()) return &v.asString();
    }
    return GlobalLanguageStr::findText(id);
}

}  // namespace

std::string GlobalLanguageStr::getLanguageStr(const platform::Value& _id, const Args& rest) {
    const std::string id = idText(_id);
    const std::string* text = lookUp(id);
    if (!text) {
        // Shown as its id, so that no caption is left empty; told once per id.
        static std::unordered_set<std::string> told;
        if (id.empty()) return std::string();
        // insert reports true only the first time an id is added, which limits the trace to one
        // line per id.
        if (told.insert(id).second) platform::utils::trace("[Language] no text for the id " + id);
        return id;
    }
    return replaceStrArr(*text, rest);
}

std::string GlobalLanguageStr::getStr(const platform::Value& _id, const std::string& _default, const Args& rest) {
    const std::string* text = lookUp(idText(_id));
    std::string s = text ? replaceStrArr(*text, rest) : std::string();
    // Emptiness is tested after filling, so a text of just "@0" filled with "" also gives the
    // default. A missing text is not traced here.
    return s.empty() ? _default : s;
}

void GlobalLanguageStr::setLanguageTable(const platform::XmlNode& root) {
    // Filled aside and moved in at the end, so the old texts stay in place until the new table is
    // complete. Texts added through setText are dropped with them.
    Table t;
    const auto children = root.children();
    t.reserve(children.size());
    for (const auto& child : children) {
        std::string name = child.name();
        // "id20197" is stored under "20197"; a bare "id" would leave an empty key and is skipped.
        if (name.size() <= 2 || name.compare(0, 2, "id") != 0) continue;
        // When an id appears twice, the later element wins.
        t.insert_or_assign(name.substr(2), child.text());
    }
    table() = std::move(t);
}

void GlobalLanguageStr::setText(const std::string& id, const std::string& text) { table().insert_or_assign(id, text); }

// The pointer leads into the table: adding other texts leaves it valid, setText on the same id
// changes the string behind it, and replacing or clearing the table ends it.
const std::string* GlobalLanguageStr::findText(const std::string& id) {
    const auto& t = table();
    const auto it = t.find(std::string_view(id));
    return it == t.end() ? nullptr : &it->second;
}

std::size_t GlobalLanguageStr::languageTableSize() { return table().size(); }

void GlobalLanguageStr::resetForTests() { table().clear(); }

// The texts lent to the utilities below the game (Tools' durations and number units), set
// before the program starts wherever this table is linked in.
namespace {
std::string textForTools(int id, const std::string* fallback) {
    // With a fallback a missing text is silent; without one the id itself is shown and traced.
    return fallback ? GlobalLanguageStr::getStr(platform::Value(id), *fallback)
                    : GlobalLanguageStr::getLanguageStr(platform::Value(id));
}
// The comma expression does the assignment while the constant is initialised; the value true is
// only there to give it something to hold.
[[maybe_unused]] const bool kLentToTools = (utils::Tools::s_languageText = &textForTools, true);
}  // namespace

}  // namespace com::pelvan::game::global
