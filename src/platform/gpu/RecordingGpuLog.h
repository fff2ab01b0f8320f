#pragma once
// The call log shared by a RecordingGpuStage and everything it creates: one line per call, such as
// "setBlendFactors(one, oneMinusSourceAlpha)" or "vb#3.uploadFromVector(0, 64)", plus counters that
// are kept even while line logging is switched off (benchmarks switch it off so that the fake itself
// allocates nothing per call).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gpu {

class RecordingGpuLog {
public:
    struct Counters {
        std::int64_t calls = 0;
        std::int64_t drawCalls = 0;
        std::int64_t trianglesDrawn = 0;
        std::int64_t presents = 0;
        std::int64_t clears = 0;
        std::int64_t vertexUploads = 0;
        std::int64_t indexUploads = 0;
        std::int64_t programUploads = 0;
        std::int64_t programsCreated = 0;
        std::int64_t vertexBuffersCreated = 0;
        std::int64_t indexBuffersCreated = 0;
        std::int64_t texturesCreated = 0;
        // Textures neither disposed nor destroyed yet (clear() keeps it).
        std::int64_t liveTextures = 0;
        std::int64_t scissorChanges = 0;
        std::int64_t blendChanges = 0;
    };

    bool linesEnabled() const noexcept { return linesEnabled_; }
    void setLinesEnabled(bool value) noexcept { linesEnabled_ = value; }

    // Appends a line (only while lines are enabled) and counts the call.
    void record(std::string line);
    void countCall() noexcept { ++counters_.calls; }

    const std::vector<std::string>& lines() const noexcept { return lines_; }
    // Lines whose call name (the text before '(', after an optional "object.") equals name.
    std::vector<std::string> linesOf(std::string_view name) const;
    std::size_t countOf(std::string_view name) const;
    bool contains(std::string_view line) const;
    // All lines joined by '\n', for test failure messages.
    std::string dump() const;
    void clear() noexcept;

    Counters& counters() noexcept { return counters_; }
    const Counters& counters() const noexcept { return counters_; }

    // Numbers objects for the log ("vb#3").
    int nextId() noexcept { return ++lastId_; }

    // Formatting helpers for the recording classes: shortest round-trip text of a number, and
    // "[v0, v1, ...]" of a list.
    static std::string number(double value);
    static std::string list(std::span<const double> values);

private:
    std::vector<std::string> lines_;
    Counters counters_;
    bool linesEnabled_ = true;
    int lastId_ = 0;
};

}  // namespace platform::gpu
