#pragma once
// Test helper: collects every trace line while it lives, then restores the default handler.

#include <string>
#include <string_view>
#include <vector>

#include "platform/utils/Trace.h"

namespace zavtest {

struct TraceCapture {
    std::vector<std::string> lines;
    TraceCapture() {
        platform::utils::setTraceHandler([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~TraceCapture() { platform::utils::setTraceHandler({}); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
};

}  // namespace zavtest
