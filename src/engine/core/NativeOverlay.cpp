#include "engine/core/NativeOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/Host.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/Trace.h"

namespace engine::core {

NativeOverlay::NativeOverlay(platform::Host* host) : mHost(host) {}

NativeOverlay::~NativeOverlay() { detach(); }

void NativeOverlay::place(double x, double y, double scaleX, double scaleY) {
    if (x == mX && y == mY && scaleX == mScaleX && scaleY == mScaleY) return;
    mX = x;
    mY = y;
    mScaleX = scaleX;
    mScaleY = scaleY;
    for (std::size_t i = 0; i < mLayers.size(); ++i) show(i);
}

const NativeOverlay::TextField& NativeOverlay::addMessage(const std::string& text, double stageWidth,
                                                          double stageHeight) {
    TextField field;
    field.text = text;
    field.width = stageWidth * 0.75;

    // Word wrap on and auto size "center": the width stays, the height follows the text.
    platform::text::TextField native;
    platform::text::TextFormat format(field.font, field.size, field.color);
    format.align = "center";
    native.setDefaultTextFormat(format);
    native.setWordWrap(true);
    native.setMultiline(true);
    native.setWidth(field.width);
    native.setAutoSize("center");
    native.setBackground(true);
    native.setBackgroundColor(field.backgroundColor);
    native.setText(text);
    field.height = native.height();
    field.x = (stageWidth - field.width) / 2;
    field.y = (stageHeight - field.height) / 2;

    const int w = int(std::clamp(std::ceil(field.width), 1.0, 16384.0));
    const int h = int(std::clamp(std::ceil(field.height), 1.0, 16384.0));
    field.bitmap = std::make_shared<platform::display::BitmapData>(w, h, true, 0);
    native.drawInto(*field.bitmap, nullptr);

    mTextFields.push_back(std::move(field));
    if (mHost) {
        mLayers.push_back(mHost->addOverlayLayer({}));
        show(mLayers.size() - 1);
    }
    platform::utils::trace(text);
    return mTextFields.back();
}

void NativeOverlay::show(std::size_t index) {
    const TextField& field = mTextFields[index];
    platform::Host::OverlayLayer layer;
    layer.bitmap = field.bitmap;
    layer.x = mX + field.x * mScaleX;
    layer.y = mY + field.y * mScaleY;
    layer.scaleX = mScaleX;
    layer.scaleY = mScaleY;
    mHost->setOverlayLayer(mLayers[index], std::move(layer));
}

void NativeOverlay::detach() {
    if (mHost)
        for (const std::uint64_t id : mLayers) mHost->removeOverlayLayer(id);
    mLayers.clear();
    mHost = nullptr;
}

}  // namespace engine::core
