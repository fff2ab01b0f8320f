#include "engine/utils/Callback.h"

namespace engine::utils {

void Callback::call(const platform::Value* args, std::size_t count) const {
    if (!mBody) return;
    if (count >= mLength) {
        mBody(args);
        return;
    }
    std::vector<platform::Value> padded(args, args + count);
    padded.resize(mLength, platform::Value::null());
    mBody(padded.data());
}

}  // namespace engine::utils
