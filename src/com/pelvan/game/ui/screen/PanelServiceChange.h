#pragma once
// The server list pop-up ("center_service_change"): the zones that have opened, grouped into areas
// (the number in front of the zone id's "-"). One area page at a time: the area's icon between a
// previous and a next arrow, and under it that area's zones as tiles (ItemService) in two columns,
// normal zones first, the newest first. A tile tap makes its zone the current one
// (GlobalData::s_mServiceID) and announces it with "update_service_change"; the title screen
// then closes the pop-up. The button at the bottom opens the player's own servers.
//
// Zones of area 999 are listed only in builds with MainConfig::gameSpecial, and then on every
// page; in other builds their page shows but lists nothing. A zone counts once its opening time
// lies before the server clock's second. With no zone opened the pop-up shows its frame and the
// own-servers button only: no page, no arrows.
//
// The pop-up tears itself down when it leaves the stage and then closes every pop-up still open.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::screen {

class PanelServiceChange : public PanelCenterPVE {
public:
    static constexpr const char* BTN_NAME_NEXT = "btn_name_next";
    static constexpr const char* BTN_NAME_PREV = "btn_name_prev";
    static constexpr const char* BTN_NAME_MYSERVICE = "btn_name_myservice";
    // The area whose zones the special builds list on every page.
    static constexpr std::int32_t SPECIAL_AREA = 999;

    PanelServiceChange();
    ~PanelServiceChange() override;

    // ---- Fields ----
    // The area page on show and the one last drawn (-1 before the first).
    std::int32_t mRecommend = 0;
    std::int32_t mRecommendCurr = -1;
    std::shared_ptr<engine::display::Sprite> mServer_big;
    std::shared_ptr<engine::display::Sprite> mBox_list;
    std::shared_ptr<element::ZAV_Button> mBtn_next;
    std::shared_ptr<element::ZAV_Button> mBtn_prev;
    // The area records {id, zoneUI} in page order.
    platform::Value mArr = platform::Value::newArray();
    std::shared_ptr<element::ZAV_Scale9Button> myService;

    // ---- Overrides ----
    // The frame (text 20418, 600 x 800, close button), then initUI.
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // A fresh empty two-column list for the page, then addList.
    void setList() override;
    // The tiles of the page on show.
    void addList() override;
    // The arrows and the own-servers button, by the button's name.
    void onTRIGGERED(engine::events::Event* _event) override;

    // ---- Own operations ----
    virtual void initUI();
    // Shows the page of the current zone's area.
    virtual void updateUI();
    // With `_c` a step (1 next, -1 previous), else `_p` is the page; clamped to the pages; draws the
    // page unless it is on show already (always with `_mast`).
    virtual void changeService(std::int32_t _p = 1, bool _c = true, bool _mast = false);

    // The area number of a zone id: its text before the first "-" as a whole number (0 when none).
    static std::int32_t areaOf(const std::string& zoneId);
    // Whether the zone entry has opened before the server clock's second.
    static bool hasOpened(const platform::Value& zone);
};

}  // namespace com::pelvan::game::ui::screen
