/*
 * Rasterises fatal-error messages into bitmaps and shows them as children of a native layer.
 * addMessage lays out a native text field, draws it into a bitmap and keeps a record of it, and
 * place moves the layer with all its messages. The host is asked to refresh after changes, until
 * detach lets go of it.
 */
#include "engine/core/NativeOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/Host.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/Trace.h"

namespace engine::core {

NativeOverlay::NativeOverlay(platform::Host* host) : mHost(host) {}

NativeOverlay::~NativeOverlay() = default;

void NativeOverlay::place(double x, double y, double scaleX, double scaleY) {
    // Unchanged values return before the host is asked for anything, so repeated calls with the
    // same place cost next to nothing.
    if (x == this->x() && y == this->y() && scaleX == this->scaleX() && scaleY == this->scaleY()) return;
    setX(x);
    setY(y);
    setScaleX(scaleX);
    setScaleY(scaleY);
    if (mHost && !mTextFields.empty()) mHost->updateNativeLayer();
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
    // Read only after the text is set, since the height comes from the wrapped lines; the centring
    // below needs it.
    field.height = native.height();
    field.x = (stageWidth - field.width) / 2;
    field.y = (stageHeight - field.height) / 2;

    // Rounded up so that a part pixel at the edge is kept: a stage 401 wide gives 300.75, hence
    // 301 pixels.
    const int w = int(std::clamp(std::ceil(field.width), 1.0, 16384.0));
    const int h = int(std::clamp(std::ceil(field.height), 1.0, 16384.0));
    field.bitmap = std::make_shared<platform::display::BitmapData>(w, h, true, 0);
    native.drawInto(*field.bitmap, nullptr);

    auto shown = std::make_shared<platform::display::Bitmap>(field.bitmap);
    shown->setX(field.x);
    shown->setY(field.y);
    shown->smoothing = true;
    addChild(shown);
    mTextFields.push_back(std::move(field));
    // The message shows at once, also when no frame follows.
    if (mHost) mHost->updateNativeLayer();
    platform::utils::trace(text);
    // The reference holds only until the next message, which may move the vector's elements.
    return mTextFields.back();
}

void NativeOverlay::detach() {
    removeFromParent();
    // The host must refresh before the pointer is dropped; later calls then change only this
    // object.
    if (mHost) mHost->updateNativeLayer();
    mHost = nullptr;
}

}  // namespace engine::core
