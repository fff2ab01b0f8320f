#pragma once
// A class of embedded assets: a name and a factory that makes a new instance of the asset on every
// call (a Bitmap as a Ref, a byte buffer, an XML document, ...), as a class value of the runtime is
// instantiated. Asset classes travel in Values as Refs.

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace platform {

class AssetClass : public Object {
public:
    AssetClass(std::string name, std::function<Value()> create);
    ~AssetClass() override;

    // The class's qualified name, such as "assets::LoadingClip".
    const std::string& name() const noexcept { return name_; }
    // A new instance of the asset.
    Value newInstance() const;

private:
    std::string name_;
    std::function<Value()> create_;
};

}  // namespace platform
