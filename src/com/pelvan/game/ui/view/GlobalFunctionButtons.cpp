// The game-button factories of GlobalFunction.

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/global/GlobalConfig.h"

namespace com::pelvan::game::global {

using platform::Value;
using ui::element::ZAV_Button;

// An empty _ui falls back to the enter-game picture. The two unnamed flags are ignored, so passing
// them changes nothing.
std::shared_ptr<ZAV_Button> GlobalFunction::createButton_5(const std::string& _label, const std::string& _ui,
                                                           bool /*_isLabel*/, bool /*_isReturn*/, int _fontsize) {
    auto button = std::make_shared<ZAV_Button>(_label, _ui.empty() ? "UI_btn_enterGame_0_0000" : _ui, false, true);
    button->style(com::pelvan::global::GlobalConfig::FONT_0, _fontsize, 0x111111, "center", "center");
    return button;
}

// The config is read by three keys: "t" for the label, "fc" for its colour and "fs" for its size.
// A nullish config gives a button without text and skips all three. With a config, a missing "t"
// becomes an empty label, but "fc" and "fs" are converted without a check, so callers supply both.
std::shared_ptr<ZAV_Button> GlobalFunction::createButtonEngine(const std::string& _up, const Value& _cfg,
                                                               bool /*_isReturn*/) {
    if (_cfg.isNullish()) return std::make_shared<ZAV_Button>("", _up, false, true);
    const Value& t = _cfg["t"];
    auto button = std::make_shared<ZAV_Button>(t.isNullish() ? std::string() : t.toString(), _up, true, true);
    button->setFontColor(static_cast<std::uint32_t>(_cfg["fc"].toInt32()));
    button->setFontSize(_cfg["fs"].toInt32());
    return button;
}

std::shared_ptr<ZAV_Button> GlobalFunction::createButton_normal(const std::string& _label, std::uint32_t _fc, int _fs) {
    // The colour travels inside the config as a number. A double holds every 32-bit value exactly,
    // so 0xFFFFFF goes in as 16777215 and createButtonEngine turns it back into the same colour.
    return createButtonEngine("UI_btn_normalFun_0000",
                              Value::newObject({{"t", _label}, {"fs", _fs}, {"fc", static_cast<double>(_fc)}}));
}

std::shared_ptr<ZAV_Button> GlobalFunction::createButton_smallRed(const std::string& _label, std::uint32_t _fc,
                                                                  int _fs) {
    return createButtonEngine("UI_btn_smallFun_1_0000",
                              Value::newObject({{"t", _label}, {"fs", _fs}, {"fc", static_cast<double>(_fc)}}));
}

}  // namespace com::pelvan::game::global
