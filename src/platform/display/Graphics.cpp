/*
 * Records drawing calls as commands that are replayed later in order, so a style or fill applies
 * to the shapes recorded after it. Each recording call, and clear, raises the revision, which
 * tells a reader that the drawing changed.
 */
#include "platform/display/Graphics.h"

namespace platform::display {

void Graphics::clear() {
    commands_.clear();
    // The count goes on rather than back to 0, so a cleared and redrawn list does not repeat an
    // earlier revision.
    ++revision_;
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, bool pixelHinting, const std::string&,
                         const std::string&, const std::string&, double miterLimit) {
    Command c{Command::Kind::LineStyle};
    c.a = thickness;
    // Bits above 0xRRGGBB are dropped; opacity comes from alpha alone.
    c.color = color & 0xFFFFFF;
    c.alpha = alpha;
    c.pixelHinting = pixelHinting;
    c.miterLimit = miterLimit;
    commands_.push_back(c);
    ++revision_;
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    Command c{Command::Kind::BeginFill};
    c.color = color & 0xFFFFFF;
    c.alpha = alpha;
    commands_.push_back(c);
    ++revision_;
}

void Graphics::endFill() {
    commands_.push_back(Command{Command::Kind::EndFill});
    ++revision_;
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    Command c{Command::Kind::RoundRect};
    c.a = x, c.b = y, c.c = width, c.d = height, c.e = ellipseWidth, c.f = ellipseHeight;
    commands_.push_back(c);
    ++revision_;
}

}  // namespace platform::display
