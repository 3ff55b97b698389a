#pragma once
// The items of the restaurant's menu: two kinds of empanada and two drinks.

namespace halden {

enum class TypeFood { EmpanadaCarne = 0, EmpanadaPollo = 1, Cola = 2, Lima = 3 };

} // namespace halden
