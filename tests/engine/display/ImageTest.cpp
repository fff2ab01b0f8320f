// What an image hands to drawing in the vertex buffer's form: the same values as its vertex data
// transformed and narrowed, also after every change that makes it rebuild what it keeps for drawing.

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/utils/VertexData.h"
#include "platform/geom/Rectangle.h"

using engine::display::Image;
using engine::utils::VertexData;
using platform::geom::Matrix;
using platform::geom::Rectangle;
using zavtest::RecordingEngine;

namespace {

// The reference path: the vertices are transformed inside VertexData and converted to float one
// value at a time only when the result vector is built.
std::vector<float> narrowedCopy(Image& image, const Matrix& m) {
    VertexData copy(4, true);
    image.copyVertexDataTransformedTo(copy, 0, &m);
    return std::vector<float>(copy.rawData().begin(), copy.rawData().end());
}

// The direct path under test. The span's size is fixed at 32, which is 4 vertices of 8 values.
std::vector<float> drawnFloats(Image& image, const Matrix& m) {
    std::vector<float> out(32);
    image.copyVertexDataTransformedToFloats(std::span<float, 32>(out.data(), 32), m);
    return out;
}

}  // namespace

TEST(Image, DrawnFloatsFollowEveryChange) {
    RecordingEngine gpu;
    auto base = gpu.newBase();
    auto whole = gpu.texture(base, 30, 20);
    const Rectangle region(3, 2, 10.5, 7.25), frame(-1.5, -2, 14, 11);
    auto part = engine::textures::Texture::fromTexture(whole, &region, &frame);
    auto rotated = engine::textures::Texture::fromTexture(whole, &region, nullptr, true);
    // Values such as -1/3 and 7.1 have no exact float form, so narrowing before the multiplication
    // instead of after it could change the last bits, and the comparisons below are exact.
    const Matrix m(0.5, 0.25, -1.0 / 3, 2, 7.1, -3);

    Image image(whole);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps run in order on one image and their effects pile up, so the vertex colour step,
    // for instance, is checked on a rotated, already tinted image.
    const Step steps[] = {
        {"as made", [] {}},
        {"texture coordinates", [&] { image.setTexCoordsTo(2, 0.25, 0.75); }},
        {"region with frame", [&] { image.setTexture(part); }},
        {"size read again", [&] { image.readjustSize(); }},
        {"rotated region", [&] { image.setTexture(rotated); }},
        {"colour", [&] { image.setColor(0x336699); }},
        {"vertex alpha", [&] { image.setVertexAlpha(1, 0.4); }},
        {"vertex colour", [&] { image.setVertexColor(3, 0xFF0080); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(drawnFloats(image, m), narrowedCopy(image, m));
        // A second matrix with no change in between shows that floats made for the first matrix
        // are not handed out again.
        EXPECT_EQ(drawnFloats(image, Matrix()), narrowedCopy(image, Matrix()));
    }
}
