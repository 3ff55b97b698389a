#pragma once
// EventObj: one dated event of the calendar. In this app a day's event is first of all its mood
// record: the name is the strongest mood, the description the comma-separated chosen moods.
//
// Events are shared by reference (EventRef); removal and the alarm bookkeeping go by identity,
// so two events with the same texts are still two events.

#include <memory>
#include <optional>
#include <string>

namespace halden {

struct EventTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int TotalSeconds() const { return hours * 3600 + minutes * 60 + seconds; }
    bool operator==(const EventTime&) const = default;
};

class EventObj {
public:
    EventObj(std::string eventName, std::string eventDescription, EventTime eventTime)
        : name(std::move(eventName)), description(std::move(eventDescription)), time(eventTime) {}
    EventObj(std::string eventName, std::string eventDescription)
        : name(std::move(eventName)), description(std::move(eventDescription)) {}

    bool alarm = true;
    std::string name;
    std::string description;
    std::optional<EventTime> time;  // absent: an event without time

    // "Name Event: <name> Description Event: <description>"
    void print() const;
};

using EventRef = std::shared_ptr<EventObj>;

inline EventRef MakeEvent(std::string name, std::string description, std::optional<EventTime> time = std::nullopt) {
    auto ev = std::make_shared<EventObj>(std::move(name), std::move(description));
    ev->time = time;
    return ev;
}

} // namespace halden
