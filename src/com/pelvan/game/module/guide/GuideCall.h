#pragma once
// Wraps a reply made on the device during the forced tutorial. Static only.

#include "platform/Value.h"

namespace com::pelvan::game::module::guide {

class GuideCall {
public:
    GuideCall() = delete;
    // A new object with the `params` and the `method` of the reply.
    static platform::Value getReturnData(const platform::Value& _rpcData) {
        return platform::Value::newObject({{"params", _rpcData["params"]}, {"method", _rpcData["method"]}});
    }
};

}  // namespace com::pelvan::game::module::guide
