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

[[gnu::always_inline]] inline void transformQuadToFloats(const double* positions, const float* rest, const platform::geom::Matrix& matrix,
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

// The same for the corners of an upright rectangle, (x0, y0), (x1, y0), (x0, y1), (x1, y1) in
// that order: each product serves two corners and is made once; every sum is the one above.
[[gnu::always_inline]] inline void transformUprightQuadToFloats(const double* positions, const float* rest,
                                         const platform::geom::Matrix& matrix, float* target) noexcept {
#if defined(__SSE2__)
    constexpr int kStride = 8;
    const __m128d ab = _mm_set_pd(matrix.b, matrix.a), cd = _mm_set_pd(matrix.d, matrix.c),
                  t = _mm_set_pd(matrix.ty, matrix.tx);
    const __m128d first = _mm_loadu_pd(positions), last = _mm_loadu_pd(positions + 6);  // (x0, y0), (x1, y1)
    const __m128d left = _mm_mul_pd(ab, _mm_unpacklo_pd(first, first));
    const __m128d right = _mm_mul_pd(ab, _mm_unpacklo_pd(last, last));
    const __m128d top = _mm_mul_pd(cd, _mm_unpackhi_pd(first, first));
    const __m128d bottom = _mm_mul_pd(cd, _mm_unpackhi_pd(last, last));
    const __m128 corners[2] = {
        _mm_movelh_ps(_mm_cvtpd_ps(_mm_add_pd(_mm_add_pd(left, top), t)),
                      _mm_cvtpd_ps(_mm_add_pd(_mm_add_pd(right, top), t))),
        _mm_movelh_ps(_mm_cvtpd_ps(_mm_add_pd(_mm_add_pd(left, bottom), t)),
                      _mm_cvtpd_ps(_mm_add_pd(_mm_add_pd(right, bottom), t)))};
    // Each vertex: its position, then red and green from rest; blue, alpha, u, v as they are.
    _mm_storeu_ps(target, _mm_shuffle_ps(corners[0], _mm_loadu_ps(rest), _MM_SHUFFLE(3, 2, 1, 0)));
    _mm_storeu_ps(target + kStride, _mm_shuffle_ps(corners[0], _mm_loadu_ps(rest + kStride), _MM_SHUFFLE(3, 2, 3, 2)));
    _mm_storeu_ps(target + 2 * kStride, _mm_shuffle_ps(corners[1], _mm_loadu_ps(rest + 2 * kStride), _MM_SHUFFLE(3, 2, 1, 0)));
    _mm_storeu_ps(target + 3 * kStride, _mm_shuffle_ps(corners[1], _mm_loadu_ps(rest + 3 * kStride), _MM_SHUFFLE(3, 2, 3, 2)));
    for (int i = 0; i < 4; ++i) _mm_storeu_ps(target + kStride * i + 4, _mm_loadu_ps(rest + kStride * i + 4));
#else
    transformQuadToFloats(positions, rest, matrix, target);
#endif
}

}  // namespace engine::utils
