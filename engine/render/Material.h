#pragma once
// Material: how a mesh renderer paints its surface — for now, its main texture.
//
// A material is shared (std::shared_ptr): several renderers may draw with the same one, and a
// change to it (a new main texture, pixels written into that texture) shows on all of them.
// Instance() makes a material of one's own: a new material whose main texture is a copy, so that
// painting it never touches the shared picture. Main thread only.

#include <memory>
#include <string>

namespace engine {

class Texture2D;

class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Texture2D> texture, std::string materialName = {})
        : mainTexture(std::move(texture)), name(std::move(materialName)) {}

    // nullptr: the surface is drawn in its renderer's colour alone.
    std::shared_ptr<Texture2D> mainTexture;
    std::string name;

    // A new material with the same values and its own copy of the main texture (when it has one).
    // Its name gets " (Instance)" appended, so that dumps tell the two apart.
    std::shared_ptr<Material> Instance() const;
};

} // namespace engine
