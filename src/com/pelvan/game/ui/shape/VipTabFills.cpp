/*
 * Computes the rows of the VIP level list and of the VIP gift list from the VIP table and hands
 * them to the panel's list. fillsLevels, levelEntries and giftEntries work only on the values
 * passed in, while fillLevels and fillGifts read the global data, call them and then set up the
 * list. Both fills return the entries and pass them to the caller's buildBox once the list has
 * been given its rows.
 */
#include "com/pelvan/game/ui/shape/VipTabFills.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/IViewPort.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::shape::vip {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// A key that is a whole number without sign or other characters.
std::optional<int> levelOfKey(std::string_view key) {
    int level = 0;
    if (key.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    // from_chars stops at the first character it can't use, so the end test turns away "12a"; a
    // number too large for int sets the error. It does accept a minus sign, so "-3" is caught by
    // the last test.
    if (error != std::errc() || end != key.data() + key.size() || level < 0) return std::nullopt;
    return level;
}

template <class F>
void eachRecord(const Value& table, F f) {
    // The table may be an array, where the index is the level, or an object, where members whose
    // key isn't a level are passed over. With any other value f isn't called.
    if (table.isArray()) {
        for (std::size_t i = 0; i < table.length(); ++i) f(std::to_string(i), static_cast<int>(i), table[i]);
    } else if (const auto& members = table.object()) {
        for (const auto& [key, record] : members->members()) {
            const std::string name(key.view());
            if (const auto level = levelOfKey(name)) f(name, *level, record);
        }
    }
}

}  // namespace

bool fillsLevels(Threshold threshold, int vipLv, const Value& limit) {
    if (!limit.isNumber() || std::isnan(limit.toNumber())) return false;
    const double top = limit.toNumber();
    // The two thresholds differ only at the limit itself: with level 5 and limit 5, UpToLimit
    // fills the list and the other doesn't.
    return threshold == Threshold::UpToLimit ? !(top < vipLv) : vipLv < top;
}

Value levelEntries(const Value& vipTable, int vipLv) {
    Value entries = Value::newArray();
    // The rows are the table's own level records: every one gets its id and level, also one below
    // the player's level, which is not shown.
    eachRecord(vipTable, [&](const std::string& key, int level, const Value& record) {
        // A record that isn't an object is replaced by a new one, so its row holds only the id and
        // the level.
        Value entry = record.isObject() ? record : Value::newObject();
        entry.set("id", key);
        entry.set("indexID_s", level);
        // The player's own level stays in: at level 3 the rows start with 3. The return leaves
        // only this record's callback.
        if (level < vipLv) return;
        entries.push(entry);
    });
    // An object's members needn't come in level order, so the rows are sorted by the numeric
    // level, not by the text id.
    return sortEntries(entries, {{"indexID_s", Up}});
}

Value giftEntries(const Value& vipTable, const Value& bought, int vipLv, int maxLv) {
    Value entries = Value::newArray();
    auto isBought = [&](int level) {
        // Anything but an array means nothing was bought. Entries are compared as numbers, so a
        // level stored as text doesn't match.
        if (!bought.isArray()) return false;
        for (std::size_t i = 0; i < bought.length(); ++i)
            if (bought[i].isNumber() && bought[i].toNumber() == level) return true;
        return false;
    };
    // Gifts run from two levels above the player's, at most maxLv, down to 1. Level 3 with maxLv
    // 10 gives 5, 4, 3, 2, 1; with 4 and 2 bought, 5, 3 and 1 remain.
    for (int n = std::min(maxLv, vipLv + 2); n >= 1; --n) {
        if (isBought(n)) continue;
        const Value& record = vipTable.isArray() ? vipTable[static_cast<std::size_t>(n)] : vipTable[std::to_string(n)];
        entries.push(Value::newObject({{"data_base", record["gift_buy"]}, {"id", std::to_string(n)}}));
    }
    return entries;
}

Value fillLevels(screen::PanelBase& panel, const LevelFill& fill) {
    const int lv = GlobalFunction::getVipLv();
    Value entries = Value::newArray();
    if (fillsLevels(fill.threshold, lv, GlobalData::s_mConfig_simple["vip_config"][std::size_t{3}])) {
        entries = levelEntries(GlobalData::s_mConfig_vip, lv);
        if (entries.length() > 0 && panel.mList) {
            // The listener gets its own copy of the callback, because fill is only a reference and
            // may end before the list scrolls.
            if (fill.onScroll)
                panel.subscriptions().listen(panel.mList, engine::events::Event::SCROLL,
                                             engine::events::listen([f = fill.onScroll](engine::events::Event* e) { f(e); }));
            panel.setListTimer(panel.mList, entries, element::ItemRowRegistry::type(fill.rowClass), false, -1);
        }
        if (panel.mList)
            panel.mList->setX((GlobalData::s_mStageWidth - panel.mList->width()) / 2 + fill.xOffset);
    } else if (fill.instead) {
        fill.instead();
    }
    // Called in each case, also with an empty array when the limit was passed or no row was found.
    if (fill.buildBox) fill.buildBox(entries);
    if (panel.mList && fill.newLayout) {
        auto layout = std::make_shared<lattice::layout::VerticalLayout>();
        layout->setPaddingBottom(fill.paddingBottom);
        layout->setPaddingTop(fill.paddingTop);
        panel.mList->setLayout(layout);
    }
    return entries;
}

Value fillGifts(screen::PanelBase& panel, const GiftFill& fill) {
    const Value& bought = GlobalData::s_userData()["attrs"]["vip_gift_buy"];
    Value entries = giftEntries(GlobalData::s_mConfig_vip, bought, GlobalFunction::getVipLv(), GlobalFunction::geVipMaxLv());
    // Unlike fillLevels, this hands over an empty array too, so the list is also set when no gift
    // is left.
    if (panel.mList)
        panel.setListTimer(panel.mList, entries, element::ItemRowRegistry::type(fill.rowClass), false, -1);
    if (fill.buildBox) fill.buildBox(entries);
    return entries;
}

void reorderRows(lattice::controls::List& list) {
    // The rows are children of the view port, not of the list itself. A missing port, or one that
    // isn't a container, leaves nothing to sort.
    auto* port = dynamic_cast<engine::display::DisplayObjectContainer*>(list.viewPort().get());
    if (!port) return;
    port->sortChildren([](engine::display::DisplayObject* a, engine::display::DisplayObject* b) {
        return a->y() < b->y() ? 0.0 : 1.0;
    });
}

}  // namespace com::pelvan::game::ui::shape::vip
