/*
 * Lists the player's heroes as star-up tiles for one kind tab at a time. The handler starts the
 * shared kind picker on the remembered tab; addList stores the current tab, and starUpEntries
 * writes the keys for that kind and sorts by them.
 */
#include "com/pelvan/game/ui/screen/PanelAvatarStarUp.h"

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

PanelAvatarStarUp::PanelAvatarStarUp() = default;
PanelAvatarStarUp::~PanelAvatarStarUp() = default;

void PanelAvatarStarUp::initializeHandler(Event*) { initKindPicker(20124, s_tabBarSelectedIndex); }

const std::vector<HeroSortKey>& PanelAvatarStarUp::sortKeys() {
    using K = HeroSortKey::Kind;
    // A hero with starType 1 goes before one with 0 even at fewer stars; lvMax decides next, then
    // stars. Ids come before team weight, so teamNum counts only between entries whose ids compare
    // equal.
    static const std::vector<HeroSortKey> keys = {{"starType", K::NumberDown},
                                                  {"lvMax", K::NumberDown},
                                                  {"star", K::NumberDown},
                                                  {"id", K::TextUp},
                                                  {"teamNum", K::NumberDown}};
    return keys;
}

Value PanelAvatarStarUp::starUpEntries(int _kind) {
    const Value entries = heroViewEntries(_kind, [](Value& entry, const std::string& id, module::avatar::Avatar& hero) {
        entry.set("teamNum", GlobalFunction::getTeamMemberNum(id));
        entry.set("starType", hero.getPhaseType() > 0 ? 1 : 0);
        // A hero at level 1 gets 0 even when its cap is 1, so that it does not count as fully
        // levelled.
        entry.set("lvMax", hero.lv >= hero.getLvMax() && hero.lv > 1 ? 1 : 0);
        entry.set("star", hero.getStar());
    }, /*ownRecords=*/true);
    // With ownRecords true these keys are written into the player's own hero records and remain in
    // them.
    return sortHeroEntries(entries, sortKeys());
}

void PanelAvatarStarUp::addList() {
    // starUpEntries is called with the static index, so it has to be brought up to date first.
    if (mTabBar) s_tabBarSelectedIndex = mTabBar->selectedIndex();
    setListTimer(mList, starUpEntries(s_tabBarSelectedIndex), element::ItemRowRegistry::type(ROW_CLASS), true, -1);
}

}  // namespace com::pelvan::game::ui::screen
