#pragma once
// The mail pop-up ("center_send_mail") in three modes: writing a mail to a player, reading a
// received mail (with delete and reply), and writing a paid broadcast for the news ticker. The
// opener writes the mode and its configuration into the two statics before it asks the router for
// the pop-up; each opening makes a new pop-up from them, and they keep their values afterwards.
//
//   type_mail_send   {name, uid}               heading "To" + name, empty input, send
//   type_mail_get    {name, uid, content, num} heading "From" + name, the text read-only, delete, reply
//   type_radio_send  {name: ""}                heading with the broadcast's cost, empty input, send
//
// The text is typed into a native input laid over the GPU picture in device pixels; it is taken
// off the native stage whenever the pop-up goes (its teardown, whichever way it was closed, and
// the coin shortage of a broadcast, which closes it).

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace native::text { class NativeText; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelMail : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelMail";
    static constexpr const char* TYPE_MAIL_SEND = "type_mail_send";
    static constexpr const char* TYPE_MAIL_GET = "type_mail_get";
    static constexpr const char* TYPE_RADIO_SEND = "type_radio_send";
    static constexpr const char* BTN_NAME_SEND = "Btn_name_send";
    static constexpr const char* BTN_NAME_DEL = "Btn_name_del";
    static constexpr const char* BTN_NAME_RE = "Btn_name_re";
    static constexpr const char* UPDATE_SOCIAL_MAIL = "update_social_mail";
    static constexpr double FRAME_W = 505;
    static constexpr double FRAME_H = 306;
    static constexpr double BOX_W = 430;
    static constexpr double BOX_H = 140;

    static inline std::string mType;
    static inline platform::Value mCfg = platform::Value::null();

    static void resetForTests();

    PanelMail();
    ~PanelMail() override;

    std::shared_ptr<native::text::NativeText> nt;
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<lattice::display::Scale9Image> mImg9_txt;
    std::shared_ptr<engine::text::TextField> mTxt_head;
    // A: delete (read mode only); B: reply, or send in the two writing modes.
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_a;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_b;
    // The mode and configuration this pop-up was built with.
    std::string mShownType;
    platform::Value mShownCfg = platform::Value::null();

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    virtual void onTRIGGERED_btn(engine::events::Event* _event);
    virtual void reSendMsg(const platform::Value& _re);
    virtual void reDelMsg(const platform::Value& _re);
    virtual void reSendRadio(const platform::Value& _re);

    // The broadcast's cost in coins: element 2 of "radio" of the simple configuration.
    static std::int32_t radioCost();
    // The heading of a mode: its text followed by the configured name.
    static std::string heading(const std::string& type, const platform::Value& cfg);
    // The name as the heading shows it: a name of more than HEADING_NAME_CHARS characters (a
    // system sender's can be of any length) is cut there and ends in an ellipsis, so the heading
    // keeps a size that reads instead of shrinking to fit its width.
    static std::string headingName(const std::string& name);
    static constexpr std::size_t HEADING_NAME_CHARS = 24;
    // The rules a broadcast passes before it is sent, in their order: a single wide character
    // gets a space appended (so the white-space rule refuses it), then forbidden words (90122),
    // white space (90123) and at most 48 display units (20381). Answers the refusing text id, or 0;
    // `msg` is the text to send.
    static std::int32_t radioRefusal(std::string& msg);
    // The ticker's line of a sent broadcast; the player's name and text show as they stand.
    static std::string bugleLine(const platform::Value& vipLv, const std::string& uname, const std::string& msg);

    // Sends what the send button of a writing mode sends for `typed` (the checks included).
    void sendTyped(const std::string& typed);

private:
    void dropInput();
    void placeInput();
};

}  // namespace com::pelvan::game::ui::panel
