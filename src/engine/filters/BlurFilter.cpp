/*
 * Blurs a texture in several passes, each along one axis: the horizontal ones come first, then the
 * vertical ones. The blur amounts decide the number of passes and the margins, so each change of
 * an amount recalculates both. For each pass, activate has updateParameters compute sample offsets
 * and weights, uploads them and selects one of two shared programs. The tinted program, used for
 * shadows and glows, runs only in the last pass.
 */
#include "engine/filters/BlurFilter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/textures/Texture.h"
#include "engine/utils/Color.h"
#include "platform/gpu/GpuContext.h"

namespace engine::filters {

namespace {

// Keys in the engine's program registry, through which all blur filters share the same two
// programs.
constexpr const char* NORMAL_PROGRAM_NAME = "BF_n";
constexpr const char* TINTED_PROGRAM_NAME = "BF_t";
// The Gaussian width, in pixels, of a pass at full strength; a pass at strength 0.5 uses 1.0.
constexpr double MAX_SIGMA = 2.0;

// Passes on five sampling positions: v0 is the centre, v2 and v3 lie one inner offset (xy) to
// either side, v1 and v4 one outer offset (zw).
const char* const VERTEX_SHADER =
    "m44 op, va0, vc0       \n"
    "mov v0, va1            \n"
    "sub v1, va1, vc4.zwxx  \n"
    "sub v2, va1, vc4.xyxx  \n"
    "add v3, va1, vc4.xyxx  \n"
    "add v4, va1, vc4.zwxx  \n";

// Weights the centre with x, the inner pair with y and the outer pair with z. Linear filtering
// lets each outer sample mix two neighbouring pixels. The last product stays in ft4, for the
// chosen ending to add.
const char* const FRAGMENT_SHADER_COMMON =
    "tex ft0,  v0, fs0 <2d, clamp, linear, mipnone> \n"
    "mul ft5, ft0, fc0.xxxx                         \n"
    "tex ft1,  v1, fs0 <2d, clamp, linear, mipnone> \n"
    "mul ft1, ft1, fc0.zzzz                         \n"
    "add ft5, ft5, ft1                              \n"
    "tex ft2,  v2, fs0 <2d, clamp, linear, mipnone> \n"
    "mul ft2, ft2, fc0.yyyy                         \n"
    "add ft5, ft5, ft2                              \n"
    "tex ft3,  v3, fs0 <2d, clamp, linear, mipnone> \n"
    "mul ft3, ft3, fc0.yyyy                         \n"
    "add ft5, ft5, ft3                              \n"
    "tex ft4,  v4, fs0 <2d, clamp, linear, mipnone> \n"
    "mul ft4, ft4, fc0.zzzz                         \n";

const char* const FRAGMENT_SHADER_NORMAL_END = "add  oc, ft5, ft4                              \n";

// Keeps only the blurred alpha: the tint colour is multiplied by it, and the result is then scaled
// by the tint's own alpha.
const char* const FRAGMENT_SHADER_TINTED_END =
    "add ft5, ft5, ft4                              \n"
    "mul ft5.xyz, fc1.xyz, ft5.www                  \n"
    "mul oc, ft5, fc1.wwww                          \n";

}  // namespace

BlurFilter::BlurFilter(double blurX, double blurY, double resolution)
    : FragmentFilter(1, resolution), mBlurX(blurX), mBlurY(blurY) {
    updateMarginsAndPasses();
}

std::shared_ptr<BlurFilter> BlurFilter::create(double blurX, double blurY, double resolution) {
    return finish(std::shared_ptr<BlurFilter>(new BlurFilter(blurX, blurY, resolution)));
}

// The angle is in radians: 0 with distance 4 shifts the shadow by (4, 0), a quarter turn by (0,
// 4).
std::shared_ptr<BlurFilter> BlurFilter::createDropShadow(double distance, double angle, std::uint32_t color,
                                                         double alpha, double blur, double resolution) {
    auto filter = create(blur, blur, resolution);
    filter->setOffsetX(std::cos(angle) * distance);
    filter->setOffsetY(std::sin(angle) * distance);
    filter->setMode("below");
    filter->setUniformColor(true, color, alpha);
    return filter;
}

std::shared_ptr<BlurFilter> BlurFilter::createGlow(std::uint32_t color, double alpha, double blur,
                                                   double resolution) {
    auto filter = create(blur, blur, resolution);
    filter->setMode("below");
    filter->setUniformColor(true, color, alpha);
    return filter;
}

void BlurFilter::createPrograms() {
    mNormalProgram = createProgram(false);
    mTintedProgram = createProgram(true);
}

// Registers the program on first use and returns the registered one afterwards; without a current
// engine the result is null.
std::shared_ptr<platform::gpu::GpuProgram> BlurFilter::createProgram(bool tinted) {
    const char* name = tinted ? TINTED_PROGRAM_NAME : NORMAL_PROGRAM_NAME;
    core::Engine* engine = core::Engine::current();
    if (!engine) return nullptr;
    if (engine->hasProgram(name)) return engine->getProgram(name);
    const std::string fragment =
        std::string(FRAGMENT_SHADER_COMMON) + (tinted ? FRAGMENT_SHADER_TINTED_END : FRAGMENT_SHADER_NORMAL_END);
    return engine->registerProgramFromSource(name, VERTEX_SHADER, fragment);
}

void BlurFilter::activate(int pass, platform::gpu::GpuContext& context, textures::Texture& texture) {
    updateParameters(pass, int(texture.nativeWidth()), int(texture.nativeHeight()));
    context.setProgramConstantsFromVector("vertex", 4, mOffsets);
    context.setProgramConstantsFromVector("fragment", 0, mWeights);
    // Tinting in every pass would apply the tint's alpha repeatedly: 0.5 over two passes would end
    // at 0.25.
    if (mUniformColor && pass == numPasses() - 1) {
        context.setProgramConstantsFromVector("fragment", 1, mColor);
        context.setProgram(mTintedProgram.get());
    } else {
        context.setProgram(mNormalProgram.get());
    }
}

// Each pass covers one unit of blur, and the last on an axis takes the fraction. Amounts 2.5 and 1
// give horizontal strengths 1, 1 and 0.5 for passes 0 to 2, then vertical strength 1 for pass 3.
void BlurFilter::updateParameters(int pass, int textureWidth, int textureHeight) {
    const bool horizontal = pass < mBlurX;
    double strength;
    double pixelSize;
    if (horizontal) {
        strength = std::min(1.0, mBlurX - pass);
        pixelSize = 1.0 / textureWidth;
    } else {
        strength = std::min(1.0, mBlurY - (pass - std::ceil(mBlurX)));
        pixelSize = 1.0 / textureHeight;
    }
    const double sigma = MAX_SIGMA * strength;
    const double twoSigmaSq = 2 * sigma * sigma;
    const double multiplier = 1.0 / std::sqrt(twoSigmaSq * M_PI);
    for (int i = 0; i < 5; ++i) sTmpWeights[i] = multiplier * std::exp(-i * i / twoSigmaSq);

    mWeights[0] = sTmpWeights[0];
    mWeights[1] = sTmpWeights[1] + sTmpWeights[2];
    mWeights[2] = sTmpWeights[3] + sTmpWeights[4];
    // The centre counts once and each pair twice. Scaling the total to 1 keeps the brightness; at
    // full strength the weights become about 0.204, 0.304 and 0.094.
    const double weightSum = mWeights[0] + 2 * mWeights[1] + 2 * mWeights[2];
    const double invWeightSum = 1.0 / weightSum;
    mWeights[0] *= invWeightSum;
    mWeights[1] *= invWeightSum;
    mWeights[2] *= invWeightSum;

    // Taps of zero weight (sigma so small that the outer values underflow) sit on the centre.
    const double offset1 =
        mWeights[1] > 0 ? (pixelSize * sTmpWeights[1] + 2 * pixelSize * sTmpWeights[2]) / mWeights[1] : 0.0;
    const double offset2 =
        mWeights[2] > 0 ? (3 * pixelSize * sTmpWeights[3] + 4 * pixelSize * sTmpWeights[4]) / mWeights[2] : 0.0;

    // The first two values are the inner offset and the last two the outer one, as the vertex
    // shader reads them. The other axis stays 0.
    if (horizontal) {
        mOffsets[0] = offset1;
        mOffsets[1] = 0;
        mOffsets[2] = offset2;
        mOffsets[3] = 0;
    } else {
        mOffsets[0] = 0;
        mOffsets[1] = offset1;
        mOffsets[2] = 0;
        mOffsets[3] = offset2;
    }
}

void BlurFilter::updateMarginsAndPasses() {
    // A negative amount or one that is not a number blurs nothing on its axis; a larger one than
    // MAX_BLUR is held there, since every unit costs a pass.
    const auto bounded = [](double amount) { return amount >= 0 ? std::min(amount, MAX_BLUR) : 0.0; };
    mBlurX = bounded(mBlurX);
    mBlurY = bounded(mBlurY);
    // Guarantees one pass and a strength above 0, since updateParameters divides by the square of
    // sigma. At this amount the outer weights underflow to 0 and only the centre counts.
    if (mBlurX == 0 && mBlurY == 0) mBlurX = 0.001;
    setNumPasses(int(std::ceil(mBlurX) + std::ceil(mBlurY)));
    // With amount 2.5 the margin is 6 at resolution 1 and 3 at resolution 2.
    setMarginX((3 + std::ceil(mBlurX)) / resolution());
    setMarginY((3 + std::ceil(mBlurY)) / resolution());
}

// Channels are stored as 0 to 1 for the shader, even when tinting is switched off. The next
// activate picks up the change, as both programs are created together.
void BlurFilter::setUniformColor(bool enable, std::uint32_t color, double alpha) {
    mColor[0] = utils::Color::getRed(color) / 255.0;
    mColor[1] = utils::Color::getGreen(color) / 255.0;
    mColor[2] = utils::Color::getBlue(color) / 255.0;
    mColor[3] = alpha;
    mUniformColor = enable;
}

void BlurFilter::setBlurX(double value) {
    mBlurX = value;
    updateMarginsAndPasses();
}

void BlurFilter::setBlurY(double value) {
    mBlurY = value;
    updateMarginsAndPasses();
}

}  // namespace engine::filters
