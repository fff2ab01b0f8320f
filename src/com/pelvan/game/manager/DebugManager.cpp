/*
 * Collects log lines in a text field and shows them in a window painted onto the stage's overlay.
 * register_ must come first: it stores the stage, hooks the key listener and adds the hidden layer
 * that later calls update. debug changes the text and KEY_DOWN the visibility, and both end in
 * refresh, which paints a new bitmap only while the window is shown.
 */
#include "com/pelvan/game/manager/DebugManager.h"

#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextFormat.h"


namespace com::pelvan::game::manager {

namespace {

std::unique_ptr<DebugManager>& instanceSlot() {
    static std::unique_ptr<DebugManager> slot;
    return slot;
}

std::string makeTitle() {
    std::string title = "Debug Console";
    for (int i = 0; i < 36; ++i) title += "\xE3\x80\x80";   // U+3000
    return title;
}

}  // namespace

// The constructor reads this string, so instance() must not be called while other files' static
// objects are still being initialised.
const std::string DebugManager::TITLE = makeTitle();

DebugManager& DebugManager::instance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new DebugManager());
    return *slot;
}

DebugManager::DebugManager() {
    _title.setDefaultTextFormat(platform::text::TextFormat("Verdana", 12, 0x000000));
    _title.setWidth(WIDTH);
    _title.setHeight(TITLE_HEIGHT);
    _title.setSelectable(false);
    _title.setText(TITLE);
    _textField.setDefaultTextFormat(platform::text::TextFormat("Verdana", 12, 0xFFFFFF));
    _textField.setWidth(WIDTH);
    _textField.setHeight(LOG_HEIGHT);
    _textField.setMultiline(true);
    _textField.setWordWrap(true);
    _textField.setSelectable(false);
}

std::shared_ptr<platform::display::BitmapData> DebugManager::windowBitmap() {
    // Starts fully transparent. The colours are ARGB, where the leading 0x80 is an alpha of 128
    // out of 255, about one half.
    auto bitmap = std::make_shared<platform::display::BitmapData>(int(WIDTH), int(TITLE_HEIGHT + LOG_HEIGHT), true, 0);
    bitmap->fillRect({0, 0, WIDTH, TITLE_HEIGHT}, 0x80FF0000);
    bitmap->fillRect({0, TITLE_HEIGHT, WIDTH, LOG_HEIGHT}, 0x80000000);
    _title.drawInto(*bitmap, nullptr);
    // Shifts the log text down by the title's 20 pixels; the field itself draws from its own
    // origin. Both texts are drawn after the fills so that the background does not cover them.
    const platform::geom::Matrix below(1, 0, 0, 1, 0, TITLE_HEIGHT);
    _textField.drawInto(*bitmap, &below);
    return bitmap;
}

DebugManager::~DebugManager() {
    // The listener holds a bare pointer to this object, so it has to be unhooked before the object
    // is gone.
    if (_stage && _keyListener) _stage->removeEventListener(_keyListener);
    if (_stage && _layer) _stage->removeOverlayLayer(_layer);
}

void DebugManager::register_(platform::Host& value) {
    // Registering again first detaches from the previous stage; otherwise one key press could
    // toggle the window twice and the old layer would remain.
    if (_stage && _keyListener) _stage->removeEventListener(_keyListener);
    if (_stage && _layer) _stage->removeOverlayLayer(_layer);
    _stage = &value;
    _keyListener = _stage->addEventListener([this](platform::NativeEvent& event) {
        if (event.type == platform::NativeEvent::Type::KeyDown) KEY_DOWN(event);
    });
    _visible = false;
    // Centred once, from the drawn 400 x 270 area; a later resize does not move it.
    _x = (_stage->stageWidth() - WIDTH) / 2;
    // On a 1000 x 600 stage the window lands at x 300, y 165; a stage smaller than the window
    // gives negative positions.
    _y = (_stage->stageHeight() - (TITLE_HEIGHT + LOG_HEIGHT)) / 2;
    // Above the game's GPU-drawn scene, hidden for now.
    platform::Host::OverlayLayer layer;
    layer.x = _x;
    layer.y = _y;
    layer.visible = false;
    _layer = _stage->addOverlayLayer(std::move(layer));
}

void DebugManager::unregister() {}

void DebugManager::debug(const std::string& value) {
    if (!_stage) return;
    const std::string current = _textField.htmlText();
    if (current.empty()) {
        _textField.setHtmlText(value);
    } else {
        _textField.setHtmlText(current + "<P ALIGN=\"left\">" + value + "</P>");
    }
    ++_count;
    if (_count > 10) {
        std::string text = _textField.htmlText();
        const std::string close = "</P>";
        // Both i and _count move, so the bound is read afresh on each pass. With 11 to 15 lines, 8
        // < _count - 7 fails and nothing is cut. At 16, 8 < 9 holds once: one line goes, _count
        // becomes 15, and 9 < 8 ends the loop.
        for (int i = 8; i < _count - 7; ++i) {
            // The oldest line ends at the first closing tag, so the cut depends on the field
            // reporting a closing tag for each line.
            const std::size_t at = text.find(close);
            text = at == std::string::npos ? std::string() : text.substr(at + close.size());
            --_count;
        }
        _textField.setHtmlText(text);
    }
    if (_visible) refresh();
}

void DebugManager::KEY_DOWN(const platform::NativeEvent& event) {
    if (event.keyCode != KEY_HOME) return;
    _visible = !_visible;
    refresh();
}

// The layer is replaced as a whole, so the position has to be filled in each time and not just the
// visibility.
void DebugManager::refresh() {
    if (!_stage || !_layer) return;
    platform::Host::OverlayLayer layer;
    layer.x = _x;
    layer.y = _y;
    layer.visible = _visible;
    // A hidden window is not painted; it is painted afresh when shown.
    if (_visible) layer.bitmap = windowBitmap();
    _stage->setOverlayLayer(_layer, std::move(layer));
}

// Each input character is looked at once, so the '&' of an inserted entity is not escaped again:
// a<b becomes a&lt;b.
std::string DebugManager::escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// References from instance() dangle after this; the next instance() call builds a new,
// unregistered console with an empty log.
void DebugManager::release() { instanceSlot().reset(); }

void DebugManager::resetForTests() { release(); }

}  // namespace com::pelvan::game::manager
