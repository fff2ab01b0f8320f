/*
 * Gives every sender its body by expanding the header's command list once more, so a new entry
 * there needs no edit here.
 */
#include "com/pelvan/net/SendServiceRPCFun.h"

#include "com/pelvan/net/SendAndSelect.h"

namespace com::pelvan::net {

namespace {

void forward(const char* command, SendServiceRPCFun::ReplyFunction&& reFun, platform::Value&& data) {
    // The senders take the reply function first, the dispatcher takes the data first, so the two
    // swap places here.
    SendAndSelect::sendAndSelectService(command, std::move(data), std::move(reFun), nullptr, "");
}

}  // namespace

#define ZAV_DEFINE_COMMAND(constant, sender, command)                                     \
    void SendServiceRPCFun::sender(ReplyFunction _reFun, platform::Value _send_data) { \
        forward(command, std::move(_reFun), std::move(_send_data));                     \
    }
ZAV_SERVER_COMMANDS(ZAV_DEFINE_COMMAND)
#undef ZAV_DEFINE_COMMAND

}  // namespace com::pelvan::net
