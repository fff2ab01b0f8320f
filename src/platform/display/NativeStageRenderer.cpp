/*
 * Turns a tree of display objects into pixels with Cairo, and answers questions about the same
 * tree: a digest to notice changes, its bounds, and the object under a point. render first
 * measures the tree with boundsOf, makes a bitmap of just that part of the stage, then lets draw
 * walk the tree into it; drawInto uses the same walk on a given bitmap. Each walk carries its
 * matrix down from parent to child. Drawing goes through the children first to last and hit
 * testing last to first, so the two must keep agreeing on what lies on top.
 */
#include "platform/display/NativeStageRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextField.h"

namespace platform::display {

namespace {

// The result depends on the order of the values as well as on the values, so swapping two children
// changes the digest.
void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

// Hashes the exact bits, so the smallest change of a coordinate counts, and 0.0 and -0.0 differ.
void mix(std::uint64_t& h, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    mix(h, bits);
}

void digestOf(const DisplayObject& o, std::uint64_t& h) {
    // The address stands for identity: another object with equal properties still gives another
    // digest.
    mix(h, reinterpret_cast<std::uintptr_t>(&o));
    mix(h, o.x()), mix(h, o.y()), mix(h, o.scaleX()), mix(h, o.scaleY()), mix(h, o.rotation()), mix(h, o.alpha);
    // The cast picks the integer overload; a bare bool would be ambiguous between the two.
    mix(h, std::uint64_t(o.visible));
    if (const auto& r = o.scrollRect()) mix(h, r->x), mix(h, r->y), mix(h, r->width), mix(h, r->height);
    if (const auto& c = o.colorTransform; !c.isIdentity())
        mix(h, c.redMultiplier), mix(h, c.greenMultiplier), mix(h, c.blueMultiplier), mix(h, c.alphaMultiplier),
            mix(h, c.redOffset), mix(h, c.greenOffset), mix(h, c.blueOffset), mix(h, c.alphaOffset);
    mix(h, o.contentRevision());
    if (const auto* b = dynamic_cast<const Bitmap*>(&o)) {
        // Only the address of the bitmap is mixed in here, not its pixels.
        mix(h, reinterpret_cast<std::uintptr_t>(b->bitmapData().get()));
        mix(h, std::uint64_t(b->smoothing));
        // Disposing keeps the same BitmapData object, so the address alone would not show it.
        if (b->bitmapData()) mix(h, std::uint64_t(b->bitmapData()->disposed()));
    } else if (const auto* t = dynamic_cast<const text::TextField*>(&o)) {
        mix(h, t->width()), mix(h, t->height());
    } else if (const auto* s = dynamic_cast<const Sprite*>(&o)) {
        // The child count marks where a sprite's children end, so moving an object to another
        // level changes the sequence of mixed values.
        mix(h, std::uint64_t(s->numChildren()));
        for (const auto& child : s->children()) digestOf(*child, h);
    }
}

cairo_matrix_t toCairo(const geom::Matrix& m) {
    cairo_matrix_t c;
    // Both sides use x' = a*x + c*y + tx and y' = b*x + d*y + ty, so the six values pass over in
    // the same order.
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

// The box an object draws in its own coordinates, or false when it draws nothing.
bool ownBox(const DisplayObject& o, geom::Rectangle& box) {
    if (const auto* b = dynamic_cast<const Bitmap*>(&o)) {
        const auto& data = b->bitmapData();
        if (!data || data->disposed() || data->width() < 1) return false;
        box = {0, 0, double(data->width()), double(data->height())};
        return true;
    }
    if (const auto* t = dynamic_cast<const text::TextField*>(&o)) {
        if (t->width() <= 0 || t->height() <= 0) return false;
        box = {0, 0, t->width(), t->height()};
        return true;
    }
    if (const auto* s = dynamic_cast<const Sprite*>(&o)) {
        bool any = false;
        double line = 0;
        double l = 0, t = 0, r = 0, btm = 0;
        for (const Graphics::Command& c : s->graphics().commands()) {
            // Follows drawGraphics: a thickness that is not finite means no line, and anything
            // under 1 is drawn as 1.
            if (c.kind == Graphics::Command::Kind::LineStyle) line = std::isfinite(c.a) ? std::max(c.a, 1.0) : 0.0;
            if (c.kind != Graphics::Command::Kind::RoundRect) continue;
            const double x0 = std::min(c.a, c.a + c.c) - line, x1 = std::max(c.a, c.a + c.c) + line;
            const double y0 = std::min(c.b, c.b + c.d) - line, y1 = std::max(c.b, c.b + c.d) + line;
            if (!any) l = x0, r = x1, t = y0, btm = y1, any = true;
            else l = std::min(l, x0), r = std::max(r, x1), t = std::min(t, y0), btm = std::max(btm, y1);
        }
        if (any) box = {l, t, r - l, btm - t};
        return any;
    }
    return false;
}

// Grows bounds by the stage box of every drawn object under o (m: o's coordinates to the stage);
// with `all`, hidden and transparent objects count too.
void boundsOf(const DisplayObject& o, const geom::Matrix& m, bool& any, double& l, double& t, double& r, double& b,
              bool all = false) {
    // Written as a negated comparison so that a NaN alpha counts as transparent too. Returning
    // here leaves out the descendants as well.
    if (!all && (!o.visible || !(o.alpha > 0))) return;
    geom::Rectangle box;
    if (ownBox(o, box)) {
        // All four corners are needed, since under a rotation any of them can become the leftmost
        // or topmost.
        const geom::Point corners[4] = {m.transformPoint({box.x, box.y}), m.transformPoint({box.right(), box.y}),
                                        m.transformPoint({box.x, box.bottom()}),
                                        m.transformPoint({box.right(), box.bottom()})};
        for (const geom::Point& p : corners) {
            // One NaN or infinite corner would spoil the box for the whole tree.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            // The first point sets the box; growing it from zeros would always pull in the stage
            // origin.
            if (!any) l = r = p.x, t = b = p.y, any = true;
            else l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
        }
    }
    if (const auto* s = dynamic_cast<const Sprite*>(&o))
        for (const auto& child : s->children()) {
            geom::Matrix cm = child->transformationMatrix();
            // The child's own matrix is applied first, then the parent's; the other order would
            // scale and turn the child's position wrongly.
            cm.concat(m);
            boundsOf(*child, cm, any, l, t, r, b, all);
        }
}

// Applies the colour transform to premultiplied pixels in place.
void applyColorTransform(std::uint32_t* px, std::size_t count, const DisplayObject::ColorTransform& c) {
    // Rounds, then clamps: 200 times 1.5 is 300 and gives 255, 100 times 0.5 minus 60 is -10 and
    // gives 0.
    auto channel = [](std::uint32_t v, double mul, double off) {
        return std::uint32_t(std::clamp(std::lround(double(v) * mul + off), 0L, 255L));
    };
    for (std::size_t i = 0; i < count; ++i) {
        // The multipliers are meant for unmultiplied channels: half-transparent red is held as
        // 0x80800000 but must be transformed as 0x80FF0000.
        const std::uint32_t argb = BitmapData::unmultiply(px[i]);
        const std::uint32_t a = channel(argb >> 24, c.alphaMultiplier, c.alphaOffset);
        const std::uint32_t r = channel((argb >> 16) & 0xFF, c.redMultiplier, c.redOffset);
        const std::uint32_t g = channel((argb >> 8) & 0xFF, c.greenMultiplier, c.greenOffset);
        const std::uint32_t b = channel(argb & 0xFF, c.blueMultiplier, c.blueOffset);
        // Only what the object draws is changed: uncovered pixels stay empty.
        px[i] = (argb >> 24) == 0 ? 0u : BitmapData::premultiply(a << 24 | r << 16 | g << 8 | b);
    }
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    // The ellipse sizes are full diameters, so they are halved, then capped at half the side: an
    // ellipse width of 20 on a width of 12 gives a radius of 6.
    const double rx = std::min(std::fabs(ew) / 2, w / 2), ry = std::min(std::fabs(eh) / 2, h / 2);
    // With either radius 0 the corners are square. This also keeps a zero scale from reaching
    // cairo_scale, which would put the context into an error state.
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path the first arc would be joined by a line to any earlier current point.
    cairo_new_sub_path(cr);
    auto corner = [&](double cx, double cy, double from, double to) {
        // The path is not part of the saved state: the arc stays after the restore while the scale
        // is undone, so a later stroke has an even width.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
    };
    const double pi = 3.14159265358979323846;
    // Clockwise from the top right, as angles grow clockwise with y pointing down; cairo_arc adds
    // the straight sides by joining each arc to the last.
    corner(x + w - rx, y + ry, -pi / 2, 0);
    corner(x + w - rx, y + h - ry, 0, pi / 2);
    corner(x + rx, y + h - ry, pi / 2, pi);
    corner(x + rx, y + ry, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void setColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
                          double(rgb & 0xFF) / 255.0, std::clamp(alpha, 0.0, 1.0));
}

void drawGraphics(cairo_t* cr, const Graphics& g) {
    // NaN means no line until a LineStyle command sets one.
    double lineWidth = NAN;
    std::uint32_t lineColour = 0, fillColour = 0;
    double lineAlpha = 1, fillAlpha = 1, miter = 3;
    bool filling = false;
    for (const Graphics::Command& c : g.commands()) {
        switch (c.kind) {
            case Graphics::Command::Kind::LineStyle:
                lineWidth = c.a, lineColour = c.color, lineAlpha = c.alpha, miter = c.miterLimit;
                break;
            case Graphics::Command::Kind::BeginFill:
                filling = true, fillColour = c.color, fillAlpha = c.alpha;
                break;
            case Graphics::Command::Kind::EndFill: filling = false; break;
            case Graphics::Command::Kind::RoundRect:
                roundRectPath(cr, c.a, c.b, c.c, c.d, c.e, c.f);
                if (filling) {
                    setColour(cr, fillColour, fillAlpha);
                    // The path is preserved for the stroke, which comes second so that the line
                    // lies over the edge of the fill.
                    cairo_fill_preserve(cr);
                }
                if (std::isfinite(lineWidth)) {
                    setColour(cr, lineColour, lineAlpha);
                    // A thickness of 0 is a hairline.
                    cairo_set_line_width(cr, std::max(lineWidth, 1.0));
                    cairo_set_miter_limit(cr, std::max(miter, 1.0));
                    cairo_stroke_preserve(cr);
                }
                // Drops the preserved path, or the next shape would paint this one again.
                cairo_new_path(cr);
                break;
        }
    }
}

// With placed false the object's own matrix is left out, so the caller decides where it lands; its
// alpha, clip and colour transform still apply.
void draw(cairo_t* cr, DisplayObject& o, bool placed = true) {
    if (!o.visible || !(o.alpha > 0)) return;
    // Pairs with the restore at the end, which keeps the transform and clip from reaching
    // siblings.
    cairo_save(cr);
    if (placed) {
        const cairo_matrix_t m = toCairo(o.transformationMatrix());
        cairo_transform(cr, &m);
    }
    // Set after the transform, so the clip is in the object's own coordinates and turns and scales
    // with it.
    if (const auto& r = o.scrollRect()) {
        cairo_rectangle(cr, r->x, r->y, r->width, r->height);
        cairo_clip(cr);
    }
    const bool tinted = !o.colorTransform.isIdentity();
    const bool group = o.alpha < 1 || tinted;
    // The object and its children are first drawn together, then faded once. At alpha 0.5, two
    // overlapping opaque children cover the background by 0.5 where they overlap, not by 0.75.
    if (group) cairo_push_group(cr);
    if (auto* b = dynamic_cast<Bitmap*>(&o)) {
        const auto& data = b->bitmapData();
        if (data && !data->disposed() && data->width() > 0) {
            // The surface borrows the bitmap's memory without copying, so the pixels must outlive
            // its use.
            cairo_surface_t* s = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(data->data()), CAIRO_FORMAT_ARGB32, data->width(), data->height(),
                data->stride());
            cairo_set_source_surface(cr, s, 0, 0);
            // Smoothing matters only where the pixels are scaled or turned.
            cairo_matrix_t now;
            cairo_get_matrix(cr, &now);
            // The translation is not looked at, so a bitmap that is only moved is drawn with the
            // nearest filter even when smoothing is on.
            const bool plain = now.xx == 1 && now.yy == 1 && now.xy == 0 && now.yx == 0;
            // The filter belongs to the source pattern, so it has to be set after
            // cairo_set_source_surface.
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     b->smoothing && !plain ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            // Drops only this reference; the context holds its own while the surface is its
            // source.
            cairo_surface_destroy(s);
        }
    } else if (auto* t = dynamic_cast<text::TextField*>(&o)) {
        t->render(cr);
    } else if (auto* s = dynamic_cast<Sprite*>(&o)) {
        drawGraphics(cr, s->graphics());
        // Later children are painted over earlier ones.
        for (const auto& child : s->children()) draw(cr, *child);
    }
    if (group) {
        // The popped pattern belongs to this function, which destroys it after painting. The
        // surface taken from it below is only borrowed and must not be destroyed.
        cairo_pattern_t* pattern = cairo_pop_group(cr);
        cairo_surface_t* surface = nullptr;
        if (tinted && cairo_pattern_get_surface(pattern, &surface) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
            cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
            // Cairo must finish its pending drawing before the pixels are changed directly, and be
            // told afterwards through cairo_surface_mark_dirty.
            cairo_surface_flush(surface);
            auto* data = reinterpret_cast<unsigned char*>(cairo_image_surface_get_data(surface));
            const int stride = cairo_image_surface_get_stride(surface);
            const int w = cairo_image_surface_get_width(surface), hgt = cairo_image_surface_get_height(surface);
            for (int y = 0; y < hgt; ++y)
                applyColorTransform(reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride),
                                    std::size_t(w), o.colorTransform);
            cairo_surface_mark_dirty(surface);
        }
        cairo_set_source(cr, pattern);
        // The colour transform has already changed the group's alpha, so the two effects multiply.
        cairo_paint_with_alpha(cr, std::clamp(o.alpha, 0.0, 1.0));
        cairo_pattern_destroy(pattern);
    }
    cairo_restore(cr);
}

// The point in the object's own coordinates (m maps them to the stage's).
geom::Point localPoint(const geom::Matrix& m, double x, double y) {
    // The inverse is made on a copy because the caller goes on using m for the children.
    geom::Matrix inverse = m;
    inverse.invert();
    return inverse.transformPoint({x, y});
}

// Finds the topmost object at a stage point, or null. Alpha is not asked, so an object faded to 0
// still takes the pointer while it is visible.
std::shared_ptr<DisplayObject> hit(const DisplayObject& o, const geom::Matrix& m, double x, double y) {
    if (!o.visible) return nullptr;
    if (const auto* s = dynamic_cast<const Sprite*>(&o)) {
        // With mouseChildren off the whole sprite is passed over, its own drawing included.
        if (!s->mouseChildren) return nullptr;
        // What a scroll rectangle cuts off is not shown, so nothing there takes the pointer.
        if (const auto& r = s->scrollRect()) {
            const geom::Point p = localPoint(m, x, y);
            if (!r->contains(p.x, p.y)) return nullptr;
        }
        const auto& kids = s->children();
        // Backwards, because the last child is drawn on top. A hit in a child ends the search
        // before the sprite's own drawing is tried.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            geom::Matrix cm = (*it)->transformationMatrix();
            cm.concat(m);
            if (auto found = hit(**it, cm, x, y)) return found;
        }
        // Below its children, what the sprite draws itself takes the pointer.
        if (!o.mouseEnabled) return nullptr;
        geom::Rectangle own;
        // The test uses the box around all the sprite's shapes, so gaps between them and cut-off
        // corners count as hits.
        if (!ownBox(o, own)) return nullptr;
        const geom::Point p = localPoint(m, x, y);
        if (!own.contains(p.x, p.y)) return nullptr;
        // The object must be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
        return std::const_pointer_cast<DisplayObject>(o.shared_from_this());
    }
    if (!o.mouseEnabled) return nullptr;
    geom::Rectangle box;
    if (!ownBox(o, box)) return nullptr;
    const geom::Point p = localPoint(m, x, y);
    // The scroll rectangle and the box are both in the object's own coordinates, so one local
    // point serves for both tests.
    if (const auto& r = o.scrollRect(); r && !r->contains(p.x, p.y)) return nullptr;
    if (!box.contains(p.x, p.y)) return nullptr;
    return std::const_pointer_cast<DisplayObject>(o.shared_from_this());
}

}  // namespace

