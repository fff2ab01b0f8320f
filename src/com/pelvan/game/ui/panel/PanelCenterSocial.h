#pragma once
// The social screen ("center_social"): a header picture, a bar of three tabs (friend requests,
// player search, friend list), an information bar under the tabs and, below them, the panel of the
// selected tab. Exactly one panel exists at a time: each tab change disposes the shown panel
// before it makes the next one, and a panel is never reused. The panels are made by class name
// through the panel registry; a class nobody registered is a fault the registry reports, and its
// tab shows no panel.
//
// A badge on the first tab tells that friend requests are waiting: it follows the count of the
// last "update_friend_tag" event (the request panel raises it each time it fills its list) and
// stays while the other tabs are shown.
//
// The frame is also the base of the shop entry screen, the premium shop, the VIP gift list and
// the mailbox: they replace the build and the tab hooks (both virtual) and keep the clean-up.
//
// s_tabIndex is the opener's hand-over: a value above 0 selects that tab when the tab bar is made
// and is then set back to 0.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace engine::display { class Sprite; }

namespace com::pelvan::game::ui::panel {

class PanelCenterSocial : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelCenterSocial";
    static constexpr const char* PANEL_ID = "center_social";
    static constexpr const char* UPDATE_FRIEND_TAG_EVENT = "update_friend_tag";
    // The class names of the three tabs' panels, in tab order.
    static constexpr const char* REQUEST_CLASS = "PanelSocialRequest";
    static constexpr const char* SEARCH_CLASS = "PanelSocialSearch";
    static constexpr const char* FRIEND_CLASS = "PanelSocialFriend";
    static constexpr double TAB_WIDTH = 158;
    static constexpr double TAB_HEIGHT = 60;
    static constexpr double TAB_BAR_Y = 18;
    static constexpr double PANEL_Y = 115;
    static constexpr double TAG_X = 135;
    static constexpr double TAG_Y = 18;

    static inline int s_tabIndex = 0;
    static void resetForTests() { s_tabIndex = 0; }

    PanelCenterSocial();
    ~PanelCenterSocial() override;

    // The shown tab's panel (null for the other two).
    std::shared_ptr<screen::PanelBase> mPanelSocialRequest;
    std::shared_ptr<screen::PanelBase> mPanelSocialSearch;
    std::shared_ptr<screen::PanelBase> mPanelSocialFriend;
    // The request badge while shown.
    std::shared_ptr<engine::display::Sprite> _friend_Tag;

    // Header picture, tab bar, information bar and the badge's event.
    void initializeHandler(engine::events::Event* _event) override;
    // Builds the selected tab (the hand-over's tab above 0, else the first) once the bar is ready.
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    // The shown panel goes; the selected tab's panel is made at y 115. Nothing without a tab bar.
    void tabBar_changeHandler(engine::events::Event* e) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // Removes and disposes whichever panel is shown; all three fields become null.
    virtual void delPanelAll();
    // "update_friend_tag": the badge shows while the event's count is above 0.
    virtual void onUPDATE_FRIEND_TAG(engine::events::Event* _event);
    // Shows the badge (once) or removes it.
    virtual void showTag_Friend(bool b);

    // The panel of a tab, made by class name; null for a class nobody registered.
    static std::shared_ptr<screen::PanelBase> makePanel(const char* className);
};

}  // namespace com::pelvan::game::ui::panel
