#pragma once
// Draws the stand-in pictures: a flat colour with a 1-pixel border and a centred label that is
// left out when it does not fit. Text is set with Pango in one fixed font with hinting off, so the
// same call gives the same pixels on every run.

#include <cstdint>
#include <memory>
#include <string>

namespace platform::display {
class BitmapData;
}

namespace standin {

class Painter {
public:
    // The colour of a group (0xRRGGBB); unknown groups get a colour derived from the name.
    static std::uint32_t groupColour(const std::string& group);

    // width x height points drawn at `scale` pixels per point (the bitmap is scale times larger).
    static std::shared_ptr<platform::display::BitmapData> labelledBox(int width, int height, double scale,
                                                                      std::uint32_t rgb,
                                                                      const std::string& label);
    // The same picture drawn straight into `target` with its top-left corner at (x, y) pixels.
    static void drawLabelledBox(platform::display::BitmapData& target, int x, int y, int width, int height,
                                double scale, std::uint32_t rgb, const std::string& label);
    static void drawChecks(platform::display::BitmapData& target, int x, int y, int width, int height,
                           double scale);
    // Magenta and black checks of 8 points, the picture shown for a missing name.
    static std::shared_ptr<platform::display::BitmapData> checks(int width, int height, double scale);
    // A band whose left and right edges join when copies are laid side by side: vertical stripes
    // whose period divides the width, a border only at the top and bottom.
    static std::shared_ptr<platform::display::BitmapData> seamlessBand(int width, int height, double scale,
                                                                       std::uint32_t rgb,
                                                                       const std::string& label);
};

}  // namespace standin
