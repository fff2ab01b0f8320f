#pragma once
// The audition list of a signed-up player ("center_pvp_elite_select"): "user.extreme_reports" on
// arrival, then the schedule line (the minutes to the next audition fight while the auditions
// run, else the end of the selection on the game calendar) and one row (ItemPVPEliteSelect) per
// report, the newest first, each numbered by its place in the server's list.
//
// - The reply is guarded: one that comes after the screen closed stores the reports and draws
//   nothing. A failed request leaves the frame alone.
// - A player who is not signed up sees the schedule line and an empty list.
#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::panel {

class PanelPVPEliteSelect : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelPVPEliteSelect";
    static constexpr const char* ROW_CLASS = "ItemPVPEliteSelect";

    PanelPVPEliteSelect();
    ~PanelPVPEliteSelect() override;

    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clear() override;
    void setList() override;
    void addList() override;

    void selectService();
    void setUI();
    void delUI();

    // The schedule line at `now` (milliseconds): its text (before colouring) and its x.
    struct ScheduleLine {
        std::string text;
        double x = 0;
    };
    static ScheduleLine scheduleLine(double now);
    // The rows of a report list: the reports in reverse order, each with "id" = its place (from 1).
    static platform::Value rowsOf(const platform::Value& reports);

    // Read by tests.
    const platform::Value& reports() const noexcept { return _report_data; }
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& scheduleText() const noexcept {
        return txt_time_infor;
    }
    const std::string& scheduleWords() const noexcept { return mScheduleWords; }

private:
    void _reportFun(const platform::Value& re);

    platform::Value _report_data = platform::Value::newArray();
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> txt_time_infor;
    std::string mScheduleWords;
};

}  // namespace com::pelvan::game::ui::panel
