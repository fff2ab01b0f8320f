#include "platform/AssetClass.h"

namespace platform {

AssetClass::AssetClass(std::string name, std::function<Value()> create)
    : name_(std::move(name)), create_(std::move(create)) {}

AssetClass::~AssetClass() = default;

Value AssetClass::newInstance() const { return create_ ? create_() : Value(nullptr); }

}  // namespace platform
