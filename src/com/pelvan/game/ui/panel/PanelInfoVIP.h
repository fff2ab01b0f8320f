#pragma once
// The VIP privileges pop-up ("center_shop_vip_info"). Until the pop-up itself is built this holds
// only what its openers hand over: the chosen level as text, written before the router opens it.

#include <optional>
#include <string>

namespace com::pelvan::game::ui::panel {

class PanelInfoVIP {
public:
    PanelInfoVIP() = delete;
    static inline std::optional<std::string> s_data;
    static void resetForTests() { s_data.reset(); }
};

}  // namespace com::pelvan::game::ui::panel
