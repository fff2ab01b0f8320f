#pragma once
// What is called when an asynchronous upload of compressed texture data has finished: nothing, a
// callback without parameters, or one that receives the texture.

#include <functional>
#include <memory>
#include <variant>

namespace engine::textures {

class ConcreteTexture;

using TextureReadyCallback = std::variant<std::monostate, std::function<void()>,
                                          std::function<void(const std::shared_ptr<ConcreteTexture>&)>>;

}  // namespace engine::textures
