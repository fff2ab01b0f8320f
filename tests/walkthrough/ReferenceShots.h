#pragma once
// A shot against its reference picture, as the walkthrough and the kept plays hold them: with
// ZAV_WRITE_REFERENCE=1 the shot is written as the reference instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/support/PixelCompare.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"

namespace zavtest {

// Whether this run writes the references (ZAV_WRITE_REFERENCE=1) rather than compare with them.
inline bool writingReferences() {
    const char* w = std::getenv("ZAV_WRITE_REFERENCE");
    return w && std::string(w) == "1";
}

// Writes `shot` as `reference` when the run writes references; else compares it with `reference`
// within `tolerance` (a failure names `what`, and a reference that cannot be read).
inline void expectAsReference(const platform::display::BitmapData& shot, const std::filesystem::path& reference,
                              const std::string& what, const PixelTolerance& tolerance) {
    if (writingReferences()) {
        std::filesystem::create_directories(reference.parent_path());
        platform::display::PngCodec::writeFile(shot, reference.string());
        return;
    }
    std::shared_ptr<platform::display::BitmapData> expected;
    try {
        expected = platform::display::PngCodec::readFile(reference.string());
    } catch (const std::exception& e) {
        ADD_FAILURE() << reference << " cannot be read (" << e.what() << "); ZAV_WRITE_REFERENCE=1 writes it";
        return;
    }
    expectCloseToReference(shot, *expected, what, tolerance);
}

}  // namespace zavtest
