#pragma once
// ComponentCast<T>(component): the same result as dynamic_cast<T*>(component), for the look-ups
// that run for every component every frame (GetComponent, the draw pass, layout). A dynamic_cast
// walks the class tree and compares type names for every base that is not the one asked for; the
// answer depends only on the component's dynamic type (no class of ours inherits virtually), so
// it is worked out once per dynamic type and T and remembered as the distance from the component
// to its T (or as "none").

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class From>
T* ComponentCast(From* from) {
    static_assert(std::is_polymorphic_v<From>);
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>> && std::is_const_v<T> >= std::is_const_v<From>) {
        return from;  // an upcast needs no look-up
    } else {
        if (!from) return nullptr;
        constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
        const std::type_info* type = &typeid(*from);
        // The type asked last: walks over many components of one type ask the same again and
        // again. Both are plain values, so reading them costs no thread-local set-up.
        thread_local const std::type_info* lastType = nullptr;
        thread_local std::ptrdiff_t lastOffset = kNone;
        if (type != lastType) {
            // Per thread, so that no lock is needed; the map only grows by the types a program has.
            thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
            auto it = offsets.find(type);
            if (it == offsets.end()) {
                T* cast = dynamic_cast<T*>(from);  // also what keeps const-ness checked
                const std::ptrdiff_t offset =
                    cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from) : kNone;
                it = offsets.emplace(type, offset).first;
            }
            lastType = type;
            lastOffset = it->second;
        }
        if (lastOffset == kNone) return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(from)) + lastOffset);
    }
}

} // namespace engine
