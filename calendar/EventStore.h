#pragma once
// EventStore: the app-wide store of dated events (year -> month -> day -> events), shared by
// every calendar screen and by the week chart. It is the student's mood history.
//
// - Before the first calendar of the run initialises there is no store: every query answers
//   that there are no events. Reset() (each calendar initialisation) makes a new, empty store
//   and an empty list of fired alarms.
// - One event per day: Add() to a day that already holds one replaces the first entry.
// - Levels are created on demand in the order they are first used; Walk() visits years, months
//   and days in that order (the events file relies on it).
// Main thread only.

#include "calendar/EventObj.h"

#include <functional>
#include <utility>
#include <vector>

namespace halden {

class EventStore {
public:
    using DayList = std::vector<EventRef>;

    static bool Exists();
    static void Reset();
    // Back to "no store" (tests).
    static void Discard();

    // True when the store exists and the date has a non-empty list.
    static bool checkEventExist(int year, int month, int day);
    // The date's list when its levels exist, otherwise an empty list.
    static DayList getEventList(int year, int month, int day);
    // The date's first event, or nullptr.
    static EventRef FirstEvent(int year, int month, int day);

    // The date's list itself, creating missing levels (creates the store when there is none).
    static DayList& Day(int year, int month, int day);
    static void Add(int year, int month, int day, EventRef ev);
    // Removes `ev` (by identity) when it is in the day's list; true when it was.
    static bool Remove(int year, int month, int day, const EventRef& ev);
    static void RemoveAllOfDay(int year, int month, int day);
    static void Clear();

    static void Walk(const std::function<void(int year, int month, int day, const EventRef&)>& visit);
    static size_t Count();

    // The events whose alarm has fired since the last Reset (compared by identity).
    static std::vector<EventRef>& Notified();
    static bool WasNotified(const EventRef& ev);
};

} // namespace halden
