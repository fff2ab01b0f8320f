#pragma once
// The game's text renderer: the native-text renderer with a one-shot layout callback that runs
// right after the text has been drawn (on the frame after a change, only for a non-empty text and
// only while on the stage), when its final size is known, and then disarms itself; an owner that
// wants to be called again sets it again. After a restored GPU context the text is drawn again and
// an armed callback runs then. Owners read getTextSnapshotFrame in it to place what surrounds the
// text.

#include <functional>
#include <memory>
#include <vector>

#include "lattice/controls/text/TextFieldTextRenderer.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::display {

class TextFieldHtmlRenderer : public lattice::controls::text::TextFieldTextRenderer {
public:
    using LayoutCallback = std::function<void(const std::vector<platform::Value>& args)>;

    TextFieldHtmlRenderer();
    ~TextFieldHtmlRenderer() override;

    // Releases the snapshots (once) and disarms the callback; a second call does nothing more.
    void dispose() override;
    // A new rectangle at (0, 0) of the native text field's current size.
    platform::geom::Rectangle getTextSnapshotFrame() const;

    // The one-shot callback and the arguments it is called with (none when null).
    LayoutCallback mLayoutFun;
    std::shared_ptr<std::vector<platform::Value>> mLayoutFunP;

protected:
    void refreshSnapshot() override;
};

}  // namespace com::pelvan::display
