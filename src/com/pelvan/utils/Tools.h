#pragma once
// Shared static helpers of the game: the colour markup of texts and its line breaking, small HTML
// helpers, string and number conversions, dates and durations (on the game calendar), and helpers
// on the untyped data of server replies and configuration tables (copies, merges, random picks,
// sorting, version texts).
//
// Strings are UTF-8; lengths, cuts and paddings are counted in UTF-16 code units (Utf16View), the
// unit the game's texts are laid out in. Display width: a unit from 32 to 126 is 1 wide, every
// other unit 2 wide.
//
// Outside text: player and friend names, mail bodies, ticker and broadcast lines, search results
// and any other text that comes from players must go through escapeText before it is put into a
// text that goes through the colour markup (formatLineX and the HtmlTextFormat builders), an alert
// or an HTML field; otherwise a "<" in it becomes markup. Texts of the language and message tables
// are the game's own and are not escaped.
//
// A "null argument" where these helpers read an array or a record (a null or undefined Value) fails
// with platform::errors::TypeError, as the runtime's null-argument and null-reference errors do.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "com/pelvan/utils/ColorList.h"
#include "platform/Value.h"

namespace platform::display {
class Bitmap;
class BitmapData;
class DisplayObject;
class Sprite;
}  // namespace platform::display
namespace platform::geom { class Rectangle; }
namespace platform::text { class TextField; }
namespace engine::display {
class Image;
class Quad;
}  // namespace engine::display
namespace lattice::display { class Scale9Image; }
namespace engine::textures { class Texture; }

namespace com::pelvan::utils {

class Tools {
public:
    Tools() = delete;

    // True when the build runs on Android (set by the channel start-up).
    static inline bool s_isAndroidB = false;

    // ---- Colour markup and line breaking ------------------------------------------------------

    // Characters refused in player names and removed before measuring: ";", "&", ">", "<", "$",
    // U+0016, U+0003 and "\".
    static const std::vector<std::string> BAN_LIST;
    // The six marker characters "(", ")", "[", "]", "{", "}".
    static const std::vector<std::string> BAN_LIST2;

    // Escapes "&", "<", ">", "\"" and "'" as entities, so the text shows as it stands in an HTML
    // text field and inside the colour markup.
    static std::string escapeText(std::string_view text);
    // escapeText, and the six markers as the entities of their characters: outside text put into a
    // colour-marked text shows whole, brackets included, instead of colouring part of it.
    static std::string escapeMarkedText(std::string_view text);

    // Turns a colour-marked text into HTML, breaking it into lines of `lineMax` display units (half
    // of them in character mode, by words at twice the limit in the English edition). The palette
    // is an array of up to four colours: the base colour and those of "(" ")", "[" "]" (bold) and
    // "{" "}" (bold); a null palette is kDefaultPalette. A pair whose entry is
    // missing, zero or (in a Value palette) no unsigned whole number is plain text. Tags already in the text
    // count 0 and are never split; an entity counts as the character it stands for. `hAlign` is
    // accepted and has no effect.
    static std::string formatLineX(std::string_view value, ColorList colorList = nullptr, int lineMax = 21,
                                   int size = 20, bool b = false, std::string_view hAlign = "left");

    // The text in one font tag of the colour, size, font (empty: the game font) and boldness;
    // with `_lineMax` from 1 to 999 it is first broken by formatLineX with the default palette.
    static std::string formatHtmlText(std::string_view _str, std::uint32_t _color = 0x333333, bool _b = false,
                                      int _sizes = 14, std::string_view _font = {}, int _lineMax = 12);

    // Display width of the text; with a list, every occurrence of each entry is removed first.
    static int getCharLength(std::string_view _srcStr);
    static int getCharLength(std::string_view _srcStr, const std::vector<std::string>& _banList);

    // Inserts `_insertStr` before a character that would take the line beyond `_lineMax` display
    // units (at least 2); "\n" restarts the count; characters of `_exception` weigh nothing.
    static std::string formatLine(std::string_view _srcStr, std::string_view _insertStr = "\n", int _lineMax = 18,
                                  const std::vector<std::string>& _exception = {});

    // A centred line of `_code` repeated `_length` times in a small grey paragraph.
    static std::string getLine(int _length = 40, std::string_view _code = "=", std::string_view _align = {},
                               int _size = 5);
    // Each item (as text) in a paragraph of the alignment.
    static std::string formatHtmlTextBr(const platform::Value& _arr, std::string_view _align = "left");
    // Each item (as text) followed by one space.
    static std::string formatHtmlTextBr2(const platform::Value& _arr);
    // Removes the first "\n", then the first "<br>", then the first "</br>".
    static std::string clearLine(std::string_view _srcStr);
    // True when the text holds "<" and ">" and its first "<" comes first.
    static bool isHtml(std::string_view _str);
    // True when the text holds any entry of the list (BAN_LIST by default) as a substring.
    static bool hasText(std::string_view _str, const std::vector<std::string>& _checkList = BAN_LIST);

