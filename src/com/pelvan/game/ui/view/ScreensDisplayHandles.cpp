/*
 * Answers the rules' requests for pictures and dialogs by passing them to GlobalFunction, a
 * short-lived Fragment or GameRoot. The object adds no fields of its own, so the one shared
 * instance serves all callers.
 */
#include "com/pelvan/game/ui/view/ScreensDisplayHandles.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/equip/Fragment.h"
#include "com/pelvan/game/ui/view/GameRoot.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::view {

using global::GameRoot;
using global::GlobalFunction;

ScreensDisplayHandles& ScreensDisplayHandles::instance() {
    static ScreensDisplayHandles handles;
    return handles;
}

ScreensDisplayHandles::Picture ScreensDisplayHandles::heroCard(const std::string& _id) {
    return GlobalFunction::getAvatarUI(_id);
}

// The piece lives only for this call. Its fragIndex is set before getFragRes runs, so that the
// picture is asked for with the wanted index.
ScreensDisplayHandles::Picture ScreensDisplayHandles::fragmentPicture(const std::string& _id, int _fragIndex) {
    module::equip::Fragment piece(_id);
    piece.fragIndex = _fragIndex;
    return piece.getFragRes();
}

ScreensDisplayHandles::Picture ScreensDisplayHandles::lastPopUp() { return GameRoot::lastPopUp(); }

void ScreensDisplayHandles::dropPopUp(const engine::display::DisplayObject* _dialog) { GameRoot::dropPopUp(_dialog); }

}  // namespace com::pelvan::game::ui::view
