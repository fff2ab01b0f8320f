#pragma once
// The choice of an assisting player before a story fight ("center_pve_friend", a pop-up): the
// friends who logged in lately and the strangers online, strongest lent hero first, and for a
// three-star stage a bar offering to fight alone. The choice goes to GlobalData
// (`s_tempHelpAvatar`, `s_isNoFriendToPVE`) and the formation opens.
//
// Each refresh asks the server for the players online ("user.online_user"); the friend list is
// asked for ("user.get_friends") only while GlobalData holds none. Both replies are kept in
// GlobalData whether or not the pop-up is still shown; the list is built only while it is.
//
// Offered: a stranger whose help date (records.help_suids) is absent, not a date or past, or a
// computer-run stranger whatever his date; a friend whose last login is a date less than
// friend_cd[2] minutes ago and whose help date (records.help_fuids) is absent, not a date or
// past. A friend whose last login is no date is not offered.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::game::ui::panel {

class PanelPVEfriend : public screen::PanelCenterPVE {
public:
    static constexpr const char* UPDATE_PVE_FRIEND = "update_pve_friend";
    const std::string GOTOGAME = "gotogame";

    PanelPVEfriend();
    ~PanelPVEfriend() override;

    // The fight-alone bar while shown.
    std::shared_ptr<engine::display::Sprite> mAloneBar;

    // ---- Overrides ----
    // The pop-up frame (title text 20035), then update.
    void initializeHandler(engine::events::Event* _event) override;
    // Asks for the players online; during a tutorial the list does not scroll.
    void update() override;
    // The back hook: from the hero view back to the list, or to the stage list.
    void onTRIGGERED(engine::events::Event* _event) override;
    // The candidates as rows, the fight-alone bar when it is offered.
    void addList() override;

    // ---- Own operations ----
    virtual void showList();
    // The fight-alone button.
    virtual void onTRIGGEREDHandler(engine::events::Event* _event);

    // The offered candidates (view entries with isF and power), strongest first, at the server
    // clock `now` (seconds); no random moves.
    static platform::Value candidates(double now);
    // Whether the fight-alone bar is offered for the stage about to be fought.
    static bool offersFightAlone();
    // Keeps GlobalData's copy of each reply (the record part of the replies). The players online
    // are kept only when every one of them can be read (else the reply is unreadable).
    static bool keepOnline(const platform::Value& data);
    static void keepFriends(const platform::Value& data);

private:
    void afterOnline();
};

}  // namespace com::pelvan::game::ui::panel
