#pragma once
// The mail pop-up ("center_send_mail"). So far only its hand-over statics: the opener writes the
// kind of mail panel and its configuration before it asks the router for the pop-up, and the
// panel reads them when it opens.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class PanelMail {
public:
    static constexpr const char* TYPE_MAIL_SEND = "type_mail_send";
    static constexpr const char* TYPE_MAIL_GET = "type_mail_get";
    static constexpr const char* TYPE_RADIO_SEND = "type_radio_send";

    static inline std::string mType;
    static inline platform::Value mCfg = platform::Value::null();

    static void resetForTests();
};

}  // namespace com::pelvan::game::ui::panel
