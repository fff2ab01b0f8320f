#pragma once
// A one-line label of a caption, a small picture and a value side by side (a price or a reward
// line: caption, coin, amount). Each part is optional and laid out around; no part takes touches. The label is rebuilt
// from its stored texts, picture name, colours, size and picture scale whenever the texts or the
// size change; colours, shadows and picture moves set on the shown parts last until then. Leaving
// the stage clears the parts; the label is empty until its next rebuild.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::display { class Image; }
namespace engine::events { class Event; }

namespace com::pelvan::game::ui::element {

class ZAV_TextField;

class ZAV_MutilTextFieldIcon : public engine::display::Sprite {
public:
    ZAV_MutilTextFieldIcon(const std::string& _str1, const std::string& _str2, const std::string& _icon,
                           std::uint32_t _color1 = 0xFFFFFF, std::uint32_t _color2 = 0xFFFFFF,
                           double _fontsize = 20);
    ~ZAV_MutilTextFieldIcon() override;

    // Replaces both texts (none: "") and the picture (none: no picture), then rebuilds.
    void text(const std::optional<std::string>& value1 = std::nullopt,
              const std::optional<std::string>& value2 = std::nullopt,
              const std::optional<std::string>& icon = std::nullopt);
    void setTxt1(const std::string& value);
    void setTxt2(const std::string& value);
    // A player's amount (marks, coins) as a value text: a record that holds none of it (a sign-in
    // without the member) has 0.
    static std::string amountOf(const platform::Value& amount);
    double fontSize() const noexcept { return _mFontSize; }
    // A different size is set on both texts and rebuilds.
    void setFontSize(double value);
    // The colour of the shown first or second text only.
    void setFontColor1(std::uint32_t value);
    void setFontColor2(std::uint32_t value);
    void shadowFilter(std::uint32_t color = 0x171717);
    // Move the shown picture by that much from where it is.
    void setIconX(int value);
    void setIconY(int value);
    double iconScale() const noexcept { return mIcon_scale; }
    // A different scale is set on the shown picture and the label laid out again.
    void setIconScale(double value);
    // First text field's width + the picture's width + the second text field's width.
    double textFieldWidth() const;
    // The text bounds' width of the shown first or second text.
    double text1_Width();
    double text2_Width();
    void setUI_Position();
    // Disposes and removes the two text fields and the picture.
    void clear();

    const std::shared_ptr<ZAV_TextField>& textField1() const noexcept { return _mTxt_textField1; }
    const std::shared_ptr<ZAV_TextField>& textField2() const noexcept { return _mTxt_textField2; }
    const std::shared_ptr<engine::display::Image>& iconImage() const noexcept { return _mIcon; }

protected:
    virtual void initFun();
    virtual void setRefreshUI_Position();
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* event);

private:
    void changeFontSizeResetTextFormat();

    std::string _mTxt_str1;
    std::string _mTxt_str2;
    std::string _mImg_icon;
    std::shared_ptr<ZAV_TextField> _mTxt_textField1;
    std::shared_ptr<ZAV_TextField> _mTxt_textField2;
    std::shared_ptr<engine::display::Image> _mIcon;
    std::uint32_t _mColor1;
    std::uint32_t _mColor2;
    double _mFontSize;
    std::shared_ptr<ZAV_TextField> _temp;
    int _moveX = 0;
    int _moveY = 0;
    double mIcon_scale = 1;
};

}  // namespace com::pelvan::game::ui::element
