#pragma once
// A single-pass filter that transforms the colour of every pixel with a 4 x 5 colour matrix (rows
// red, green, blue, alpha; the fifth column holds offsets in 0..255) applied to straight colour.
// Adjustments compose after the current matrix, in the order they are called.

#include <array>
#include <memory>
#include <vector>

#include "engine/filters/FragmentFilter.h"

namespace engine::filters {

class ColorMatrixFilter : public FragmentFilter {
public:
    // No matrix (or an empty one): the identity. ArgumentError "Invalid matrix length: must be 20"
    // for another length.
    static std::shared_ptr<ColorMatrixFilter> create(const std::vector<double>* matrix = nullptr);

    void invert();
    void adjustSaturation(double sat);
    void adjustContrast(double value);
    void adjustBrightness(double value);
    void adjustHue(double value);
    void tint(std::uint32_t color, double amount = 1.0);
    void reset();
    // Composes the 20 values after the current matrix; any other length raises ArgumentError
    // "Invalid matrix length: must be 20" and leaves the matrix unchanged.
    void concat(const std::vector<double>& matrix);

    // The current matrix itself; changes made in it reach the shader at the next adjustment.
    std::vector<double>& matrix() noexcept { return mUserMatrix; }
    // null resets to the identity; a length other than 20 raises ArgumentError (nothing changes).
    void setMatrix(const std::vector<double>* value);
    const std::vector<double>& shaderMatrix() const noexcept { return mShaderMatrix; }

protected:
    ColorMatrixFilter();
    void createPrograms() override;
    void activate(int pass, platform::gpu::GpuContext& context, textures::Texture& texture) override;

private:
    void concatValues(const std::array<double, 20>& values);
    void concatArray(const double* m);
    void updateShaderMatrix();

    std::shared_ptr<platform::gpu::GpuProgram> mShaderProgram;
    std::vector<double> mUserMatrix;
    std::vector<double> mShaderMatrix;
};

}  // namespace engine::filters
