/*
 * Sends each line to the installed handler or, when that is empty, to standard error; one
 * function-local static holds the handler.
 */
#include "platform/utils/Trace.h"

#include <cstdio>
#include <utility>

namespace platform::utils {

namespace {
TraceHandler& handler() {
    static TraceHandler h;
    return h;
}
}  // namespace

void trace(std::string_view line) {
    if (const TraceHandler& h = handler()) {
        h(line);
        return;
    }
    // The precision bounds the read, as a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

TraceHandler setTraceHandler(TraceHandler h) { return std::exchange(handler(), std::move(h)); }

}  // namespace platform::utils
