/*
 * Builds a tabbed screen when it enters the stage and swaps the panel under the tabs. The tab
 * bar's creation callback picks the starting tab from the static s_tabIndex; from there either the
 * bar's change event or a direct call reaches tabBar_changeHandler, which disposes the old panel
 * and makes the new one. The badge runs apart from the tabs, driven by an event on the shared
 * dispatcher. Leaving the stage drops the panel and the badge before the base class cleans up.
 */
#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/display/Scale3Image.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// The tabs' ids: the request, search and friend panels.
const char* tabId(const std::string& className) {
    // The parameter is a std::string, so the names are compared by content and not by address. A
    // name that is neither of these two gets the friend id, so a further tab needs its own case
    // here.
    if (className == PanelCenterSocial::REQUEST_CLASS) return "social_request";
    if (className == PanelCenterSocial::SEARCH_CLASS) return "social_search";
    return "social_friend";
}

}  // namespace

PanelCenterSocial::PanelCenterSocial() = default;
PanelCenterSocial::~PanelCenterSocial() = default;

std::shared_ptr<screen::PanelBase> PanelCenterSocial::makePanel(const char* className) {
    return screen::PanelRegistry::createShown(className, Value::newArray(), tabId(className));
}

void PanelCenterSocial::initializeHandler(Event*) {
    // The listener goes first, so entering the stage again does not build a second set of parts.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));

    mImg_head = getImg_headBg(-50);
    addChild(mImg_head);

    Value tabs = Value::newArray();
    // The order must match the switch in tabBar_changeHandler: label 20047 is index 0, the request
    // tab.
    const int labels[] = {20047, 20046, 20045};
    for (int i = 0; i < 3; ++i) tabs.push(Value::newObject({{"label", global::text(labels[i])}, {"indexID", i}}));
    setTabBar(tabs, [this](Event* e) { tabBar_changeHandler(e); },
              [this](Event* e) { tabBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, TAB_WIDTH,
              TAB_HEIGHT, nullptr);
    if (mTabBar) mTabBar->setY(TAB_BAR_Y);

    mImg3_info = getImg3_info();
    // With the bar at 18 this gives 73. Without a bar the same TAB_BAR_Y stands in, so the
    // information bar keeps its place.
    mImg3_info->setY((mTabBar ? mTabBar->y() : TAB_BAR_Y) + 55);
    addChild(mImg3_info);

    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_FRIEND_TAG_EVENT,
                           listen(this, &PanelCenterSocial::onUPDATE_FRIEND_TAG));
}

void PanelCenterSocial::tabBar_CREATION_COMPLETE(const Value&) {
    if (!mTabBar) return;
    // The hand-over is copied and cleared before it is used, so it serves one opening only and the
    // next starts at the first tab.
    const int wanted = s_tabIndex;
    s_tabIndex = 0;
    if (wanted > 0 && wanted < 3 && mTabBar->selectedIndex() != wanted) {
        // The bar takes the index at its next validation; its change event builds the tab then.
        mTabBar->setSelectedIndex(wanted);
        // Once the bar reports the wanted index, building here too would make the panel twice. If
        // it did not take the index, the call below builds whatever tab is selected.
        if (mTabBar && mTabBar->selectedIndex() == wanted) return;
    }
    tabBar_changeHandler(nullptr);
}

// Reads the tab from the bar and not from the event, which is why tabBar_CREATION_COMPLETE can
// pass null.
void PanelCenterSocial::tabBar_changeHandler(Event*) {
    if (!mTabBar) return;
    delPanelAll();
    std::shared_ptr<screen::PanelBase>* field = nullptr;
    const char* className = nullptr;
    switch (mTabBar->selectedIndex()) {
        case 0: field = &mPanelSocialRequest; className = REQUEST_CLASS; break;
        case 1: field = &mPanelSocialSearch; className = SEARCH_CLASS; break;
        // Any index other than 0 and 1 lands here, a bar without a selection included.
        default: field = &mPanelSocialFriend; className = FRIEND_CLASS; break;
    }
    *field = makePanel(className);
    if (!*field) return;   // a class nobody registered: the tab stays empty
    (*field)->setY(PANEL_Y);
    addChild(*field);
    // The badge stays above the panel.
    if (_friend_Tag) addChild(_friend_Tag);
}

void PanelCenterSocial::delPanelAll() { screen::removeAndDispose(mPanelSocialRequest, mPanelSocialSearch, mPanelSocialFriend); }

void PanelCenterSocial::onUPDATE_FRIEND_TAG(Event* _event) {
    // A missing event, a count that is no number, and a count of 0 or less all take the badge
    // away.
    const Value count = _event ? _event->data()["count"] : Value::undefined();
    showTag_Friend(count.isNumber() && count.toNumber() > 0);
}

void PanelCenterSocial::showTag_Friend(bool b) {
    if (b) {
        if (_friend_Tag) return;
        _friend_Tag = GlobalFunction::getTagPopTip(1, false);
        // If no badge can be made the field stays null, so the next event with a count above 0
        // tries again.
        if (!_friend_Tag) return;
        _friend_Tag->setX(TAG_X);
        _friend_Tag->setY(TAG_Y);
        addChild(_friend_Tag);
        return;
    }
    screen::removeAndDispose(_friend_Tag);
}

void PanelCenterSocial::onREMOVED_FROM_STAGE(Event* _event) {
    // The badge's event ends with the panel's subscriptions as it leaves the stage.
    delPanelAll();
    screen::removeAndDispose(_friend_Tag);
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
