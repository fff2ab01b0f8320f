#pragma once
// A class of embedded assets: a name and a factory that makes a new instance of the asset on every
// call (a Bitmap as a Ref, a byte buffer, an XML document, ...), as a class value of the runtime is
// instantiated. Asset classes travel in Values as Refs.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace platform {

class AssetClass : public Object {
public:
    AssetClass(std::string name, std::function<Value()> create);
    ~AssetClass() override;

    // The class of a file compiled into the program (cmake/EmbeddedBundle.cmake), by the file's
    // extension: "png", "jpg", "jpeg" and "gif" make a decoded Bitmap, "mp3" a decoded sound, any
    // other a byte buffer of a copy of the bytes. The bytes are not copied here: they must live
    // as long as the class. A file that does not decode throws from newInstance().
    static std::shared_ptr<AssetClass> embedded(std::string name, const std::string& extension,
                                                const unsigned char* bytes, std::size_t size);

    // The class's qualified name, such as "assets::LoadingClip".
    const std::string& name() const noexcept { return name_; }
    // A new instance of the asset.
    Value newInstance() const;

private:
    std::string name_;
    std::function<Value()> create_;
};

}  // namespace platform