    // ---- Strings and numbers ------------------------------------------------------------------

    // The number rounded at the fifth decimal, then truncated toward zero (wrapping like the
    // runtime's int); NaN gives 0. 2.9999999 gives 3, 1.999994 gives 1.
    static std::int32_t toInt(double _num);
    // Keeps `_effectiveNum` leading characters of the number's decimal text, rounding half up on the
    // first dropped digit, and turns the rest into zeros (12567, 2 gives 13000).
    static std::int32_t toEffectiveInt(std::int32_t _num, std::int32_t _effectiveNum);
    // Large amounts shortened with the unit word of text 20483 ("10000_w" when that text is empty):
    // from ten units on, the whole number of units followed by the word.
    static std::string formateNum(double _num);
    // The number with leading zeros to `_l` digits (its last `_l` digits when longer).
    static std::string formateIntToStrBy0(std::int32_t _num, std::int32_t _l);
    // Pads with spaces to `_lineMax` display units, in front or behind.
    static std::string fillSpace(std::string_view _srcStr, int _lineMax = 10, bool _isFront = true);
    // Pads with `_fillcode` (repeated whole) to `_fillLength` UTF-16 units, in front or behind.
    static std::string fillStr(std::string_view _srcStr, int _fillLength, std::string_view _fillcode = " ",
                               bool _isFront = true);
    // Inserts `_insertStr` after each of the first `_loopMax` full groups of `_spaceNum` units (any
    // number of groups when `_loopMax` is below 1).
    static std::string insertStr(std::string_view _srcStr, std::string_view _insertStr = "\n", int _spaceNum = 4,
                                 int _loopMax = 1);
    // Replaces every occurrence of `_findStr` by `_placeStr`, both taken literally (language texts
    // fill their placeholders with it, so a value holding "$&" stays as it is). An empty find text
    // matches before every character and at the end.
    static std::string replaceString(std::string_view _srcStr, std::string_view _findStr, std::string_view _placeStr);
    // Every literal occurrence replaced (split and join); an empty `from` puts `to` between the
    // characters.
    static std::string replaceAllBySplit(std::string_view _strSource, std::string_view _strReplaceFrom,
                                         std::string_view _strRepalceTo);
    // Removes every "[", "]", "(", ")", "{" and "}".
    static std::string clearString(std::string_view _srcStr);
    // Removes every tag: "<" up to the next ">" (a "<" with no ">" after it stays).
    static std::string clearHtmlTag(std::string_view value);
    // True for null, undefined and the empty text.
    static bool strIsNull(const platform::Value& _str);
    // True when the text is one or more ASCII digits and nothing else; null gives false.
    static bool strIsNumber(const platform::Value& _str);
    // True when the first UTF-16 unit is below 256 (the empty text too).
    static bool strIsHalf(std::string_view _str);

    // Writes the value (as text) to the debug output when MainConfig::s_isDebug is true; otherwise
    // does nothing.
    static void toTrace(const platform::Value& obj);
    // An indented text dump of a value, `_step` being the depth. `_isTranslate` has no effect.
    static std::string toString(const platform::Value& obj, int _step = 0, bool _isTranslate = false);
    // "?v=", the current time in milliseconds, "_" and a random number below 1000000: a query
    // suffix that differs on every call.
    static std::string getVerson();
    // The operating system tests.
    static bool s_isIOS();
    static bool s_isAndroid();

    // ---- Native text fields and bitmaps ---------------------------------------------------------

    // Sets a native text field's text. On the field's first call (it still takes pointer input) an
    // iOS device moves it down by a quarter of its default format's size, to a whole pixel; every
    // call leaves it not taking pointer input, which marks it as placed. The value as text: HTML
    // (isHtml) becomes the HTML text; other text the plain text, coloured `_color` unless that is
    // 0xFFFFFFFF. A null field fails with TypeError.
    static void setText(platform::text::TextField* _tf, const platform::Value& _str, std::uint32_t _color = 0xFFFFFFFF);
    // An HTML text drawn into a bitmap: a field sized from the left to its text (3 pixels of
    // leading when it has more than one line) drawn by getBitmap with a margin of 1. With
    // `_widthLine` of 1 or more, a wider bitmap is scaled horizontally to that width.
    static std::shared_ptr<platform::display::Bitmap> textBitmap(const std::string& _msg, int _widthLine = 0);
    // A native text field drawn with a margin of `_vhInt` pixels on every side: bitmap data of
    // int(width + 2 x margin) x int(height + 2 x margin), transparent, the field's box at
    // (margin, margin).
    static std::shared_ptr<platform::display::Bitmap> getBitmap(platform::text::TextField& _mc, int _vhInt = 1);

