// A gravity and a radial emitter drawn headless after 30 frames of 1/60 s with a seeded random
// source, against the reference picture tests/data/engine/particles-frame30.png (small differences
// between drivers are tolerated). With ZAV_WRITE_REFERENCE=1 in the environment the test writes the
// picture instead.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/extensions/EmitterParticleSystem.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "engine/textures/Texture.h"
#include "platform/Xml.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/Random.h"

using engine::extensions::EmitterParticleSystem;

namespace {

// A soft white dot of 16 x 16 pixels.
std::shared_ptr<engine::textures::Texture> dotTexture() {
    auto bitmap = std::make_shared<platform::display::BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The centre lies between pixels 7 and 8. The innermost pixels are about 0.71 away,
            // giving d = 0.088 and alpha 232; a corner is about 10.6 away, giving d = 1.33.
            const double d = std::hypot(x - 7.5, y - 7.5) / 8.0;
            // The lower limit of 0 matters at the corners, where 1 - d is negative and would wrap
            // round as an unsigned number.
            const auto alpha = std::uint32_t(std::lround(255 * std::max(0.0, 1.0 - d)));
            // Only alpha varies; the colour stays white even where the dot is fully transparent.
            bitmap->setPixel32(x, y, (alpha << 24) | 0xFFFFFF);
        }
    }
    return engine::textures::Texture::fromBitmapData(bitmap, false);
}

// Builds a configuration from the settings both emitters share. The caller's extra elements must
// supply the rest, such as gravity, the maximum radius and the start and finish colours; they are
// placed ahead of the shared ones.
std::string config(int type, const char* extra) {
    return std::string("<config><emitterType value=\"") + std::to_string(type) + "\"/>" + extra + R"(
      <sourcePositionVariance x="4" y="4"/><maxParticles value="60"/>
      <particleLifeSpan value="0.6"/><particleLifespanVariance value="0.1"/>
      <startParticleSize value="12"/><startParticleSizeVariance value="2"/>
      <finishParticleSize value="4"/><FinishParticleSizeVariance value="1"/>
      <angle value="270"/><angleVariance value="25"/>
      <rotationStart value="0"/><rotationStartVariance value="0"/>
      <rotationEnd value="0"/><rotationEndVariance value="0"/>
      <speed value="90"/><speedVariance value="10"/>
      <radialAcceleration value="0"/><radialAccelVariance value="0"/>
      <tangentialAcceleration value="20"/><tangentialAccelVariance value="0"/>
      <minRadius value="4"/><minRadiusVariance value="0"/>
      <rotatePerSecond value="360"/><rotatePerSecondVariance value="30"/>
      <startColorVariance red="0" green="0.1" blue="0" alpha="0"/>
      <finishColorVariance red="0" green="0" blue="0" alpha="0"/>
      <blendFuncSource value="1"/><blendFuncDestination value="771"/></config>)";
}

}  // namespace

TEST(ParticlePixels, GravityAndRadialEmittersAfter30Frames) {
    zavtest::HeadlessEngine gpu(128, 128);
    // The reference picture depends on this seed; another seed needs a new picture.
    std::mt19937_64 generator(2024);
    // Captures a local by reference, so the source must be removed before the test returns.
    platform::utils::setRandomSourceForTests([&generator] { return double(generator() >> 11) * 0x1.0p-53; });
    auto texture = dotTexture();
    auto gravity = std::make_shared<EmitterParticleSystem>(
        platform::XmlNode::parse(config(0, R"(<gravity x="0" y="150"/><maxRadius value="0"/><maxRadiusVariance value="0"/>
            <minRadiusVariance value="0"/><startColor red="1" green="0.5" blue="0" alpha="1"/>
            <finishColor red="1" green="0" blue="0" alpha="0.2"/>)")),
        texture);
    gravity->setEmitterX(40);
    gravity->setEmitterY(90);
    auto radial = std::make_shared<EmitterParticleSystem>(
        platform::XmlNode::parse(config(1, R"(<gravity x="0" y="0"/><maxRadius value="30"/><maxRadiusVariance value="2"/>
            <startColor red="0.2" green="0.6" blue="1" alpha="1"/>
            <finishColor red="0" green="0" blue="1" alpha="0.3"/>)")),
        texture);
    radial->setEmitterX(88);
    radial->setEmitterY(64);
    gpu.root().addChild(gravity);
    gpu.root().addChild(radial);
    gravity->start();
    radial->start();
    // Both emitters draw from the one generator, so the order of these two calls decides which
    // gets which numbers. Swapping them, or adding a draw, would change the picture.
    for (int frame = 0; frame < 30; ++frame) {
        gravity->advanceTime(1.0 / 60);
        radial->advanceTime(1.0 / 60);
    }
    // Ends the use of the local generator while it still exists.
    platform::utils::setRandomSourceForTests({});
    // Sixty particles over 0.6 s make 100 births per second, or about 50 in the half second
    // simulated. The bound of 20 tells an emitter that hardly emits apart from a mere difference
    // in pixels.
    EXPECT_GT(gravity->numParticles(), 20);
    EXPECT_GT(radial->numParticles(), 20);
    const auto actual = gpu.frame();

    zavtest::compareWithReference(*actual, "engine/particles-frame30.png");
}
