#pragma once
// The mailbox's row, of three kinds told apart by the record's "index" (written by the mailbox):
//
//   3  a gift mail (GiftMailRecord): its message with the attached rewards, its date, and a claim
//      button or, once claimed, the claimed label; the claim asks the server for the rewards and
//      writes the answer into the player record;
//   1  a received mail (MailRecord): the sender's hero card, name and date, and a read button that
//      opens the mail in the mail pop-up;
//   -  a friend to write to: hero card, name, VIP badge, level, how lately he logged in, arena title
//      badge and a write button that opens the mail pop-up addressed to him.
//
// The system account (the uid of GlobalData's system entry) shows under the name of its hero, with
// that hero's card, the highest VIP level, level 50 and title 1; those values are written into the
// shared record, as the mailbox's friend tab holds the system entry itself.
//
// MailRecord: {uid, name, content, time} as the server sends it, plus the mailbox's index 1,
// numberIndex (time in ms, the sort key), indexID_s (the mail's position in the server's list,
// which "user.del_msg" names it by) and avatar (the sender's assisting hero when he is a friend).
// GiftMailRecord: {info_type, info_data, gift_dict, time, status} plus the mailbox's id (the key
// the claim sends as gk) and index 3; status 0 is unclaimed.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemSocialFriend.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::element {

class ItemSocialMail : public ItemSocialFriend {
public:
    static constexpr const char* CLASS_NAME = "ItemSocialMail";
    static constexpr const char* CARD_BACK = "UI_bg_card_2_0003";
    static constexpr std::int32_t KIND_MAIL = 1;
    static constexpr std::int32_t KIND_GIFT = 3;

    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemSocialMail();
    ~ItemSocialMail() override;

    std::shared_ptr<engine::display::Image> mNormal;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_msg;

    void init(const Value& _data) override;
    void layoutWH() override;
    void setUI() override;
    void setAvatarUI() override;
    void onTRIGGERED_btns(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // Reports a mail as read and lowers the unread count (never below 0).
    static void read_msg();

    // The row's kind: the record's "index" as an integer, -1 without one.
    static std::int32_t kindOf(const Value& record);
    static bool isSystem(const Value& record);
    // The system account's shown name: text 20172 with the name of the hero "sys_aid" names.
    static std::string systemName();
    // A gift's marked-up message: its text filled from info_data (player text escaped), then a
    // comma and text 90062 for each reward of gift_dict, in the dictionary's order.
    static std::string giftMessage(const Value& record);
    // What stops a claim before it is sent: 0 (nothing), 1 the equipment bag is full, 2 the hero
    // bag is full; the equipment bag is asked first.
    static std::int32_t claimRefusal(const Value& giftDict);
    // The player-record part of a claim's answer: marks the gift claimed, writes the fields the
    // answer holds (a missing or wrongly typed one changes nothing), refreshes the status bar and
    // shows the rewards. Answers whether the level changed (only when the answer holds "lv").
    static bool applyGiftClaim(Value record, const Value& data);

private:
    void addClaimedLabel();
    void claim();
};

}  // namespace com::pelvan::game::ui::element
