#pragma once
// A texture cut into three regions along one direction: the first region, the stretchable second
// region and the rest. The regions are sub-textures of the texture, which stays the caller's.

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine::textures { class Texture; }

namespace lattice::textures {

class Scale3Textures {
public:
    using TexturePtr = std::shared_ptr<engine::textures::Texture>;
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";

    // ArgumentError "The size of the second region must be greater than zero." for a second size of
    // 0 or less.
    Scale3Textures(TexturePtr texture, double firstRegionSize, double secondRegionSize,
                   std::string_view direction = DIRECTION_HORIZONTAL);

    const TexturePtr& texture() const noexcept { return mTexture; }
    double firstRegionSize() const noexcept { return mFirstRegionSize; }
    double secondRegionSize() const noexcept { return mSecondRegionSize; }
    const std::string& direction() const noexcept { return mDirection; }
    const TexturePtr& first() const noexcept { return mRegions[0]; }
    const TexturePtr& second() const noexcept { return mRegions[1]; }
    const TexturePtr& third() const noexcept { return mRegions[2]; }

private:
    TexturePtr mTexture;
    double mFirstRegionSize;
    double mSecondRegionSize;
    std::string mDirection;
    std::array<TexturePtr, 3> mRegions;
};

}  // namespace lattice::textures
