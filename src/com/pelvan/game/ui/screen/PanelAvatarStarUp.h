#pragma once
// The star-up picker: the player's heroes in five kind tabs as star-up tiles, heroes that can be
// raised a phase and heroes at their level cap first, then by stars (descending), then by id (as
// text, ignoring case), then by team weight. A tap on a tile opens the star-up pop-up (the tile
// does that). The tab shown last is remembered for the run, also for screens built on this class.
//
// The list shows view entries (a copy of each hero record with the sort keys): the player's own
// hero records are left as they are.

#include <cstdint>
#include <vector>

#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"
#include "com/pelvan/game/ui/screen/HeroKindPicker.h"

namespace com::pelvan::game::ui::screen {

class PanelAvatarStarUp : public HeroKindPicker {
public:
    static constexpr const char* CLASS_NAME = "PanelAvatarStarUp";
    static constexpr const char* ROW_CLASS = "ItemAvatarStarUp";
    static inline std::int32_t s_tabBarSelectedIndex = 0;

    PanelAvatarStarUp();
    ~PanelAvatarStarUp() override;

    // Header (text 20124, back button) and the five kind tabs on the remembered tab.
    void initializeHandler(engine::events::Event* _event) override;
    // Remembers the tab and fills the list with starUpEntries of it.
    void addList() override;

    // The sorted entries of the heroes of kind `_kind` (GlobalFunction::checkSearchTypeByType).
    static platform::Value starUpEntries(int _kind);
    // The list's order, key by key.
    static const std::vector<HeroSortKey>& sortKeys();
};

}  // namespace com::pelvan::game::ui::screen
