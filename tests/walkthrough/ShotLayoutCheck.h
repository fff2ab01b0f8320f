#pragma once
// The layout of a shot (engine/play/PlayShotLayout.h) checked for what a player cannot read or
// reach:
// - "overlap": two visible texts whose glyph boxes cross by more than a point and a half each way
//   (the same words drawn twice within four points, as a shadow or an outline, are one text);
// - "cut": a text partly outside the stage or the clip it is drawn in;
// - "under picture": a text with a picture of its own layer drawn after it over most of it, a
//   solid quad, or an image through which the shot shows none of the text (a text that a picture
//   of a layer above covers so, a pop-up's panel over the screen, is behind it and not checked);
// - "low contrast": a text whose strongest pixels stand less than 3:1 from the pixels behind it,
//   sampled from the shot (the median pixel of its box is taken as what is behind it);
// - "covered control": a control a touch on one of its inner points does not reach, because
//   something else drawn over it takes the touch.
// Each finding names the two display objects (the second is "" for a cut or a low contrast).

#include <string>
#include <vector>

#include "engine/play/PlayShotLayout.h"

namespace platform::display { class BitmapData; }

namespace zavtest {

struct LayoutFinding {
    std::string kind;
    std::string first, second;
    std::string detail;
};

// The contrast ratio of two colours (0xRRGGBB) by their relative luminance: 1 to 21.
double contrastRatio(std::uint32_t a, std::uint32_t b);

// The findings of one shot; `shot` null leaves out the checks that read the pixels.
std::vector<LayoutFinding> checkShotLayout(const engine::play::ShotLayout& layout,
                                           const platform::display::BitmapData* shot);

}  // namespace zavtest
