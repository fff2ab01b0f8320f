// Label sizes and the free-draw countdown of GlobalFunction.
#include "com/pelvan/game/global/GlobalFunction.h"

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/EngineTools.h"

namespace com::pelvan::game::global {

using com::pelvan::game::ui::element::ZAV_TimeStatus;

// English labels are drawn 5 smaller, so 21 becomes 16; other languages keep the given size.
int GlobalFunction::getPF_Size(int size) { return com::pelvan::global::MainConfig::s_isEnglish ? size - 5 : size; }

// Supplies language entry 90442 as the text for afterStr and leaves the work to the overload
// below.
std::shared_ptr<ZAV_TimeStatus> GlobalFunction::setWagerTime(const std::string& name,
                                                             const std::shared_ptr<ZAV_TimeStatus>& _box, int _type,
                                                             std::function<void()> _fun) {
    return setWagerTime(name, _box, _type, std::move(_fun), GlobalLanguageStr::getStr(90442, ""));
}

// Replaces the countdown rather than updating it: the old widget is emptied and disposed, and a
// new one is returned. _box itself is not changed and the new widget is not added to any parent,
// so the caller has to store the result and place it.
std::shared_ptr<ZAV_TimeStatus> GlobalFunction::setWagerTime(const std::string& name,
                                                             const std::shared_ptr<ZAV_TimeStatus>& _box, int _type,
                                                             std::function<void()> _fun, const std::string& afterStr) {
    const double t = checkWagerTime(_type);
    if (_box) {
        com::pelvan::utils::EngineTools::removeChildrenClear(_box.get(), true);
        _box->dispose();   // also gives the tick name back, so the new widget below can take it
    }
    auto box = std::make_shared<ZAV_TimeStatus>(name);
    box->setTouchable(false);
    box->refresh(t, "", " ", std::move(_fun), afterStr, true);
    // With no time left the widget is hidden but still returned, so the caller gets a non-null
    // pointer either way.
    box->setVisible(t > 0);
    return box;
}

}  // namespace com::pelvan::game::global