    // ---- Display objects and bitmaps (Tools.display.cpp) ------------------------------------------
    //
    // Native display objects (art symbols, native text) are drawn into platform bitmaps with the
    // native renderer and uploaded as textures. Bitmaps are made transparent and filled with white
    // at alpha 0; a size that is not a whole number of pixels from 1 to 16384 on each side raises
    // platform::errors::ArgumentError "Invalid BitmapData.".

    // A quad of 1 x 1 in the colour, then sized to _w x _h and placed at (_x, _y).
    static std::shared_ptr<engine::display::Quad> newQuad(int _w, int _h, int _x = 0, int _y = 0,
                                                          std::uint32_t _color = 0);
    // An image of a texture (mip maps, "bgra", scale 1) of getBitmapData with margin 1; `_vhInt`
    // has no effect.
    static std::shared_ptr<engine::display::Image> getImage(platform::display::DisplayObject& _mc,
                                                            std::uint32_t _vhInt = 1);
    // formatBitmapData of the rectangle when one is given, else of the object's own bounds.
    static std::shared_ptr<platform::display::BitmapData> getBitmapData(platform::display::DisplayObject& _mc,
                                                                        std::uint32_t _vhInt = 1,
                                                                        const platform::geom::Rectangle* _recs = nullptr);
    // The object drawn with the rectangle's top-left corner at pixel (0, 0), into a bitmap whose
    // sides are int(side + _vhInt) with the lowest bit set, plus 1 (always even: 100 and 100.5
    // give 102, 101 gives 104).
    static std::shared_ptr<platform::display::BitmapData> formatBitmapData(platform::display::DisplayObject& _mc,
                                                                           const platform::geom::Rectangle& _rec,
                                                                           std::uint32_t _vhInt = 1);
    // formatBitmapData of the object's own bounds, with those bounds.
    struct BitmapDataAndRec {
        std::shared_ptr<platform::display::BitmapData> bitmapData;
        double x = 0, y = 0, width = 0, height = 0;
    };
    static BitmapDataAndRec getBitmapDataAndRec(platform::display::DisplayObject& _mc, std::uint32_t _vhInt = 1);
    // A bitmap of the record's "width" x "height" with the object scaled by its "scale" and then
    // moved by its "x" and "y" (members read as numbers). `_vhInt` has no effect.
    static std::shared_ptr<platform::display::BitmapData> formatBitmapDataScale(platform::display::DisplayObject& _mc,
                                                                                const platform::Value& _rec,
                                                                                std::uint32_t _vhInt = 1);
    // A bitmap of the record's "w" x "h" with the object drawn untransformed.
    static std::shared_ptr<platform::display::BitmapData> getBitmapDataNoRec(platform::display::DisplayObject& _mc,
                                                                             const platform::Value& _wh);
    // The object drawn with a margin of `_vhInt` on every side of its own bounds, as a bitmap.
    static std::shared_ptr<platform::display::Bitmap> getBitmap(platform::display::DisplayObject& _mc, int _vhInt = 1);
    // A new _w x _w bitmap (the source's width when _w is negative) holding the centred circle of
    // diameter _w cut from the source, taken as square; the rest transparent. The source stays.
    static std::shared_ptr<platform::display::BitmapData> formatBitmapCircle(
        const platform::display::BitmapData& _bitmapData, int _w = -1);
    // Every pixel's red and blue take its green value; alpha stays.
    static void setBitmapDataToGray(platform::display::BitmapData& _bit);
    // 0xFF000000 + G x 0x10101 with the alpha bits or-ed into the blue channel: an opaque grey of
    // the green channel for a colour without alpha.
    static std::uint32_t setRGBtoGray(std::uint32_t _rgb);
    // The grey L x 0x10101 (no alpha bits) of L = (38 R + 75 G + 15 B) / 128, truncated.
    static std::uint32_t setRGBtoGray2(std::uint32_t _rgb);
    // A native sprite drawing a rectangle at (_line, _pos) of _w x _h in the colour and alpha.
    static std::shared_ptr<platform::display::Sprite> drawRect(double _line, double _pos, double _w, double _h,
                                                               std::uint32_t _color, double _alpha);
    // Moves the target so that its bounds (in the source's space) sit at fractions f0, f1 of the
    // room the source leaves plus offsets f2, f3: the list [f0, f1, f2, f3], [0.5, 0.5, 0, 0] when
    // null. The room is the native stage's size when the source is the host's stage root. Null
    // objects raise TypeError.
    static void align(platform::display::DisplayObject* _target, platform::display::DisplayObject* _src,
                      const std::vector<double>* _typeList = nullptr);
    // Offsets -128 on every channel (multipliers 1); null does nothing.
    static void colorChangeToLight(platform::display::DisplayObject* _mc);
    // Plays or stops every native movie clip in the tree, children from the last to the first;
    // anything that is no container is left alone.
    static void stopAllMc(platform::display::DisplayObject* _con, bool _isPlay = false);
    // A nine-slice image of the named picture (s_pictureByName) cut by the rectangle.
    static std::shared_ptr<lattice::display::Scale9Image> getScale9Image(const std::string& constUIName,
                                                                         const platform::geom::Rectangle& rect);
    // The game's picture of the name (GlobalFunction::getTexture); the start-up fills it
    // (MainQZAV::installSubsystems), empty: no picture.
    static inline std::function<std::shared_ptr<engine::textures::Texture>(const std::string& name)> s_pictureByName;
    // The game's texts by id, lent by the game's language table wherever it is linked in (its own
    // file sets this before the program starts): with no fallback, the text a caption shows (the id
    // itself when the table has none); with one, the text or the fallback when it has none or it is
    // empty. Unset, a caption is the id and a text the fallback.
    using LanguageText = std::string (*)(int id, const std::string* fallback);
    static inline LanguageText s_languageText = nullptr;

