#pragma once
// Organizer: list helpers for the screens.

#include <algorithm>
#include <vector>

namespace halden::Organizer {

// Moves `item` one place up (towards the front) or down by swapping it with its neighbour. An
// item that is not in the list counts as the first one. The first item moved up, or the last
// moved down, has no neighbour: the list stays as it is.
template <class T>
void MoveIndexOfAList(const T& item, std::vector<T>& list, bool isUp) {
    auto it = std::find(list.begin(), list.end(), item);
    const long i = it == list.end() ? 0 : long(it - list.begin());
    const long j = isUp ? i - 1 : i + 1;
    if (j < 0 || j >= long(list.size()) || i >= long(list.size())) return;
    std::swap(list[size_t(i)], list[size_t(j)]);
}

} // namespace halden::Organizer
