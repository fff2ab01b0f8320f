#include "engine/core/NativeOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/utils/Trace.h"

namespace engine::core {

namespace {
// Metrics of the 12-point message font: average advance and line height, with the field's gutter.
constexpr double kCharWidth = 7.0;
constexpr double kLineHeight = 15.0;
constexpr double kGutter = 4.0;
}  // namespace

const NativeOverlay::TextField& NativeOverlay::addMessage(const std::string& text, double stageWidth,
                                                          double stageHeight) {
    TextField field;
    field.text = text;
    field.width = stageWidth * 0.75;
    const double charsPerLine = std::max(1.0, std::floor((field.width - kGutter) / kCharWidth));
    const double lines = std::max(1.0, std::ceil(double(text.size()) / charsPerLine));
    field.height = lines * kLineHeight + kGutter;
    field.x = (stageWidth - field.width) / 2;
    field.y = (stageHeight - field.height) / 2;
    mTextFields.push_back(field);
    platform::utils::trace(text);
    return mTextFields.back();
}

}  // namespace engine::core
