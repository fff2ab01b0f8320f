/*
 * Keeps the recorded lines in call order and answers questions about them by scanning the whole
 * list each time. The searches see only lines recorded while logging was on, whereas the counters
 * go on without it.
 */
#include "platform/gpu/RecordingGpuLog.h"

#include <charconv>

namespace platform::gpu {

namespace {

// Cuts at '(' first, so that a dot in an argument such as 0.5 is not taken for the object
// separator. "vb#3.uploadFromVector(0, 64)" becomes "vb#3.uploadFromVector" and then
// "uploadFromVector". A line without '(' is used whole, so "gpuStage.x = 5" gives "x = 5". The
// result points into the line passed in and must not outlive it.
std::string_view callName(std::string_view line) {
    std::string_view head = line.substr(0, line.find('('));
    const auto dot = head.find('.');
    if (dot != std::string_view::npos) head = head.substr(dot + 1);
    return head;
}

}  // namespace

void RecordingGpuLog::record(std::string line) {
    ++counters_.calls;
    if (linesEnabled_) lines_.push_back(std::move(line));
}

std::vector<std::string> RecordingGpuLog::linesOf(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (callName(l) == name) out.push_back(l);
    return out;
}

std::size_t RecordingGpuLog::countOf(std::string_view name) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (callName(l) == name) ++n;
    return n;
}

bool RecordingGpuLog::contains(std::string_view line) const {
    for (const auto& l : lines_)
        if (l == line) return true;
    return false;
}

std::string RecordingGpuLog::dump() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

void RecordingGpuLog::clear() noexcept {
    lines_.clear();
    const std::int64_t live = counters_.liveTextures;   // a state, not a count of calls
    // Resets the counters but not lastId_, so objects made after a clear still get fresh numbers.
    counters_ = Counters{};
    counters_.liveTextures = live;
}

std::string RecordingGpuLog::number(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the end pointer sets the length. 1.0 gives "1" and
    // 0.5 gives "0.5", which is the form expected lines must use.
    return std::string(buf, res.ptr);
}

std::string RecordingGpuLog::list(std::span<const double> values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += number(values[i]);
    }
    out += ']';
    return out;
}

}  // namespace platform::gpu
