#pragma once
// A 4 x 4 transformation matrix, as the GPU's model-view-projection constant needs it.
//
// Layout: 16 raw values in column order. Raw value 4*col + row is the element at (row, col), so
// values 0-3 are the first column and values 12, 13, 14 the translation. Points are column
// vectors: (x, y, z, 1) maps to (m00*x + m01*y + m02*z + m03, ...), that is
// x' = raw[0]*x + raw[4]*y + raw[8]*z + raw[12].
//
// Uploading to a GPU register block row by row means uploading the transposed raw data: pass
// transpose = true to copyRawDataTo.

#include <array>
#include <cstddef>

namespace platform::geom {

class Matrix3D {
public:
    std::array<double, 16> rawData{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Matrix3D() noexcept = default;
    // Takes 16 raw values in column order.
    explicit Matrix3D(const std::array<double, 16>& raw) noexcept : rawData(raw) {}

    void identity() noexcept;
    void copyFrom(const Matrix3D& m) noexcept { rawData = m.rawData; }
    Matrix3D clone() const noexcept { return *this; }

    // Element at (row, col), both 0..3.
    double at(int row, int col) const noexcept { return rawData[static_cast<std::size_t>(4 * col + row)]; }

    // Reads 16 values starting at src[index]; with transpose the values are taken as rows.
    void copyRawDataFrom(const double* src, std::size_t index = 0, bool transpose = false) noexcept;
    // Writes 16 values starting at dest[index]; with transpose the rows are written in turn.
    void copyRawDataTo(double* dest, std::size_t index = 0, bool transpose = false) const noexcept;
    // The same into 32-bit floats, for GPU constants.
    void copyRawDataTo(float* dest, std::size_t index = 0, bool transpose = false) const noexcept;

    void transpose() noexcept;

    // After append(m) this matrix acts first and m after (this = m * this).
    void append(const Matrix3D& m) noexcept;
    // After prepend(m) m acts first and this matrix after (this = this * m).
    void prepend(const Matrix3D& m) noexcept;

    bool operator==(const Matrix3D& m) const noexcept { return rawData == m.rawData; }
};

}  // namespace platform::geom