    // ---- Dates and durations (game calendar) --------------------------------------------------

    // The date's fields on the game calendar (GameCalendar) written by the format's tokens: YYYY,
    // YY, MMMM, MMM, MM, M, DD, D, A, HH, L, NN, SS, EEEE, EEE, EE, E (MM, DD, HH, NN and SS with
    // two digits); one scan, longest token first, replaced text never read again. `_mHours` above
    // -1 replaces the hour. A format ending with "H" gets text 20488 appended. `_GMT` is accepted
    // and has no effect: every device shows the same game-calendar fields. A null or non-date `_o_`
    // fails with TypeError.
    static std::string dateFormat(const platform::Value& _o_, int _GMT = 8,
                                  std::string_view format = "YYYY-MM-DD HH:NN:SS", double _mHours = -1);
    // dateFormat of the instant.
    static std::string dateFormatByMS(double _ms, std::string_view _format = "YYYY-MM-DD HH:NN:SS");
    // A date of the instant; its fields are read on the game calendar.
    static platform::Value getServerNowTimeDate(double _ms);
    // True when both times are above 0 and fall on the same game day.
    static bool checkIsSameDay(double _aMS, double _bMS);
    // True when both times are above 0 and fall on adjacent game days, in either order.
    static bool checkIsPrevDay(double _aMS, double _bMS);

    // Seconds as hh:mm:ss (hours not limited to 24; "m:ss" below an hour without `showHours`;
    // hh:mm:00 without `_showS`). Negative counts as 0.
    static std::string timeFormat(std::int32_t t, bool showHours = true, bool _showS = true);
    // Seconds as days, hours, minutes (and "[seconds]" with `needS`) with the unit words 20478 to
    // 20481; leading zero units left out; zero with `needS` is text 20482.
    static std::string timeFormatAll(std::int32_t t, bool needS = true);
    // The whole days with the day word, or null below one day.
    static platform::Value timeDay(std::int32_t t);
    // Days and hours (or hours alone with `_hB`) and minutes, with the words 20478, 20479, 20487.
    static std::string timeFormatToDate(std::int32_t t, bool _hB = false);
    // The largest whole unit alone: hours, minutes or seconds with its word.
    static std::string timeToFormatShort(std::int32_t time);

    // ---- Records, arrays, random picks and versions -------------------------------------------

