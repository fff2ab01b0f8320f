/*
 * Names the ten blend factors and tests a string against them. The constants are views of string
 * literals, so they stay valid for the whole run.
 */
#pragma once
// The names of the blend factors that GpuContext::setBlendFactors accepts.

#include <string_view>

namespace platform::gpu {

struct GpuContextBlendFactor {
    static constexpr std::string_view ZERO = "zero";
    static constexpr std::string_view ONE = "one";
    static constexpr std::string_view SOURCE_ALPHA = "sourceAlpha";
    static constexpr std::string_view ONE_MINUS_SOURCE_ALPHA = "oneMinusSourceAlpha";
    static constexpr std::string_view DESTINATION_ALPHA = "destinationAlpha";
    static constexpr std::string_view ONE_MINUS_DESTINATION_ALPHA = "oneMinusDestinationAlpha";
    static constexpr std::string_view SOURCE_COLOR = "sourceColor";
    static constexpr std::string_view ONE_MINUS_SOURCE_COLOR = "oneMinusSourceColor";
    static constexpr std::string_view DESTINATION_COLOR = "destinationColor";
    static constexpr std::string_view ONE_MINUS_DESTINATION_COLOR = "oneMinusDestinationColor";

    // One set serves both positions: RecordingGpuContext::setBlendFactors runs this test for the
    // source and again for the destination, so "sourceColor" also passes as a source factor. The
    // comparison is exact, thus "SourceAlpha" is refused.
    static bool isValid(std::string_view name) noexcept {
        return name == ZERO || name == ONE || name == SOURCE_ALPHA || name == ONE_MINUS_SOURCE_ALPHA ||
               name == DESTINATION_ALPHA || name == ONE_MINUS_DESTINATION_ALPHA ||
               name == SOURCE_COLOR || name == ONE_MINUS_SOURCE_COLOR ||
               name == DESTINATION_COLOR || name == ONE_MINUS_DESTINATION_COLOR;
    }
};

}  // namespace platform::gpu
