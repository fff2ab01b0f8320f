/*
 * Multiplies, transposes and copies 4 x 4 matrices stored in column order. append and prepend
 * share one multiply helper and differ only in which operand goes on the left.
 */
#include "platform/geom/Matrix3D.h"

namespace platform::geom {

namespace {

// out = lhs * rhs, all in column order; out may alias neither operand.
void multiply(const std::array<double, 16>& lhs, const std::array<double, 16>& rhs,
              std::array<double, 16>& out) noexcept {
    // Each element is row of lhs times column of rhs. Column order puts lhs(row, k) at 4 * k + row
    // and rhs(k, col) at 4 * col + k.
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += lhs[4 * k + row] * rhs[4 * col + k];
            out[static_cast<std::size_t>(4 * col + row)] = sum;
        }
    }
}

}  // namespace

void Matrix3D::identity() noexcept {
    rawData = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void Matrix3D::copyRawDataFrom(const double* src, std::size_t index, bool transposeIt) noexcept {
    for (std::size_t i = 0; i < 16; ++i) rawData[i] = src[index + i];
    if (transposeIt) transpose();
}

void Matrix3D::copyRawDataTo(double* dest, std::size_t index, bool transposeIt) const noexcept {
    for (std::size_t i = 0; i < 16; ++i) {
        // Reads as if transposed while leaving the matrix unchanged: i = 1 takes raw value 4, the
        // element at row 0, column 1.
        dest[index + i] = transposeIt ? rawData[(i % 4) * 4 + i / 4] : rawData[i];
    }
}

void Matrix3D::copyRawDataTo(float* dest, std::size_t index, bool transposeIt) const noexcept {
    for (std::size_t i = 0; i < 16; ++i) {
        dest[index + i] = static_cast<float>(transposeIt ? rawData[(i % 4) * 4 + i / 4] : rawData[i]);
    }
}

void Matrix3D::transpose() noexcept {
    for (std::size_t r = 0; r < 4; ++r) {
        // Starting at r + 1 visits each pair across the diagonal once; a full range would swap
        // every pair back.
        for (std::size_t c = r + 1; c < 4; ++c) {
            const double t = rawData[4 * c + r];
            rawData[4 * c + r] = rawData[4 * r + c];
            rawData[4 * r + c] = t;
        }
    }
}

void Matrix3D::append(const Matrix3D& m) noexcept {
    std::array<double, 16> out;
    // The product goes to a separate array because multiply still reads its operands while
    // writing, which also lets m be this matrix.
    multiply(m.rawData, rawData, out);
    rawData = out;
}

void Matrix3D::prepend(const Matrix3D& m) noexcept {
    std::array<double, 16> out;
    multiply(rawData, m.rawData, out);
    rawData = out;
}

}  // namespace platform::geom