std::uint64_t NativeStageRenderer::digest(const Sprite& root) {
    std::uint64_t h = 0;
    digestOf(root, h);
    return h;
}

NativeStageRenderer::Picture NativeStageRenderer::render(const Sprite& root, int stageWidth, int stageHeight) {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    boundsOf(root, root.transformationMatrix(), any, l, t, r, b);
    Picture picture;
    if (!any) return picture;
    // Rounds outward to keep partly covered pixels, then cuts to the stage: 10.3 to 20.2 becomes
    // 10 to 21, a bitmap 11 wide.
    const int left = std::max(0, int(std::floor(l))), top = std::max(0, int(std::floor(t)));
    const int right = std::min(stageWidth, int(std::ceil(r))), bottom = std::min(stageHeight, int(std::ceil(b)));
    // Content wholly off the stage gives a picture without a bitmap; BitmapData would throw on a
    // size below 1.
    if (right <= left || bottom <= top) return picture;
    // Starts fully transparent, so what the tree does not cover lets the picture below show.
    auto bitmap = std::make_shared<BitmapData>(right - left, bottom - top, true, 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap->data()), CAIRO_FORMAT_ARGB32, bitmap->width(), bitmap->height(),
        bitmap->stride());
    cairo_t* cr = cairo_create(surface);
    // Moves the stage pixel (left, top) to the bitmap's first pixel; picture.left and picture.top
    // tell the caller where to put it back.
    cairo_translate(cr, -left, -top);
    draw(cr, const_cast<Sprite&>(root));
    cairo_destroy(cr);
    // Makes sure that all drawing has reached the bitmap's memory before the surface goes away.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    picture.bitmap = std::move(bitmap);
    picture.left = left;
    picture.top = top;
    return picture;
}

