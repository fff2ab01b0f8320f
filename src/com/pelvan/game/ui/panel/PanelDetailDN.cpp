#include "com/pelvan/game/ui/panel/PanelDetailDN.h"

#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/DestinyAndDN.h"

namespace com::pelvan::game::ui::panel {

std::string PanelDetailDN::getDNattrName(const std::string& _type, int _status) {
    if (_type == "all") return global::text(90448);
    if (_type == "hp") return global::text(20283);
    if (_type == "ap") return global::text(20284);
    if (_type == "de_ph") return global::text(20285);
    if (_type == "de_ma") return global::text(20286);
    if (_type == "hit") return global::text(30021);
    if (_type == "flee") return global::text(30022);
    if (_type == "crit") return global::text(30023);
    if (_type == "tough") return global::text(30024);
    if (_type == "skill") return _status != 0 ? global::text(20105) : global::text(20091);
    return "";
}

platform::Value PanelDetailDN::getDNAttrsAllValue(const platform::Value&) { return module::avatar::DestinyAndDN::noDN(); }

}  // namespace com::pelvan::game::ui::panel
