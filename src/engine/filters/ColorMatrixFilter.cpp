/*
 * Folds every colour adjustment into one 4 x 5 user matrix and recolours the pixels with it on the
 * GPU. An adjustment builds 20 values of its own and hands them to concatArray, which multiplies
 * them onto the user matrix and rebuilds the shader matrix, a copy regrouped for the constant
 * registers. activate uploads that copy, so a long chain of adjustments draws at the cost of one.
 * A change to the user matrix takes effect only after updateShaderMatrix has run.
 */
#include "engine/filters/ColorMatrixFilter.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/utils/Color.h"
#include "platform/errors/ArgumentError.h"
#include "platform/gpu/GpuContext.h"

namespace engine::filters {

namespace {

constexpr const char* PROGRAM_NAME = "CMF";
// Lower limits per channel, loaded into fc5. Alpha gets a floor above zero so that the shader's
// division by alpha stays defined for fully transparent pixels.
constexpr double MIN_COLOR[4] = {0, 0, 0, 0.0001};
constexpr double IDENTITY[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
constexpr double LUMA_R = 0.299;
constexpr double LUMA_G = 0.587;
constexpr double LUMA_B = 0.114;

// The input is premultiplied, so colour is divided by alpha before the matrix (fc0 to fc3) and
// offsets (fc4) apply, then multiplied by the new alpha.
const char* const FRAGMENT_SHADER =
    "tex ft0, v0,  fs0 <2d, clamp, linear, mipnone>  \n"
    "max ft0, ft0, fc5              \n"
    "div ft0.xyz, ft0.xyz, ft0.www  \n"
    "m44 ft0, ft0, fc0              \n"
    "add ft0, ft0, fc4              \n"
    "mul ft0.xyz, ft0.xyz, ft0.www  \n"
    "mov oc, ft0                    \n";

void checkLength(std::size_t length) {
    if (length != 20) throw platform::errors::ArgumentError("Invalid matrix length: must be 20");
}

}  // namespace

ColorMatrixFilter::ColorMatrixFilter() : FragmentFilter(1, 1.0) {
    mUserMatrix.reserve(20);
    mShaderMatrix.reserve(20);
}

std::shared_ptr<ColorMatrixFilter> ColorMatrixFilter::create(const std::vector<double>* matrix) {
    std::shared_ptr<ColorMatrixFilter> filter(new ColorMatrixFilter());
    // Runs before finish, so a matrix of the wrong length throws before the filter subscribes to
    // anything.
    filter->setMatrix(matrix);
    return finish(std::move(filter));
}

void ColorMatrixFilter::createPrograms() {
    core::Engine* engine = core::Engine::current();
    if (engine && engine->hasProgram(PROGRAM_NAME)) mShaderProgram = engine->getProgram(PROGRAM_NAME);
    else if (engine) mShaderProgram = engine->registerProgramFromSource(PROGRAM_NAME, STD_VERTEX_SHADER, FRAGMENT_SHADER);
}

void ColorMatrixFilter::activate(int, platform::gpu::GpuContext& context, textures::Texture&) {
    // The 20 values fill registers 0 to 4, four to a register, which makes 5 the next free one.
    context.setProgramConstantsFromVector("fragment", 0, mShaderMatrix);
    context.setProgramConstantsFromVector("fragment", 5, MIN_COLOR);
    context.setProgram(mShaderProgram.get());
}

void ColorMatrixFilter::setMatrix(const std::vector<double>* value) {
    if (value) checkLength(value->size());
    // The caller may pass back the vector from matrix(). Assigning a vector from its own range is
    // not allowed, so only the shader copy is refreshed.
    if (value == &mUserMatrix) {
    } else if (value) mUserMatrix.assign(value->begin(), value->end());
    else mUserMatrix.assign(std::begin(IDENTITY), std::end(IDENTITY));
    updateShaderMatrix();
}

void ColorMatrixFilter::reset() { setMatrix(nullptr); }

void ColorMatrixFilter::concat(const std::vector<double>& matrix) {
    checkLength(matrix.size());
    concatArray(matrix.data());
}

void ColorMatrixFilter::concatValues(const std::array<double, 20>& values) { concatArray(values.data()); }

// Computes m times the current matrix, so m acts on its output. Inverting after a brightness
// offset of 51 gives -1 * 51 + 255 = 204. The local result keeps the old values readable until
// every row is done, even if m points into mUserMatrix.
void ColorMatrixFilter::concatArray(const double* m) {
    double result[20];
    const double* u = mUserMatrix.data();
    int i = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            result[i++] = m[5 * y] * u[x] + m[5 * y + 1] * u[x + 5] + m[5 * y + 2] * u[x + 10] +
                          m[5 * y + 3] * u[x + 15] + (x == 4 ? m[5 * y + 4] : 0.0);
        }
    }
    mUserMatrix.assign(std::begin(result), std::end(result));
    updateShaderMatrix();
}

