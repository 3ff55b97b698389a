/*
 * Copies a material for separate painting, duplicating the texture because a copied pointer would
 * share its pixels.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Material> Material::Instance() const {
    auto copy = std::make_shared<Material>(*this);
    if (mainTexture) copy->mainTexture = mainTexture->Copy();
    copy->name = name + " (Instance)";
    return copy;
}

} // namespace engine
