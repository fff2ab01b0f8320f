#pragma once
// The coin-spending ranking, a page of the event hub ("spend_rank"), built on the lucky wheel's page
// (its award box and tear-down) without the wheel. It asks for the ranking
// ("user.get_consume_ranks") when it arrives and draws nothing before the reply: the rules, the
// coins spent and the place, the reward-table and ranking buttons, the countdown to the event's
// end and, while the event runs and a gift is unclaimed, the bar with one milestone per threshold,
// each claimed once ("user.get_spend_fixed_gift").

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/panel/PanelActivityRoulette.h"

namespace com::pelvan::game::ui::element { class ZAV_HtmlText; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace lattice::display { class Scale9Image; }

namespace com::pelvan::game::ui::panel {

class PanelActivitySpendRank : public PanelActivityRoulette {
public:
    static constexpr const char* BTN_NAME_INFO = "btn_name_info";
    static constexpr const char* BTN_NAME_RANK = "btn_name_rank";

    // The coins spent and the ranking rows of the last ranking reply.
    static inline std::int32_t s_mCoinNum = 0;
    static inline platform::Value s_rank_list = platform::Value::newArray();
    // Forgets both (a new login).
    static void resetState() {
        s_mCoinNum = 0;
        s_rank_list = platform::Value::newArray();
    }
    static void resetForTests() { resetState(); }

    PanelActivitySpendRank();
    ~PanelActivitySpendRank() override;

    // The event's configuration ("spend_rank" of the activity table).
    static const platform::Value& spendConfig();
    // Every gift claimed (the claimed list against the configuration).
    static bool check_awardIsOver();
    // The 1-based place of the player's row in the ranking (uid and zone), -1 without one.
    static std::int32_t check_listHadMe();
    // Record parts: the ranking reply (claimed list, coins spent, ranking rows) and the claim
    // reply (the named keys replaced, the threshold appended to the claimed list).
    static void applyConsumeRanks(const platform::Value& data);
    static void applySpendFixedGift(const platform::Value& data, std::int32_t key);

    bool _awardOver = false;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    std::shared_ptr<engine::display::Image> mAImg, mImg_myPay, mImg_activityBg;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_infoHtml;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_info, mBtn_rank;
    std::shared_ptr<engine::text::TextField> mTxt_myRank;
    std::shared_ptr<element::ZAV_HtmlText> mTxt_tips;
    std::shared_ptr<element::ZAV_TimeStatus> mSpendTimer;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> mCoinLine;
    bool mOver = false;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setUIs() override;
    void upDateProgress() override;
    void onMainEvent(engine::events::Event* _event) override;
    void onTRIGGERED_award(engine::events::Event* _event) override;
    void onTRIGGERED_list(engine::events::Event* _event);
    void timer_Tick();
    void setTimeOverNoHasAwardAll();
    void reService_spendAward();

protected:
    const platform::Value& giftTable() const override;
};

}  // namespace com::pelvan::game::ui::panel
