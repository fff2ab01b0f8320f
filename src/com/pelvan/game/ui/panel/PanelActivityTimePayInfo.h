#pragma once
// The timed recharge's tier list ("panel_timepayinfo", a pop-up): every tier in configuration
// order with the recharge total reached at it, its reward and, once claimed, the claimed stamp.
// Made with the recharge panel's tier records (all tiers in configuration order). The rows are
// view entries: the configuration is only read.

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class PanelActivityTimePayInfo : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityTimePayInfo";
    static constexpr const char* PANEL_ID = "panel_timepayinfo";

    explicit PanelActivityTimePayInfo(platform::Value value);
    ~PanelActivityTimePayInfo() override;

    platform::Value _data = platform::Value::null();      // the tier records
    platform::Value _taskCfg = platform::Value::null();   // the recharge configuration, once filled

    void initializeHandler(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const platform::Value& rows() const noexcept { return mRows; }

private:
    platform::Value mRows = platform::Value::newArray();
};

}  // namespace com::pelvan::game::ui::panel
