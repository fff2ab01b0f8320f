/*
 * Runs a callback with fewer arguments than it declares, filling the rest with nulls.
 */
#include "engine/utils/Callback.h"

namespace engine::utils {

void Callback::callPadded(const platform::Value* args, std::size_t count) const {
    // Few parameters: the padded list lives on the stack.
    constexpr std::size_t kLocal = 8;
    if (mLength <= kLocal) {
        platform::Value local[kLocal];
        for (std::size_t i = 0; i < count; ++i) local[i] = args[i];
        // With 1 argument and a length of 3, slots 1 and 2 become null.
        for (std::size_t i = count; i < mLength; ++i) local[i] = platform::Value::null();
        mBody(local);
        return;
    }
    std::vector<platform::Value> padded(args, args + count);
    // call() comes here only when count is below mLength, so this always grows the list.
    padded.resize(mLength, platform::Value::null());
    mBody(padded.data());
}

}  // namespace engine::utils
