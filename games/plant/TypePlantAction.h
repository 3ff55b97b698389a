#pragma once
// TypePlantAction: a need of the plant, and the tool that answers it. The value names are also
// looked for in the names of the plant's pictures ("plant_Compost" shows the compost need).

#include <array>
#include <string_view>

namespace halden {

enum class TypePlantAction { WaterPlant = 0, Window = 1, Music = 2, Compost = 3, Pestiside = 4 };

inline constexpr int kPlantActionCount = 5;

inline constexpr std::string_view PlantActionName(TypePlantAction type) {
    constexpr std::array<std::string_view, kPlantActionCount> names = {"WaterPlant", "Window", "Music", "Compost", "Pestiside"};
    const int i = int(type);
    return i >= 0 && i < kPlantActionCount ? names[size_t(i)] : std::string_view{};
}

} // namespace halden
