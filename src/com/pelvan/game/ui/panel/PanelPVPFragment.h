#pragma once
// The holders list of the equipment-fragment hunt ("center_pvp_fragment", a pop-up): opponents,
// players and robots, whom the player may fight for a piece of the hunted set he lacks, one row
// (ItemPVPFragment) each, with the hunt energy and a refresh button.
//
// The opponents come from "user.get_fragment_users" (no params: the server chooses them) at the
// opening and at every accepted refresh; a refresh is accepted once more than 5 s of server time
// have passed since the last accepted one (the opening's request does not count). Each opponent's
// piece is drawn at random among the pieces the player holds none of (piece 0 when he lacks none).
// The set comes from the hunt's context (shape::huntedSet), so the list reopened by the formation
// screen still offers the missing pieces of the set.
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelPVPFragment : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelPVPFragment";
    static constexpr const char* COMMAND = "user.get_fragment_users";
    static constexpr const char* CLOSE_PANEL_SELF_EVENT = "close_panel_self";

    PanelPVPFragment();
    ~PanelPVPFragment() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;
    void addList() override;

    virtual void CLOSE_PANEL_SELF(engine::events::Event* e);
    virtual void onTRIGGERED_re(engine::events::Event* _event);
    virtual void sendService();
    virtual void reService(const platform::Value& _re);

    // Whether the id names a robot: it holds "b_" anywhere.
    static bool checkIsRobot(const std::string& _aid);
    // The piece to fight for: one of the indexes whose count is a number not above 0, drawn at
    // random; 0 when there is none.
    static int getRandomNull(const platform::Value& _arr);
    // One record per opponent of the reply's list (entries that are no list are skipped), each
    // with its own draw from the set's counts.
    static platform::Value holderRecords(const platform::Value& list, const std::string& setId,
                                         const platform::Value& counts);
    // The energy line's markup at that energy and maximum.
    static std::string energyLine(double energy, int max);

    // Read by tests.
    const std::shared_ptr<element::ZAV_Scale9Button>& refreshButton() const noexcept { return mBtn_re; }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& energyText() const noexcept { return mPower_info; }
    const platform::Value& records() const noexcept { return mRecords; }

private:
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_re;
    platform::Value mData_list = platform::Value::newArray();
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mPower_info;
    double mReTimer = 0;
    platform::Value mRecords = platform::Value::newArray();
};

}  // namespace com::pelvan::game::ui::panel
