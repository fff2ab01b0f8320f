#pragma once
// The row of one other player in the friend screens: a friend (delete button and how lately he
// logged in), a received request (accept and refuse buttons) or a search result (ask button),
// told apart by the record's "status". It shows the name, VIP badge, level, arena title badge
// and leading hero on the assisting-friend row's frame; tapping the row as a whole does nothing.
//
// The record is shared with the lists of GlobalData. The replies change those lists and announce
// the change on the game bus; they never touch the row, which the list has usually rebuilt by then.

#include <cstdint>
#include <limits>
#include <string>

#include "com/pelvan/game/ui/element/ItemPVEfriend.h"

namespace com::pelvan::game::ui::element {

class ItemSocialFriend : public ItemPVEfriend {
public:
    static constexpr const char* CLASS_NAME = "ItemSocialFriend";
    static constexpr const char* BTN_NAME_ADD = "btn_name_add";
    static constexpr const char* BTN_NAME_GIVEUP = "btn_name_giveUp";
    static constexpr const char* BTN_NAME_DEL = "btn_name_del";
    static constexpr const char* STATUS_REQUEST = "center_social_request";
    static constexpr const char* STATUS_SEARCH = "center_social_search";

    static lattice::controls::renderers::ItemRendererType registerRow();

    // The friend's login time in seconds (NaN until set).
    double _loginS = std::numeric_limits<double>::quiet_NaN();

    void init(const Value& _data) override;
    void setAvatarUI() override;
    void setUI() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onTRIGGERED_avatar() override;

    virtual void onTRIGGERED_btns(engine::events::Event* _event);

    // The replies (they read nothing of the row).
    static void re_apply_friend(const Value& record);
    static void re_add_friend(const Value& record);
    static void re_unapply_friend(const Value& record);
    static void del_friend_list();

    // The recency text id of a login `elapsedS` seconds ago under the friend_cd minutes table
    // (element 3 first, then element 2): 90651, 90650, or 0 for none.
    static std::int32_t recencyTextId(double elapsedS, const Value& friendCd);
    // The number that ends the arena title badge's picture name (6 without a rank).
    static std::int32_t titleBadge(const Value& currentRank);
    // The question before a friend is deleted, his name shown as it stands.
    static std::string deleteQuestion(const Value& record);

protected:
    std::string kind() const;
};

}  // namespace com::pelvan::game::ui::element
