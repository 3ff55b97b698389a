/*
 * Keeps one process-wide tree of events, nested by year, month and day, behind static functions
 * that share a single State. Reads go through FindDay(), which stops at the first missing level,
 * while writes go through Day(), which builds whatever is missing. Walk() visits the whole tree,
 * and Count() is built on it. The list of fired alarms sits beside the tree; Reset() and Discard()
 * empty both, whereas Clear() leaves the fired alarms alone.
 */
#include "calendar/EventStore.h"

#include <algorithm>
#include <optional>

namespace halden {

namespace {

// A map that keeps its keys in the order they were first added.
template <class V>
struct Ordered {
    std::vector<std::pair<int, V>> items;
    V* Find(int key) {
        for (auto& [k, v] : items)
            if (k == key) return &v;
        return nullptr;
    }
    // The reference points into the vector, so it holds only until another key is added at this
    // level.
    V& At(int key) {
        if (V* v = Find(key)) return *v;
        items.emplace_back(key, V{});
        return items.back().second;
    }
};

using Days = Ordered<EventStore::DayList>;
using Months = Ordered<Days>;
using Years = Ordered<Months>;

struct State {
    std::optional<Years> store;
    std::vector<EventRef> notified;
};

State& S() {
    static State s;
    return s;
}

EventStore::DayList* FindDay(int year, int month, int day) {
    auto& store = S().store;
    if (!store) return nullptr;
    Months* months = store->Find(year);
    if (!months) return nullptr;
    Days* days = months->Find(month);
    if (!days) return nullptr;
    return days->Find(day);
}

} // namespace

bool EventStore::Exists() { return S().store.has_value(); }

void EventStore::Reset() {
    S().store.emplace();
    S().notified.clear();
}

void EventStore::Discard() {
    S().store.reset();
    S().notified.clear();
}

bool EventStore::checkEventExist(int year, int month, int day) {
    DayList* list = FindDay(year, month, day);
    // A day keeps its entry after its last event is removed, so a list that exists can still be
    // empty.
    return list && !list->empty();
}

EventStore::DayList EventStore::getEventList(int year, int month, int day) {
    DayList* list = FindDay(year, month, day);
    return list ? *list : DayList{};
}

EventRef EventStore::FirstEvent(int year, int month, int day) {
    DayList* list = FindDay(year, month, day);
    return list && !list->empty() ? list->front() : nullptr;
}

EventStore::DayList& EventStore::Day(int year, int month, int day) {
    auto& store = S().store;
    if (!store) store.emplace();
    return store->At(year).At(month).At(day);
}

void EventStore::Add(int year, int month, int day, EventRef ev) {
    DayList& list = Day(year, month, day);
    if (list.empty()) list.push_back(std::move(ev));
    else list.front() = std::move(ev);
}

// Goes through Day(), so a call for an unknown date leaves empty levels behind and creates the
// store if there was none.
bool EventStore::Remove(int year, int month, int day, const EventRef& ev) {
    DayList& list = Day(year, month, day);
    auto it = std::find(list.begin(), list.end(), ev);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void EventStore::RemoveAllOfDay(int year, int month, int day) { Day(year, month, day).clear(); }

void EventStore::Clear() {
    if (S().store) S().store->items.clear();
}

// The loops hold iterators into the vectors, so a visitor must not add or remove events.
void EventStore::Walk(const std::function<void(int, int, int, const EventRef&)>& visit) {
    auto& store = S().store;
    if (!store) return;
    for (auto& [y, months] : store->items)
        for (auto& [m, days] : months.items)
            for (auto& [d, list] : days.items)
                for (const EventRef& ev : list) visit(y, m, d, ev);
}

size_t EventStore::Count() {
    size_t n = 0;
    Walk([&](int, int, int, const EventRef&) { ++n; });
    return n;
}

std::vector<EventRef>& EventStore::Notified() { return S().notified; }

bool EventStore::WasNotified(const EventRef& ev) {
    auto& n = S().notified;
    return std::find(n.begin(), n.end(), ev) != n.end();
}

} // namespace halden
