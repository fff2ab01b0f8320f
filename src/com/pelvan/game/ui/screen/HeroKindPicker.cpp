/*
 * Sets up the shared picker frame and reacts to its tabs. A subclass calls initKindPicker() once;
 * each tab change then stops the list and runs update().
 */
#include "com/pelvan/game/ui/screen/HeroKindPicker.h"

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;

void HeroKindPicker::initKindPicker(int titleId, std::int32_t selectedTab) {
    // Taken off so that a later return to the stage does not run initializeHandler again.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mStatus_back = STATUS_NORMAL;
    setHeaderFun(global::text(titleId), "", true);
    setTabBar(heroKindTabs(), [this](Event* e) { tabBar_changeHandler(e); }, nullptr, 117, 60, nullptr);
    // The bar is tested before use, as is the header whose lower edge places it.
    if (mTabBar) {
        // Under the header, so that the title and the back button stay in sight.
        if (mHeader) mTabBar->setY(mHeader->y() + mHeader->height() + 8);
        mTabBar->setSelectedIndex(selectedTab);
    }
}

void HeroKindPicker::tabBar_changeHandler(Event*) {
    if (!mTabBar) return;
    // Scrolling ends before update() replaces the list it belongs to.
    if (mList) mList->stopScrolling();
    update();
}

}  // namespace com::pelvan::game::ui::screen
