/*
 * Builds the hero entries a picker shows, sorts them and supplies the kind tabs. heroViewEntries()
 * filters the player's heroes by kind and lets the caller's fill function add fields;
 * sortHeroEntries() can then order the entries by keys that read those fields, so filling has to
 * come before sorting.
 */
#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::screen {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters, since tolower is undefined for negative values. Only
    // single bytes are changed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// The first key that tells the entries apart decides. With level descending and then name
// ascending, 20 comes before 10, and at equal levels "a1" comes before "B2" because case is
// ignored.
double compareHeroEntries(const platform::Value& a, const platform::Value& b, const std::vector<HeroSortKey>& keys) {
    for (const HeroSortKey& k : keys) {
        if (k.kind == HeroSortKey::Kind::TextUp) {
            const int c = lower(a[k.key].toString()).compare(lower(b[k.key].toString()));
            if (c != 0) return c < 0 ? -1 : 1;
            continue;
        }
        const double x = a[k.key].toNumber(), y = b[k.key].toNumber();
        // A value that is no number counts as a tie, so the next key decides.
        if (std::isnan(x) || std::isnan(y) || x == y) continue;
        const bool before = k.kind == HeroSortKey::Kind::NumberDown ? x > y : x < y;
        return before ? -1 : 1;
    }
    return 0;
}

platform::Value sortHeroEntries(const platform::Value& entries, const std::vector<HeroSortKey>& keys) {
    return utils::Tools::sortVector(entries, [&keys](const platform::Value& a, const platform::Value& b) {
        return compareHeroEntries(a, b, keys);
    });
}

platform::Value heroViewEntries(int kind, const HeroEntryFill& fill, bool ownRecords) {
    using global::GlobalData;
    platform::Value entries = platform::Value::newArray();
    const platform::Value& heroes = GlobalData::s_userData()["avatars"];
    if (!heroes.isObject()) return entries;
    for (const auto& [name, record] : heroes.object()->members()) {
        const std::string id = name.str();
        if (!global::GlobalFunction::checkSearchTypeByType(id, kind)) continue;
        module::avatar::Avatar hero(id);
        platform::Value entry = ownRecords ? record : viewEntry(record);
        entry.set("id", id);
        // The id is set before `fill` runs, so the function can read it; an empty `fill` is
        // allowed.
        if (fill) fill(entry, id, hero);
        entries.push(std::move(entry));
        // The temporary hero is released and cleared in every round, so `fill` must not keep a
        // reference to it.
        element::HeroCardHooks::release(hero);
        hero.clearData();
    }
    return entries;
}

platform::Value heroKindTabs() {
    platform::Value tabs = platform::Value::newArray();
    // The order of the text ids is the order of the tabs, so index 0 is the first id; reordering
    // them changes what a stored tab index means.
    for (const int id : {20236, 20165, 20255, 20256, 20257})
        tabs.push(platform::Value::newObject({{"label", global::text(id)}}));
    return tabs;
}

}  // namespace com::pelvan::game::ui::screen
