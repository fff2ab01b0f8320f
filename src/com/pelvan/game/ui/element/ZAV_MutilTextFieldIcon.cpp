/*
 * Lays out a text, an optional picture and a second text from left to right. The stored strings,
 * colours, size and picture scale are the source, and initFun builds the visible parts from them.
 * Setters that change the content store the new value first, then call clear and initFun in that
 * order. Other setters touch the shown parts directly, and setRefreshUI_Position works out the
 * positions from the current widths.
 */
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"

#include <cmath>
#include <limits>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;

ZAV_MutilTextFieldIcon::ZAV_MutilTextFieldIcon(const std::string& _str1, const std::string& _str2,
                                               const std::string& _icon, std::uint32_t _color1,
                                               std::uint32_t _color2, double _fontsize)
    : _mTxt_str1(_str1), _mTxt_str2(_str2), _mImg_icon(_icon), _mColor1(_color1), _mColor2(_color2),
      _mFontSize(_fontsize) {
    initFun();
}

ZAV_MutilTextFieldIcon::~ZAV_MutilTextFieldIcon() = default;

// Adds new parts without removing old ones, so a rebuild must call clear first or the earlier
// parts would stay on the label.
void ZAV_MutilTextFieldIcon::initFun() {
    // Fractions are cut off: a size of 20.5 gives a font of 20 and fields 41 high.
    const int size = int(_mFontSize);
    const int height = int(2 * _mFontSize);
    // The measuring field of the build before goes with its textures.
    if (_temp) _temp->dispose();
    // This field only measures. It is never added to the label, and it is kept until the next
    // build replaces it.
    _temp = std::make_shared<ZAV_TextField>("", 200, height, true);
    _temp->setFontSize(size);

    _temp->setText(_mTxt_str1);
    // The field is cut to its text plus a margin: bounds 63.4 wide give a field of 73.
    const int w1 = int(_temp->textBounds().width + 10);
    _mTxt_textField1 = std::make_shared<ZAV_TextField>(_mTxt_str1, w1, height, true);
    _mTxt_textField1->setFontSize(size);
    _mTxt_textField1->setFontColor(_mColor1);
    // The first text is aligned right and the second left, so both are drawn close to the picture
    // between them.
    _mTxt_textField1->setHAlign("right");
    addChild(_mTxt_textField1);

    if (!_mImg_icon.empty()) {
        _mIcon = global::GlobalFunction::createImage(_mImg_icon, false);
        // A part of the label, like its texts: a tap on it reaches what lies under the label.
        _mIcon->setTouchable(false);
        // The stored scale is applied on every build, so a value from setIconScale outlasts a
        // change of text.
        _mIcon->setScaleY(mIcon_scale);
        _mIcon->setScaleX(mIcon_scale);
        addChild(_mIcon);
    }

    _temp->setText(_mTxt_str2);
    const int w2 = int(_temp->textBounds().width + 20);
    _mTxt_textField2 = std::make_shared<ZAV_TextField>(_mTxt_str2, w2, height, true);
    _mTxt_textField2->setFontSize(size);
    _mTxt_textField2->setFontColor(_mColor2);
    _mTxt_textField2->setHAlign("left");
    addChild(_mTxt_textField2);

    setUI_Position();
    // The handler takes its own listener off, so a rebuild after the label has left the stage has
    // to register it again.
    addEventListener(Event::REMOVED_FROM_STAGE,
                     engine::events::listen(this, &ZAV_MutilTextFieldIcon::onREMOVED_FROM_STAGE));
}

void ZAV_MutilTextFieldIcon::setRefreshUI_Position() {
    if (!_mTxt_textField1 || !_mTxt_textField2) return;
    // Without a second text the first one moves right by half its text width plus 10; a text 60
    // wide puts the field at 40.
    if (_mTxt_textField2->text().empty())
        _mTxt_textField1->setX(_mTxt_textField1->textBounds().width / 2 + 10);
    if (_mIcon) {
        // Each part starts 2 after the one before it: a first field 70 wide at x 0 and a picture
        // 30 wide put the picture at 72 and the second field at 104.
        _mIcon->setX(_mTxt_textField1->x() + _mTxt_textField1->width() + 2);
        // The picture's height is set only when one of the texts is empty, measured against the
        // other one: a text 24 high and a picture 18 high give a y of 6. With both texts present,
        // y stays as it was.
        if (_mTxt_textField1->text().empty())
            _mIcon->setY((_mTxt_textField2->textBounds().height - _mIcon->height()) / 2 + 3);
        if (_mTxt_textField2->text().empty())
            _mIcon->setY((_mTxt_textField1->textBounds().height - _mIcon->height()) / 2 + 3);
        _mTxt_textField2->setX(_mIcon->x() + _mIcon->width() + 2);
    } else {
        _mTxt_textField2->setX(_mTxt_textField1->x() + _mTxt_textField1->width() + 2);
    }
}

