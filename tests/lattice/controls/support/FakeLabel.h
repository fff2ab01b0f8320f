/*
 * Gives tests a text renderer whose size can be worked out by hand. A new text invalidates the
 * control, and the next draw() measures it and takes the result as its size, while label
 * properties arrive through the property table.
 */
#pragma once
// Test text renderer: each character is 10 points wide, a line 20 high, the baseline at 16; the
// width is held within maxWidth. It has the properties `text`, `color` (any value) and `fontSize`
// (a number) for label-property tests, and counts its disposals.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/utils/PropertyTable.h"
#include "lattice/core/ITextRenderer.h"
#include "lattice/core/LatticeControl.h"
#include "platform/Value.h"

namespace zavtest {

class FakeLabel : public lattice::core::LatticeControl, public lattice::core::ITextRenderer {
public:
    // Shared by all labels and not reset here, so a test should compare against an earlier
    // reading.
    static inline int disposals = 0;

    const std::string& text() const noexcept override { return mText; }
    void setText(std::string_view value) override {
        // Equal text leaves the control valid.
        if (mText == value) return;
        mText.assign(value);
        invalidate(INVALIDATION_FLAG_DATA);
    }
    double baseline() override { return 16; }
    platform::geom::Point measureText(platform::geom::Point* result = nullptr) override {
        // With a maxWidth of 45, "Hello" measures 45 and not 50. size() counts bytes, so a
        // character of two bytes takes 20 points.
        platform::geom::Point size(std::min(10.0 * static_cast<double>(mText.size()), maxWidth()), 20);
        // An explicit width wins over both the text and maxWidth.
        if (!std::isnan(_explicitWidth)) size.x = _explicitWidth;
        if (result) *result = size;
        return size;
    }
    double maxWidth() const noexcept override { return LatticeControl::maxWidth(); }
    void setMaxWidth(double value) override { LatticeControl::setMaxWidth(value); }
    void setSize(double width, double height) override { LatticeControl::setSize(width, height); }
    void dispose() override {
        ++disposals;
        LatticeControl::dispose();
    }

    platform::Value color;
    // A plain field: writing it does not invalidate the label.
    double fontSize = 12;

    const engine::utils::PropertyTable& propertyTable() const override {
        using F = FakeLabel;
        // Built once and chained to the control's own table, so inherited properties are found
        // too. Setting "text" goes through setText() and can invalidate; the other two write their
        // fields directly.
        static const engine::utils::PropertyTable table =
            engine::utils::PropertyTable(&LatticeControl::propertyTable())
                .addValue<F>("text", [](F& f, const platform::Value& v) { f.setText(v.toString()); })
                .addValue<F>("color", [](F& f, const platform::Value& v) { f.color = v; })
                .add<F>("fontSize", [](F& f) { return f.fontSize; }, [](F& f, double v) { f.fontSize = v; });
        return table;
    }

protected:
    void draw() override {
        const platform::geom::Point size = measureText();
        setSizeInternal(size.x, size.y, false);
    }

private:
    std::string mText;
};

}  // namespace zavtest
