#pragma once
// KeyMemoryData: a data asset that names one key, so that several components and games share a
// key name without typing it. Scene builders create the assets and hand the same one to every
// component that uses the key.

#include <memory>
#include <string>

namespace halden {

class KeyMemoryData {
public:
    explicit KeyMemoryData(std::string name = {}) : nameKey(std::move(name)) {}
    std::string nameKey;
    const std::string& NameKey() const { return nameKey; }
};

using KeyMemoryDataAsset = std::shared_ptr<const KeyMemoryData>;

// The key of a component: its own key-name field when not empty, else the asset's name.
inline std::string ResolveKey(const std::string& ownName, const KeyMemoryDataAsset& asset) {
    if (!ownName.empty()) return ownName;
    return asset ? asset->NameKey() : std::string();
}

} // namespace halden
