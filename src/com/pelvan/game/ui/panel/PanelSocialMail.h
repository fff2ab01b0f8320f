#pragma once
// The mailbox ("center_social_mail"): three tabs on one list: the received mails (newest first),
// the friends to write to (the system account first when the client configuration asks for it)
// and the gift mails (unclaimed before claimed, each group by id descending). Each refresh asks
// for the mailbox ("user.get_msg"; the friend lists first while none are held) and keeps the
// reply; "update_mail_tag" shows the kept reply again without asking. Badges: on the mail tab
// while mails exist, on the gift tab and the home screen's mail button while a gift is unclaimed.
//
// A mail's "indexID_s" is its position in the server's list; "user.del_msg" names the mail by it.
// It is written once, when the reply arrives, so a redisplay of the sorted list keeps it.

#include <cstdint>
#include <memory>

#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"

namespace com::pelvan::game::ui::panel {

class PanelSocialMail : public PanelCenterSocial {
public:
    static constexpr const char* CLASS_NAME = "PanelSocialMail";
    static constexpr const char* ROW_CLASS = "ItemSocialMail";
    static constexpr const char* UPDATE_MAIL_TAG = "update_mail_tag";

    // The tab shown at the next opening (set back to 0 when the screen leaves the stage).
    static inline std::int32_t s_tabIndex = 0;
    // The back action leads home (true) or to the social screen.
    static inline bool s_canBackHome = false;

    PanelSocialMail();
    ~PanelSocialMail() override;

    bool mIsFirstOpenOver = false;
    platform::Value mMailListArr = platform::Value::newArray();
    platform::Value mAwardListObj = platform::Value::null();
    std::shared_ptr<engine::display::Sprite> mTag_a;
    std::shared_ptr<engine::display::Sprite> mTag_b;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;
    void check_typeFun(const std::string& _title = "") override;
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    void setList() override;
    void addList() override;

    virtual void onUPDATE_MAIL_TAG(engine::events::Event* _event);
    virtual void select();
    virtual void selectMsg();
    virtual void reServiceMsg(const platform::Value& _re);
    virtual void check_AwardIcon();

    // The mails of a reply's list as the screen keeps them: each marked as a received mail with
    // its server position ("indexID_s"), its time as the sort key and its sender's assisting hero
    // when the sender is a friend; then newest first. The records are shared.
    static platform::Value keptMails(const platform::Value& list);
    // The gift mails: each marked with its key as "id"; unclaimed (status 0) then the others,
    // each group by id descending.
    static platform::Value giftRows(const platform::Value& gifts);
    static bool hasUnclaimedGift(const platform::Value& gifts);
    static void resetForTests();

private:
    std::int32_t shownTab() const;
};

}  // namespace com::pelvan::game::ui::panel
