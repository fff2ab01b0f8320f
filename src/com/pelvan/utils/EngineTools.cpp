/*
 * Walks and edits the display tree through static functions that keep no state between calls. The
 * teardown recurses through containers and lets the final removal at every level detach the
 * children, while the cloning, visibility and alignment helpers read an object's geometry or
 * parent chain and write only to the picture or target they place. The texture loader turns
 * relative paths into files and hands them to the asset manager, queue first and start second. A
 * null object or manager raises the runtime's null reference error, except in the teardown, where
 * null is an accepted input.
 */
#include "com/pelvan/utils/EngineTools.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/textures/RenderTexture.h"
#include "engine/assets/AssetManager.h"
#include "platform/errors/TypeError.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/loader/File.h"

namespace com::pelvan::utils {

namespace {

[[noreturn]] void throwNullReference() {
    throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
}

// The smallest whole number not below the value, converted as every number is (NaN and the
// infinities give 0).
int ceilToInt(double v) { return platform::ToInt32(std::ceil(v)); }

}  // namespace

// Children stay attached while the loop walks them by index, and a single removal at the end
// detaches them, so no index shifts during the walk. The second bound in the loop stops it early
// if clearing or disposing a child shortens the list.
void EngineTools::removeChildrenClear(engine::display::DisplayObjectContainer* _childs, bool _dispose,
                                      bool /*_myDispose*/) {
    if (!_childs) return;
    const int n = _childs->numChildren();
    for (int i = 0; i < n && i < _childs->numChildren(); ++i) {
        auto child = _childs->getChildAt(i);
        if (const auto& filter = child->filter()) {
            filter->clearCache();
            filter->dispose();
        }
        // The renderer is itself a container, so it has to be tested before the general container
        // case; in the other order its own dispose call here would not be reached.
        if (auto* renderer = dynamic_cast<com::pelvan::display::TextFieldHtmlRenderer*>(child.get())) {
            removeChildrenClear(renderer, _dispose, true);
            if (_dispose) renderer->dispose();
        } else if (auto* container = dynamic_cast<engine::display::DisplayObjectContainer*>(child.get())) {
            removeChildrenClear(container, _dispose, true);
        } else if (_dispose) {
            child->dispose();
        }
    }
    if (n > 0) _childs->removeChildren(0, -1, _dispose);
}

std::shared_ptr<engine::display::Image> EngineTools::cloneImage(engine::display::DisplayObject* _do) {
    if (!_do) throwNullReference();
    const int w = ceilToInt(_do->width());
    const int h = ceilToInt(_do->height());
    auto texture = std::make_shared<engine::textures::RenderTexture>(w, h, false, -1);
    // The bounds are taken in the object's own space, where content may start away from the
    // origin. With bounds starting at (-10, -5), the matrix moves the drawing by (10, 5), so its
    // top left corner lands on the texture's (0, 0).
    const platform::geom::Rectangle bounds = _do->getBounds(_do);
    const platform::geom::Matrix at(1, 0, 0, 1, -bounds.x, -bounds.y);
    texture->draw(_do, &at, 1.0, 0);
    auto image = std::make_shared<engine::display::Image>(texture);
    // The picture's origin is the corner of the bounds, so the pivot moves by the same amount as
    // the drawing: a pivot of 0 with bounds.x of -10 becomes 10. Without this the copy would turn
    // and scale around another point.
    image->setPivotX(_do->pivotX() - bounds.x);
    image->setPivotY(_do->pivotY() - bounds.y);
    image->setX(_do->x());
    image->setY(_do->y());
    image->setScaleX(_do->scaleX());
    image->setScaleY(_do->scaleY());
    image->setRotation(_do->rotation());
    return image;
}

bool EngineTools::isVisible(const engine::display::DisplayObject* _do) {
    if (!_do) throwNullReference();
    // The walk starts at the object itself and ends after the topmost parent, so an object
    // attached to nothing is judged by its own flag and those of its ancestors, not by being on a
    // stage.
    for (const engine::display::DisplayObject* o = _do; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

void EngineTools::align(engine::display::DisplayObject* _target, engine::display::DisplayObject* _src,
                        const std::vector<double>* _typeList) {
    if (!_target || !_src) throwNullReference();
    static const std::vector<double> kCentre = {0.5, 0.5, 0, 0};
    const std::vector<double>& f = _typeList ? *_typeList : kCentre;
    auto at = [&f](std::size_t i) { return i < f.size() ? f[i] : std::nan(""); };
    // Measured once, before either coordinate changes, so both assignments below work from the
    // same starting position.
    const platform::geom::Rectangle bounds = _target->getBounds(_src);
    double w = 0, h = 0;
    if (auto* stage = dynamic_cast<engine::display::Stage*>(_src)) {
        w = stage->stageWidth();
        h = stage->stageHeight();
    } else {
        w = _src->width(), h = _src->height();
    }
    // Sizes lose their fraction before the room is computed, and a size that is not finite counts
    // as 0.
    w = std::isfinite(w) ? std::trunc(w) : 0;
    h = std::isfinite(h) ? std::trunc(h) : 0;
    // Subtracting the present bounds cancels the current offset before the new one is added. With
    // x 30, bounds.x 10, a source width of 200, a target width of 50 and fraction 0.5, the result
    // is 30 + 75 - 10 = 95.
    _target->setX(_target->x() + at(0) * (w - _target->width()) - bounds.x + at(2));
    _target->setY(_target->y() + at(1) * (h - _target->height()) - bounds.y + at(3));
}

void EngineTools::loadEngineTexture(engine::assets::AssetManager* _assetManager,
                                    std::function<void(double ratio)> _onProgress, const platform::Value& _srcArr) {
    // This test comes before the manager check, so an empty list with a null manager returns
    // quietly.
    if (!_srcArr.isArray() || _srcArr.length() == 0) return;
    if (!_assetManager) throwNullReference();
    const platform::loader::File base(com::pelvan::global::MainConfig::applicationDir());
    std::vector<platform::Value> files;
    files.reserve(_srcArr.length());
    for (std::size_t i = 0; i < _srcArr.length(); ++i)
        files.emplace_back(base.resolvePath(platform::ToString(_srcArr[i])));
    _assetManager->enqueue(files);
    _assetManager->loadQueue(std::move(_onProgress));
}

}  // namespace com::pelvan::utils
