/*
 * Narrows doubles to floats eight and then four at a time with SSE2, and one by one for the rest
 * or on other processors.
 */
#include "platform/gpu/narrowToFloats.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gpu {

void narrowToFloats(const double* source, float* target, std::size_t count) noexcept {
    std::size_t i = 0;
#if defined(__SSE2__)
    auto four = [](const double* from, float* to) {
        const __m128 low = _mm_cvtpd_ps(_mm_loadu_pd(from));
        const __m128 high = _mm_cvtpd_ps(_mm_loadu_pd(from + 2));
        _mm_storeu_ps(to, _mm_movelh_ps(low, high));
    };
    for (; i + 8 <= count; i += 8) {
        four(source + i, target + i);
        four(source + i + 4, target + i + 4);
    }
    // At most seven values are left: of 15, this takes values 8 to 11 and the loop below 12 to 14.
    if (i + 4 <= count) {
        four(source + i, target + i);
        i += 4;
    }
#endif
    for (; i < count; ++i) target[i] = static_cast<float>(source[i]);
}

}  // namespace platform::gpu
