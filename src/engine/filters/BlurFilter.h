#pragma once
// A separable Gaussian blur: horizontal passes, then vertical ones, each with five bilinear samples
// covering nine texels. A blur of b on an axis costs ceil(b) passes; every pass but the last of each
// axis runs at full strength (sigma 2 texels), the last at the remainder. With a uniform colour the
// last pass replaces the colour by one colour times the blurred alpha, which gives drop shadows and
// glows (createDropShadow, createGlow: mode "below").

#include <cstdint>
#include <memory>

#include "engine/filters/FragmentFilter.h"

namespace engine::filters {

class BlurFilter : public FragmentFilter {
public:
    // The largest blur amount on an axis (passes); a negative amount or not-a-number counts as 0.
    static constexpr double MAX_BLUR = 64.0;

    static std::shared_ptr<BlurFilter> create(double blurX = 1, double blurY = 1, double resolution = 1);
    static std::shared_ptr<BlurFilter> createDropShadow(double distance = 4.0, double angle = 0.785,
                                                        std::uint32_t color = 0, double alpha = 0.5, double blur = 1.0,
                                                        double resolution = 0.5);
    static std::shared_ptr<BlurFilter> createGlow(std::uint32_t color = 16776960, double alpha = 1.0,
                                                  double blur = 1.0, double resolution = 0.5);

    // The colour is stored even when enable is false.
    void setUniformColor(bool enable, std::uint32_t color = 0, double alpha = 1.0);
    // The amount as kept: within 0 to MAX_BLUR, and 0.001 on x when both would be 0.
    double blurX() const noexcept { return mBlurX; }
    void setBlurX(double value);
    double blurY() const noexcept { return mBlurY; }
    void setBlurY(double value);

    // The constants of the last pass prepared (texture-coordinate offsets, weights, colour).
    const double* offsets() const noexcept { return mOffsets; }
    const double* weights() const noexcept { return mWeights; }
    const double* color() const noexcept { return mColor; }
    bool uniformColor() const noexcept { return mUniformColor; }
    // Fills the offsets and weights of a pass for a pass texture of the given pixel size.
    void updateParameters(int pass, int textureWidth, int textureHeight);

protected:
    BlurFilter(double blurX, double blurY, double resolution);
    void createPrograms() override;
    void activate(int pass, platform::gpu::GpuContext& context, textures::Texture& texture) override;

private:
    std::shared_ptr<platform::gpu::GpuProgram> createProgram(bool tinted);
    void updateMarginsAndPasses();

    std::shared_ptr<platform::gpu::GpuProgram> mNormalProgram;
    std::shared_ptr<platform::gpu::GpuProgram> mTintedProgram;
    double mOffsets[4] = {0, 0, 0, 0};
    double mWeights[4] = {0, 0, 0, 0};
    double mColor[4] = {1, 1, 1, 1};
    double mBlurX;
    double mBlurY;
    bool mUniformColor = false;
    double sTmpWeights[5] = {0, 0, 0, 0, 0};
};

}  // namespace engine::filters
