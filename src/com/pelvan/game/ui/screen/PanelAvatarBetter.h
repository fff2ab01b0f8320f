#pragma once
// The enhancement picker: the player's heroes in five kind tabs as enhancement tiles, heroes in
// teams first (heavier team weight first), heroes that stand (action type 3) after the others,
// kind "A_1" before the other kinds, then by level, stars (both descending) and id (as text,
// ignoring case). It opens by no route of its own: the fostering screen and the enhancement start
// screen are built on it. The tab shown last is remembered for the run.

#include <cstdint>
#include <vector>

#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"
#include "com/pelvan/game/ui/screen/HeroKindPicker.h"

namespace com::pelvan::game::ui::screen {

class PanelAvatarBetter : public HeroKindPicker {
public:
    static constexpr const char* CLASS_NAME = "PanelAvatarBetter";
    static constexpr const char* ROW_CLASS = "ItemAvatarBetter";
    static inline std::int32_t s_tabBarSelectedIndex = 0;

    PanelAvatarBetter();
    ~PanelAvatarBetter() override;

    // Header (text 20125, back button) and the five kind tabs on the remembered tab.
    void initializeHandler(engine::events::Event* _event) override;
    // Empties the enhancement-material selection, remembers the tab and fills the list.
    void addList() override;

    static platform::Value betterEntries(int _kind);
    // The list's order, key by key.
    static const std::vector<HeroSortKey>& sortKeys();
};

}  // namespace com::pelvan::game::ui::screen