// Draws over what the target already holds. The matrix takes the place of the object's own
// position, scale and rotation; null draws it at the origin unscaled.
void NativeStageRenderer::drawInto(DisplayObject& object, BitmapData& target, const geom::Matrix* matrix) {
    if (target.disposed()) return;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.data()), CAIRO_FORMAT_ARGB32, target.width(), target.height(),
        target.stride());
    cairo_t* cr = cairo_create(surface);
    if (matrix) {
        const cairo_matrix_t m = toCairo(*matrix);
        cairo_set_matrix(cr, &m);
    }
    draw(cr, object, false);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Keeps the rule that an opaque bitmap has alpha 0xFF in every pixel.
    if (!target.transparent()) {
        std::uint32_t* px = target.data();
        // The width is widened before the multiplication, so the pixel count is not computed in
        // int.
        for (std::size_t i = 0, n = std::size_t(target.width()) * target.height(); i < n; ++i) px[i] |= 0xFF000000u;
    }
}

geom::Rectangle NativeStageRenderer::contentBounds(const DisplayObject& object, const geom::Matrix& m) {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    // The last argument makes hidden and transparent objects count, unlike in render, which
    // measures only what will be seen.
    boundsOf(object, m, any, l, t, r, b, true);
    if (!any) return {};
    return {l, t, r - l, b - t};
}

std::shared_ptr<DisplayObject> NativeStageRenderer::hitTest(const Sprite& root, double stageX, double stageY) {
    return hit(root, root.transformationMatrix(), stageX, stageY);
}

}  // namespace platform::display