    // The merge rate coverObj remembers from its last call that gave one.
    static inline double rateY = 0;
    static constexpr double kNoRate = -2147483648.0;
    // Merges adjustments into defaults: numbers and Booleans become s + a x rate (or a when
    // `_isCover`), other values merge recursively into records; keys only in `_aimObj` are not
    // taken. A falsy `_aimObj` or a zero rate returns `_srcObj` itself. Without a rate the
    // remembered one is used; a given rate is remembered.
    static platform::Value coverObj(const platform::Value& _srcObj, const platform::Value& _aimObj,
                                    bool _isCover = false, double _rate = kNoRate);
    // A deep copy through the binary object format (what the format cannot carry, such as native
    // objects, fails with platform::net::EncodeError).
    static platform::Value clone(const platform::Value& _obj);
    // A deep copy of the tutorial's data in which every text "GlobalLanguageStr.getLanguageStr|id"
    // becomes the text of that id and "GlobalFunction.newDate|ms" the date of that instant (now
    // without "|ms"). Only these two names are known; any other text stays text.
    static platform::Value formateGuideObj(const platform::Value& obj);
    // Number of keys of a record (0 for null).
    static std::int32_t getElementNum(const platform::Value& _obj);
    // True for null, undefined and a record without keys.
    static bool isNoChildrenInObj(const platform::Value& _obj);
    // [key, value] of the last key visited; an empty array for a record without keys; null for null.
    static platform::Value getObjectKeyValue(const platform::Value& _data);
    // The keys, in enumeration order.
    static platform::Value getObjectAllProperty(const platform::Value& _obj);
    // The keys and values of every record of the array merged into one new record.
    static platform::Value changeArrayToObject(const platform::Value& _arr);
    // Compares the class name of the target's qualified class name (after "::") with `_type`; a
    // class without a package gives false.
    static bool checkObjTypeIsTrue(const platform::Value& _target, std::string_view _type);
    // The same with the target's base class.
    static bool checkObjSuperTypeIsTrue(const platform::Value& _target, std::string_view _type);
    // The qualified class name of a value: "package::Class" for our classes and typed records,
    // the runtime's names ("int", "Number", "String", "Array", "Object", ...) otherwise.
    static std::string qualifiedClassName(const platform::Value& value);
    static std::string qualifiedSuperclassName(const platform::Value& value);
    // The name of the typed-list type whose elements are of the class of `sample`
    // ("Vector.<package::Class>"), or null when the value reports no class.
    static platform::Value getVector(const platform::Value& sample);
    // Number of truthy elements; number of elements neither null nor undefined (0 for null).
    static std::int32_t getArrayNum(const platform::Value& _arr);
    static std::int32_t getArrayLength(const platform::Value& _arr);
    // A new list sorted by insertion: each element goes before the first one it compares below;
    // equal elements keep their order. Defined for any comparator.
    using CompareFunction = std::function<double(const platform::Value&, const platform::Value&)>;
    static platform::Value sortVector(const platform::Value& _vector, const CompareFunction& _sortFun);
    template <class T, class Compare>
    static std::vector<T> sortVector(const std::vector<T>& _vector, Compare _sortFun) {
        std::vector<T> out;
        sortVectorInto(_vector, _sortFun, out);
        return out;
    }
    // The same order written into `_out` (emptied first, its storage kept; not `_vector` itself).
    template <class T, class Compare>
    static void sortVectorInto(const std::vector<T>& _vector, Compare _sortFun, std::vector<T>& _out) {
        _out.clear();
        _out.reserve(_vector.size());
        for (const T& e : _vector) insertSorted(_out, e, _sortFun);
    }
    // One step of sortVectorInto: `_e` goes in before the first element of `_sorted` it comes before
    // (after those it ties with), so elements inserted one after the other end as sortVectorInto
    // orders them.
    template <class T, class Compare>
    static void insertSorted(std::vector<T>& _sorted, const T& _e, Compare& _sortFun) {
        auto pos = _sorted.begin();
        while (pos != _sorted.end() && !(_sortFun(_e, *pos) < 0)) ++pos;
        _sorted.insert(pos, _e);
    }
    // lo + (hi - lo + 1) x r truncated, for either order of the bounds.
    static std::int32_t getRandom(std::int32_t _min, std::int32_t _max);
    // A random element (undefined for an empty array).
    static platform::Value getArrayRandom(const platform::Value& _arr);
    // The value of the first [threshold, value] pair whose threshold is not below one random
    // number; null when there is none.
    static platform::Value getListRandom(const platform::Value& _list);
    // A random key of the record, or null.
    static platform::Value randomElement(const platform::Value& _obj);
    // Shuffles the array in place (Fisher-Yates on the runtime's random number) and returns it.
    static platform::Value randomArray(const platform::Value& _sArr);
    // Compares two dotted version texts part by part as integers (a part that is no number counts
    // as 0): 1 when _va is greater, -1 when smaller, 0 when equal. The shorter text is padded with
    // zero parts, so "1.2" equals "1.2.0".
    static int compareVersion(const std::string& _va, const std::string& _vb);

    static void resetForTests();
};

}  // namespace com::pelvan::utils
