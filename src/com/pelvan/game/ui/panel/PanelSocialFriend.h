#pragma once
// The friend list ("center_social_friend", newest login first, with the count of friends against
// the player's capacity) and the received friend requests ("center_social_request", in the
// server's order, their number announced to the social frame with "update_friend_tag").
//
// Both show the shared lists of GlobalData (loaded once through FriendLists, then changed by the
// friend rows); every row is an ItemSocialFriend. The request screen writes "num" (its position)
// and "status" into the shared request records each time it builds its list.

#include <cstdint>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::game::ui::panel {

class PanelSocialFriend : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelSocialFriend";
    static constexpr const char* UPDATE_SOCIAL_REQUEST = "update_social_request";
    static constexpr const char* UPDATE_SOCIAL_FRIEND_DEL = "update_social_friend_del";
    static constexpr const char* UPDATE_SOCIAL_FRIEND_RECEIVE = "update_social_friend_receive";
    static constexpr const char* UPDATE_FRIEND_TAG = "update_friend_tag";

    // The display index the friend list scrolls to at its next rebuild (-1: the top).
    static inline std::int32_t s_currFriendIndex = -1;

    PanelSocialFriend();
    ~PanelSocialFriend() override;

    void initializeHandler(engine::events::Event* _event) override;
    // A fresh empty list, then select.
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void addList() override;

    virtual void onUPDATE_SOCIAL_REQUEST(engine::events::Event* _event);
    virtual void onUPDATE_SOCIAL_FRIEND_DEL(engine::events::Event* _event);
    // The confirmed friend (GlobalData::s_tempSocial_friend) leaves the list; the list is rebuilt.
    virtual void update_del();
    // Shows the list, loading the shared lists first while none are held.
    virtual void select();

    // The friends by last login, newest first (a record without a login date last); a new array
    // of the same records.
    static platform::Value sortedByLogin(const platform::Value& friends);
};

class PanelSocialRequest : public PanelSocialFriend {
public:
    static constexpr const char* CLASS_NAME = "PanelSocialRequest";

    // The same for the request list.
    static inline std::int32_t s_currRequestIndex = -1;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void addList() override;

    virtual void UPDATE_SOCIAL_REQUEST_(engine::events::Event* _event);
    virtual void onUPDATE_SOCIAL_FRIEND_RECEIVE(engine::events::Event* _event);
};

}  // namespace com::pelvan::game::ui::panel