void ColorMatrixFilter::updateShaderMatrix() {
    mShaderMatrix.clear();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) mShaderMatrix.push_back(mUserMatrix[std::size_t(5 * row + col)]);
    // The shader works in 0 to 1, so an offset of 51 becomes 0.2.
    for (int row = 0; row < 4; ++row) mShaderMatrix.push_back(mUserMatrix[std::size_t(5 * row + 4)] / 255.0);
}

void ColorMatrixFilter::invert() {
    concatValues({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustSaturation(double sat) {
    // Each row sums to 1, which keeps greys unchanged; sat -1 leaves pure luminance, 0 the
    // identity.
    const double s = sat + 1;
    const double i = 1 - s;
    const double ir = i * LUMA_R, ig = i * LUMA_G, ib = i * LUMA_B;
    concatValues({ir + s, ig, ib, 0, 0, ir, ig + s, ib, 0, 0, ir, ig, ib + s, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustContrast(double value) {
    const double s = value + 1;
    // Keeps 128 fixed: value 0.5 gives s = 1.5 and o = -64, and 1.5 * 128 - 64 = 128.
    const double o = 128 * (1 - s);
    concatValues({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustBrightness(double value) {
    const double v = value * 255;
    concatValues({1, 0, 0, 0, v, 0, 1, 0, 0, v, 0, 0, 1, 0, v, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustHue(double value) {
    // A value of 1 is half a turn; 0 yields the identity.
    const double angle = value * M_PI;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    concatValues({LUMA_R + c * (1 - LUMA_R) - s * LUMA_R, LUMA_G - c * LUMA_G - s * LUMA_G,
                  LUMA_B - c * LUMA_B + s * (1 - LUMA_B), 0, 0,
                  LUMA_R - c * LUMA_R + s * 0.143, LUMA_G + c * (1 - LUMA_G) + s * 0.14,
                  LUMA_B - c * LUMA_B - s * 0.283, 0, 0,
                  LUMA_R - c * LUMA_R - s * (1 - LUMA_R), LUMA_G - c * LUMA_G + s * LUMA_G,
                  LUMA_B + c * (1 - LUMA_B) + s * LUMA_B, 0, 0,
                  0, 0, 0, 1, 0});
}

void ColorMatrixFilter::tint(std::uint32_t color, double amount) {
    const double r = utils::Color::getRed(color) / 255.0;
    const double g = utils::Color::getGreen(color) / 255.0;
    const double b = utils::Color::getBlue(color) / 255.0;
    // Blends the original with luminance times the tint colour: amount 0 changes nothing, 1 leaves
    // only shades of the tint.
    const double q = 1 - amount;
    const double rA = amount * r, gA = amount * g, bA = amount * b;
    concatValues({q + rA * LUMA_R, rA * LUMA_G, rA * LUMA_B, 0, 0,
                  gA * LUMA_R, q + gA * LUMA_G, gA * LUMA_B, 0, 0,
                  bA * LUMA_R, bA * LUMA_G, q + bA * LUMA_B, 0, 0,
                  0, 0, 0, 1, 0});
}

}  // namespace engine::filters