void ZAV_MutilTextFieldIcon::setUI_Position() { setRefreshUI_Position(); }

void ZAV_MutilTextFieldIcon::text(const std::optional<std::string>& value1, const std::optional<std::string>& value2,
                                  const std::optional<std::string>& icon) {
    _mTxt_str1 = value1.value_or("");
    _mTxt_str2 = value2.value_or("");
    _mImg_icon = icon.value_or("");
    clear();
    initFun();
}

void ZAV_MutilTextFieldIcon::setTxt1(const std::string& value) {
    _mTxt_str1 = value;
    clear();
    initFun();
}

void ZAV_MutilTextFieldIcon::setTxt2(const std::string& value) {
    _mTxt_str2 = value;
    clear();
    initFun();
}

void ZAV_MutilTextFieldIcon::setFontSize(double value) {
    // An equal size returns early and so keeps the colours and shadows set on the shown parts,
    // which a rebuild would lose.
    if (value == _mFontSize) return;
    _mFontSize = value;
    if (_mTxt_textField1) _mTxt_textField1->setFontSize(int(value));
    if (_mTxt_textField2) _mTxt_textField2->setFontSize(int(value));
    changeFontSizeResetTextFormat();
}

void ZAV_MutilTextFieldIcon::changeFontSizeResetTextFormat() {
    clear();
    initFun();
}

void ZAV_MutilTextFieldIcon::setFontColor1(std::uint32_t value) {
    if (_mTxt_textField1) _mTxt_textField1->setFontColor(value);
}

void ZAV_MutilTextFieldIcon::setFontColor2(std::uint32_t value) {
    if (_mTxt_textField2) _mTxt_textField2->setFontColor(value);
}

void ZAV_MutilTextFieldIcon::shadowFilter(std::uint32_t color) {
    if (_mTxt_textField1) _mTxt_textField1->shadowFilter(color);
    if (_mTxt_textField2) _mTxt_textField2->shadowFilter(color);
}

void ZAV_MutilTextFieldIcon::setIconX(int value) {
    // The move is relative, so two calls with 5 add up to 10. A new layout sets x afresh, so this
    // has to come after setIconScale.
    if (_mIcon) _mIcon->setX(_mIcon->x() + value);
}

void ZAV_MutilTextFieldIcon::setIconY(int value) {
    if (_mIcon) _mIcon->setY(_mIcon->y() + value);
}

void ZAV_MutilTextFieldIcon::setIconScale(double value) {
    if (value == mIcon_scale) return;
    mIcon_scale = value;
    if (_mIcon) {
        _mIcon->setScaleX(value);
        _mIcon->setScaleY(value);
    }
    // The picture's width has changed, so the second text must follow: a picture 50 wide scaled to
    // 0.6 pulls it 20 to the left.
    setRefreshUI_Position();
}

double ZAV_MutilTextFieldIcon::textFieldWidth() const {
    // The gaps of 2 between the parts are not counted: widths of 70, 30 and 60 give 160, though
    // the parts span 164.
    double w = 0;
    if (_mTxt_textField1) w += _mTxt_textField1->width();
    if (_mIcon) w += _mIcon->width();
    if (_mTxt_textField2) w += _mTxt_textField2->width();
    return w;
}

double ZAV_MutilTextFieldIcon::text1_Width() {
    return _mTxt_textField1 ? _mTxt_textField1->textBounds().width : 0;
}

double ZAV_MutilTextFieldIcon::text2_Width() {
    return _mTxt_textField2 ? _mTxt_textField2->textBounds().width : 0;
}

void ZAV_MutilTextFieldIcon::clear() {
    if (_mTxt_textField1) _mTxt_textField1->removeFromParent(true);
    if (_mTxt_textField2) _mTxt_textField2->removeFromParent(true);
    if (_mIcon) _mIcon->removeFromParent(true);
    // The null pointers mark the parts as absent for the other methods and make a second clear
    // harmless. The stored texts and the measuring field stay for the next build.
    _mTxt_textField1.reset();
    _mTxt_textField2.reset();
    _mIcon.reset();
}

void ZAV_MutilTextFieldIcon::onREMOVED_FROM_STAGE(Event*) {
    removeEventListener(Event::REMOVED_FROM_STAGE,
                        engine::events::listen(this, &ZAV_MutilTextFieldIcon::onREMOVED_FROM_STAGE));
    clear();
}

std::string ZAV_MutilTextFieldIcon::amountOf(const platform::Value& amount) {
    // Any value that isn't a number counts as missing and gives "0".
    return amount.isNumber() ? platform::NumberToString(amount.toNumber()) : std::string("0");
}

}  // namespace com::pelvan::game::ui::element
