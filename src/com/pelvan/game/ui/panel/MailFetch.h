#pragma once
// The one sender of "user.get_msg" (the mailbox, the home screen's mail badge and the arena's
// reports all read its reply). The dispatcher drops a request of a command that is still in
// flight, so a screen asking while another's request is pending would get no answer: such an ask
// is filed instead and answered with the pending request's reply. Each filed reply function is
// the caller's own (a guarded reply), so a screen gone by then is not touched. A request that got
// no answer (refused, lost) is forgotten with its filed asks; the next ask sends again.

#include <functional>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class MailFetch {
public:
    MailFetch() = delete;
    using Reply = std::function<void(const platform::Value&)>;

    static void send(Reply reply);
    static void resetForTests();
};

}  // namespace com::pelvan::game::ui::panel
