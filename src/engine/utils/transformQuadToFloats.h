#pragma once
// The vertex-buffer form of one quad: its four corners at `positions` (x, y of each) transformed by
// the matrix and narrowed to 32-bit floats, its other values copied from `rest` (the buffer's eight
// floats of each vertex; the positions there are not read). Each position is (a·x + c·y + tx,
// b·x + d·y + ty) summed in that order in 64 bits, then rounded to a float as an upload rounds it.
//
// Inline for the batching loop, which runs it for every quad drawn; include it only from sources.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/geom/Matrix.h"

namespace engine::utils {

inline void transformQuadToFloats(const double* positions, const float* rest, const platform::geom::Matrix& matrix,
                                  float* target) noexcept {
    constexpr int kStride = 8;
#if defined(__SSE2__)
    const __m128d ab = _mm_set_pd(matrix.b, matrix.a), cd = _mm_set_pd(matrix.d, matrix.c),
                  t = _mm_set_pd(matrix.ty, matrix.tx);
    for (int i = 0; i < 4; ++i) {
        const __m128d xy = _mm_loadu_pd(positions + 2 * i);
        const __m128d x = _mm_unpacklo_pd(xy, xy), y = _mm_unpackhi_pd(xy, xy);
        const __m128 position = _mm_cvtpd_ps(_mm_add_pd(_mm_add_pd(_mm_mul_pd(ab, x), _mm_mul_pd(cd, y)), t));
        const __m128 head = _mm_loadu_ps(rest + kStride * i);  // x, y (replaced), red, green
        _mm_storeu_ps(target + kStride * i, _mm_shuffle_ps(position, head, _MM_SHUFFLE(3, 2, 1, 0)));
        _mm_storeu_ps(target + kStride * i + 4, _mm_loadu_ps(rest + kStride * i + 4));
    }
#else
    const double a = matrix.a, b = matrix.b, c = matrix.c, d = matrix.d, tx = matrix.tx, ty = matrix.ty;
    for (int i = 0; i < 4; ++i) {
        const double x = positions[2 * i], y = positions[2 * i + 1];
        float* to = target + kStride * i;
        to[0] = static_cast<float>(a * x + c * y + tx);
        to[1] = static_cast<float>(d * y + b * x + ty);
        for (int e = 2; e < kStride; ++e) to[e] = rest[kStride * i + e];
    }
#endif
}

}  // namespace engine::utils
