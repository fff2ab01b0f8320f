#pragma once
// The CPU-side vertex array of quads, images and quad batches: per vertex a 2D position, an RGB
// colour with alpha and texture coordinates, 8 64-bit floats in one flat array laid out exactly as
// the GPU vertex buffer expects. Colours are stored premultiplied by alpha or straight, as the
// premultipliedAlpha flag says; every colour and alpha operation obeys it.
//
// Every operation checks the whole vertex range it touches before it writes anything: a range
// outside the data raises RangeError and leaves the data unchanged; a negative vertex count where
// a count is required raises ArgumentError. Operations whose count defaults to -1 take a negative
// count, or one that runs past the end, as "up to the last vertex".

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace engine::utils {

class VertexData {
public:
    using Matrix = platform::geom::Matrix;
    using Point = platform::geom::Point;
    using Rectangle = platform::geom::Rectangle;

    static constexpr int ELEMENTS_PER_VERTEX = 8;
    static constexpr int POSITION_OFFSET = 0;
    static constexpr int COLOR_OFFSET = 2;
    static constexpr int TEXCOORD_OFFSET = 6;

    explicit VertexData(int numVertices, bool premultipliedAlpha = false);

    // A new VertexData with the same alpha mode holding the given range.
    VertexData clone(int vertexID = 0, int numVertices = -1) const;
    void copyTo(VertexData& targetData, int targetVertexID = 0, int vertexID = 0, int numVertices = -1) const;
    // Copies the range into targetData at targetVertexID, positions transformed by matrix when given.
    // The target is not grown; alpha modes are neither compared nor converted.
    void copyTransformedTo(VertexData& targetData, int targetVertexID = 0, const Matrix* matrix = nullptr,
                           int vertexID = 0, int numVertices = -1) const;
    // Writes the range, positions transformed by matrix, as the 32-bit floats a vertex buffer holds
    // (each value exactly as copyTransformedTo and an upload of the copy give it) into target, which
    // needs room for numVertices * 8 values (else RangeError, nothing written).
    void copyTransformedToFloats(std::span<float> target, const Matrix& matrix, int vertexID = 0,
                                 int numVertices = -1) const;
    // The vertex-buffer form of one quad whose corners are at `positions` (x, y of each) and whose
    // other values are `rest` (the buffer's floats of each vertex, positions unused): the positions
    // transformed by matrix and narrowed, the rest as they are. Written into target.
    static void transformQuadToFloats(const double (&positions)[8], const float (&rest)[32], const Matrix& matrix,
                                      std::span<float, 32> target) noexcept;
    // Appends all vertices of data (no alpha-mode conversion).
    void append(const VertexData& data);

    void setPosition(int vertexID, double x, double y);
    void getPosition(int vertexID, Point& position) const;
    void setColorAndAlpha(int vertexID, std::uint32_t color, double alpha);
    void setColor(int vertexID, std::uint32_t color);
    std::uint32_t getColor(int vertexID) const;
    void setAlpha(int vertexID, double alpha);
    double getAlpha(int vertexID) const;
    void setTexCoords(int vertexID, double u, double v);
    void getTexCoords(int vertexID, Point& texCoords) const;
    void translateVertex(int vertexID, double deltaX, double deltaY);
    void transformVertex(int vertexID, const Matrix& matrix, int numVertices = 1);
    void setUniformColor(std::uint32_t color);
    void setUniformAlpha(double alpha);
    void scaleAlpha(int vertexID, double factor, int numVertices = 1);
    // Bounds of the range, transformed by the matrix when given; written into resultRect when given.
    Rectangle getBounds(const Matrix* transformationMatrix = nullptr, int vertexID = 0, int numVertices = -1,
                        Rectangle* resultRect = nullptr) const;
    std::string toString() const;

    // True as soon as a red, green, blue or alpha element of some vertex differs from 1.
    bool tinted() const noexcept;
    void setPremultipliedAlpha(bool value, bool updateData = true);
    bool premultipliedAlpha() const noexcept { return mPremultipliedAlpha; }
    int numVertices() const noexcept { return mNumVertices; }
    // Grows (new vertices: alpha 1, all else 0) or shrinks the data. A negative count raises
    // ArgumentError.
    void setNumVertices(int value);
    // The array itself (numVertices * 8 values), not a copy.
    const std::vector<double>& rawData() const noexcept { return mRawData; }
    std::vector<double>& rawData() noexcept { return mRawData; }

private:
    void checkVertex(int vertexID) const;
    void checkRange(int vertexID, int numVertices) const;
    int normalizeCount(int vertexID, int numVertices) const;
    void writeColor(int vertexID, std::uint32_t color, double multiplier) noexcept;
    void writeColorAndAlpha(int vertexID, std::uint32_t color, double alpha) noexcept;
    std::uint32_t readColor(int vertexID) const noexcept;

    std::vector<double> mRawData;
    bool mPremultipliedAlpha;
    int mNumVertices = 0;
};

}  // namespace engine::utils
