/*
 * Adds a one-shot callback to the native-text renderer, run at the end of refreshSnapshot, and
 * reports the text field's size as a frame.
 */
#include "com/pelvan/display/TextFieldHtmlRenderer.h"

#include "platform/text/TextField.h"

namespace com::pelvan::display {

TextFieldHtmlRenderer::TextFieldHtmlRenderer() = default;

TextFieldHtmlRenderer::~TextFieldHtmlRenderer() = default;

void TextFieldHtmlRenderer::dispose() {
    TextFieldTextRenderer::dispose();
    mLayoutFun = nullptr;
    mLayoutFunP.reset();
}

platform::geom::Rectangle TextFieldHtmlRenderer::getTextSnapshotFrame() const {
    const platform::text::TextField* field = textField();
    // Without a native field the frame is the default rectangle.
    if (!field) return {};
    return {0, 0, field->width(), field->height()};
}

void TextFieldHtmlRenderer::refreshSnapshot() {
    TextFieldTextRenderer::refreshSnapshot();
    if (!mLayoutFun) return;
    // A copy runs: the callback may dispose the renderer. It is disarmed after the call.
    const LayoutCallback callback = mLayoutFun;
    static const std::vector<platform::Value> kNone;
    // This shared copy keeps the argument list alive if the callback disposes the renderer, which
    // resets mLayoutFunP.
    const auto args = mLayoutFunP;
    callback(args ? *args : kNone);
    mLayoutFun = nullptr;
}

}  // namespace com::pelvan::display
