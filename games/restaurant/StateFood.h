#pragma once
// How far a food item is cooked. Drinks are handed out as Good; empanadas start Raw.

namespace halden {

enum class StateFood { Raw = 0, Good = 1, Overcooked = 2 };

} // namespace halden
