#pragma once
// Registers the friend screens ("center_social_friend", "center_social_request",
// "center_social_search"), the mailbox ("center_social_mail"), the mail pop-up ("center_send_mail"),
// the friend row and the mail row with the panel and row registries.

namespace com::pelvan::game::ui::panel {

class FriendScreens {
public:
    FriendScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
