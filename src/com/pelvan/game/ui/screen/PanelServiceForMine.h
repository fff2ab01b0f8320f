#pragma once
// The player's own servers, opened over the server list pop-up by its my-servers button: the
// zones where the signed-in account already has a character (asked with "sys.get_user_zone"),
// each with the character's name and level and a button with the zone's label. A zone's button
// makes it the current zone and announces it, as the server tiles do; the title screen then
// closes the server list with this list inside. The entries are listed by level (highest first),
// then area and zone number (as numbers). With no zone, only the frame and message 90541 show.
//
// A zone the zone table lacks is left out (logged); a reply whose data is no list shows the
// empty-list message.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelServiceChange.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::screen {

class PanelServiceForMine : public PanelServiceChange {
public:
    static constexpr const char* CLASS_NAME = "PanelServiceForMine";

    PanelServiceForMine();
    ~PanelServiceForMine() override;

    // The reply's entries, completed and sorted by addList.
    platform::Value mHadZone = platform::Value::newArray();
    // The empty-list message, or null.
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_empty;

    void initializeHandler(engine::events::Event* _event) override;
    void gotoServiceForMine(const platform::Value& _re);
    void setList() override;
    void addList() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The request's params: the stored login request unless it is missing or of channel "local"
    // (its two busy flags set false), else a new object of the current channel's values.
    static platform::Value requestParams();
    // The entries with "s_id", "b_id" and "info" added, those of unknown zones left out, sorted.
    static platform::Value completeAndSort(const platform::Value& entries);
};

}  // namespace com::pelvan::game::ui::screen
