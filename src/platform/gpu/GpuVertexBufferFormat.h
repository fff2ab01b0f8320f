#pragma once
// How GpuContext::setVertexBufferAt reads one attribute out of a vertex.

#include <string_view>

namespace platform::gpu {

struct GpuVertexBufferFormat {
    static constexpr std::string_view BYTES_4 = "bytes4";
    static constexpr std::string_view FLOAT_1 = "float1";
    static constexpr std::string_view FLOAT_2 = "float2";
    static constexpr std::string_view FLOAT_3 = "float3";
    static constexpr std::string_view FLOAT_4 = "float4";

    // Number of values the format reads (bytes4 reads four bytes packed in one value); 0 when the
    // name is not a format.
    static int componentCount(std::string_view name) noexcept {
        if (name == FLOAT_1) return 1;
        if (name == FLOAT_2) return 2;
        if (name == FLOAT_3) return 3;
        if (name == FLOAT_4 || name == BYTES_4) return 4;
        return 0;
    }
    static bool isValid(std::string_view name) noexcept { return componentCount(name) != 0; }
};

}  // namespace platform::gpu
