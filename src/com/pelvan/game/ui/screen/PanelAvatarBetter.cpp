/*
 * Lists the player's heroes as enhancement tiles for one kind tab at a time. The handler gives the
 * title text and the remembered tab to the shared kind picker; addList then reads the tab, has
 * betterEntries write the sort keys and order the heroes, and puts the result in the list. The tab
 * index is static, so a picker built later starts on the tab left last.
 */
#include "com/pelvan/game/ui/screen/PanelAvatarBetter.h"

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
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

PanelAvatarBetter::PanelAvatarBetter() = default;
PanelAvatarBetter::~PanelAvatarBetter() = default;

void PanelAvatarBetter::initializeHandler(Event*) { initKindPicker(20125, s_tabBarSelectedIndex); }

const std::vector<HeroSortKey>& PanelAvatarBetter::sortKeys() {
    using K = HeroSortKey::Kind;
    // Of heroes with teamNum 2, 0 and 0 the first leads; between the other two, one with sort_1 0
    // goes before one with 1, whatever their levels. The id comes last and settles what is left,
    // so the order does not depend on the record's own order.
    static const std::vector<HeroSortKey> keys = {{"teamNum", K::NumberDown},
                                                  {"sort_1", K::NumberUp},
                                                  {"sort_2", K::NumberDown},
                                                  {"lv", K::NumberDown},
                                                  {"star", K::NumberDown},
                                                  {"id", K::TextUp}};
    return keys;
}

Value PanelAvatarBetter::betterEntries(int _kind) {
    const Value entries = heroViewEntries(_kind, [](Value& entry, const std::string& id, module::avatar::Avatar& hero) {
        const auto definition = hero.avatarData();
        entry.set("teamNum", GlobalFunction::getTeamMemberNum(id));
        entry.set("star", hero.getStar());
        entry.set("lv", hero.lv);
        // A hero without a definition counts as not standing and gets 0, which sorts first under
        // the ascending key.
        entry.set("sort_1", definition && definition->actionType == command::avatar::AvatarData::ACTION_STAND ? 1 : 0);
        entry.set("sort_2", GlobalFunction::checkSearchTypeByType(id, 1) ? 1 : 0);
    }, /*ownRecords=*/true);
    // Because ownRecords is true, the keys set above are written into the player's hero records
    // and stay there after the sort.
    return sortHeroEntries(entries, sortKeys());
}

void PanelAvatarBetter::addList() {
    GlobalFunction::clearAvatarBetterItems();
    // The index is stored before the list is filled because betterEntries takes its kind from it;
    // without a bar the remembered tab is used.
    if (mTabBar) s_tabBarSelectedIndex = mTabBar->selectedIndex();
    setListTimer(mList, betterEntries(s_tabBarSelectedIndex), element::ItemRowRegistry::type(ROW_CLASS), true, -1);
}

}  // namespace com::pelvan::game::ui::screen
