/*
 * Builds a key event that does not bubble, passing the key code to the base as event data and also
 * keeping it in a field.
 */
#include "engine/events/KeyboardEvent.h"

namespace engine::events {

KeyboardEvent::KeyboardEvent(std::string_view type, std::uint32_t charCode, std::uint32_t keyCode,
                             std::uint32_t keyLocation, bool ctrlKey, bool altKey, bool shiftKey)
    : Event(type, false, keyCode),
      mCharCode(charCode),
      mKeyCode(keyCode),
      mKeyLocation(keyLocation),
      mAltKey(altKey),
      mCtrlKey(ctrlKey),
      mShiftKey(shiftKey) {}

}  // namespace engine::events
