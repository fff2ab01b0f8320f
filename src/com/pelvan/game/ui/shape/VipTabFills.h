#pragma once
// The two VIP-tab fills every screen with VIP tabs shares: the level list and the gift-pack list.
// A screen passes what differs (the level list's threshold, what runs instead of the list, the
// list's placement and paddings, the box it builds); the entries and the steps are written here once.
//
//   shape::vip::LevelFill fill;
//   fill.threshold = shape::vip::Threshold::UpToLimit;
//   fill.buildBox = [this](const platform::Value& entries) { _itemArr = entries; setVIPUI(); };
//   fill.onScroll = [this](engine::events::Event* e) { onSCROLL(e); };
//   _itemArr = shape::vip::fillLevels(*this, fill);
//
// Entries are view entries: the VIP table itself is never written.

#include <functional>
#include <string>

#include "platform/Value.h"

namespace engine::events { class Event; }
namespace lattice::controls { class List; }
namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::shape::vip {

// Whether a screen fills its level list for the player's VIP level, against the limit
// "vip_config"[3].
enum class Threshold {
    UpToLimit,    // filled while the level is at most the limit
    BelowLimit,   // filled only while the level is below the limit
};
// A limit that is no number fills nothing.
bool fillsLevels(Threshold threshold, int vipLv, const platform::Value& limit);

// The level rows from the player's level `vipLv` up: a copy of each VIP record whose key is a
// whole number >= vipLv, with "id" (the key) and "indexID_s" (the level), ascending by level. The
// table may be an array (index = level) or an object keyed by level.
platform::Value levelEntries(const platform::Value& vipTable, int vipLv);

// The gift-pack rows from min(maxLv, vipLv + 2) down to 1, without the levels in `bought` (an
// array of levels; anything else counts as none bought): {data_base: the level's "gift_buy"
// record, id: the level in decimal}.
platform::Value giftEntries(const platform::Value& vipTable, const platform::Value& bought, int vipLv, int maxLv);

struct LevelFill {
    Threshold threshold = Threshold::UpToLimit;
    std::string rowClass = "ItemVIP";
    // Runs when the threshold keeps the list unfilled (may be empty).
    std::function<void()> instead;
    // The list's x once rows are shown: (stage width - list width) / 2 + xOffset.
    double xOffset = 15;
    // Whether the list then gets a new layout of its own with these paddings (false: the list
    // keeps the layout its screen gave it).
    bool newLayout = true;
    double paddingTop = -15, paddingBottom = 100;
    // The box above the list, built whether or not the list was filled; given the entries shown.
    std::function<void(const platform::Value& entries)> buildBox;
    // The list's scroll handler, added when rows are shown (empty: none).
    std::function<void(engine::events::Event*)> onScroll;
};
// Fills the panel's list with the level rows of the player (GlobalData's VIP table, the player's
// VIP level, "vip_config"[3]); answers the entries shown (empty when none).
platform::Value fillLevels(screen::PanelBase& panel, const LevelFill& fill);

struct GiftFill {
    std::string rowClass = "ItemVIPShopping";
    // Runs after the rows are installed (the screen's box); given the entries shown.
    std::function<void(const platform::Value& entries)> buildBox;
};
// Fills the panel's list with the gift-pack rows of the player; answers the entries shown.
platform::Value fillGifts(screen::PanelBase& panel, const GiftFill& fill);

// Puts the list's visible rows in display order by ascending y, so a lower row is drawn above the
// row over it.
void reorderRows(lattice::controls::List& list);

}  // namespace com::pelvan::game::ui::shape::vip
