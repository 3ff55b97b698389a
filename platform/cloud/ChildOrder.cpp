/*
 * Sorts the children of a JSON node in memory and cuts out the part a query asks for. Select pairs
 * each key with its sort value, sorts the pairs, trims both ends by the bounds and applies the
 * limits last. ClassOf ranks values of unlike types, CompareValues orders values within a class,
 * and CompareKeys settles ties, so two different keys never compare equal and the order is fully
 * determined.
 */
#include "platform/cloud/ChildOrder.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

template <class T>
int Sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// What a child sorts by under `params`; null when it has no such member.
const nlohmann::json& SortValue(const nlohmann::json& child, const QueryParams& params) {
    // Static because the reference outlives the call: Select keeps its address in an Entry.
    static const nlohmann::json null;
    if (params.order == QueryOrder::Value) return child;
    const nlohmann::json* at = &child;
    for (const std::string& name : params.member.Segments()) {
        // For the member a/b, a child whose a is 5 offers nothing to descend into and sorts as
        // null.
        if (!at->is_object()) return null;
        auto it = at->find(name);
        if (it == at->end()) return null;
        at = &*it;
    }
    return *at;
}

bool ByKey(const QueryParams& params) {
    return params.order == QueryOrder::Key || params.order == QueryOrder::Unordered;
}

// Both pointers lead into the node given to Select, so sorting copies no JSON, and the node must
// stay unchanged while entries are in use.
struct Entry {
    const std::string* key;
    const nlohmann::json* sortValue;
};

// Where a child stands relative to a bound: negative before it, zero on it, positive after.
int CompareToBound(const Entry& entry, const QueryBound& bound, const QueryParams& params) {
    // Keys are strings, so a bound of another type counts as lying before all of them: as a start
    // it drops nothing, as an end it drops everything.
    if (ByKey(params)) {
        return bound.value.is_string() ? ChildOrder::CompareKeys(*entry.key, bound.value.get_ref<const std::string&>())
                                       : 1;
    }
    int byValue = ChildOrder::CompareValues(*entry.sortValue, bound.value);
    // Without a key, every child with the bound's value lies on the bound. With one, ties are
    // split: a start of 5 with key c keeps the fives from c onwards.
    if (byValue != 0 || !bound.key) return byValue;
    return ChildOrder::CompareKeys(*entry.key, *bound.key);
}

} // namespace

ChildOrder::Class ChildOrder::ClassOf(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? Class::True : Class::False;
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return Class::Number;
    case nlohmann::json::value_t::string: return Class::String;
    case nlohmann::json::value_t::object:
    // An empty container ranks as null, and a non-empty array ranks with the objects.
    case nlohmann::json::value_t::array: return value.empty() ? Class::Null : Class::Object;
    default: return Class::Null;
    }
}

std::optional<int32_t> ChildOrder::IntegerKey(std::string_view key) {
    // Only the canonical form counts: no "+", no leading zeros, no "-0".
    if (key.empty() || key.size() > 11) return std::nullopt;
    size_t digits = key[0] == '-' ? 1 : 0;
    // A lone minus sign has no digits. The length limit of 11 above just admits -2147483648, the
    // longest 32-bit value.
    if (digits == key.size()) return std::nullopt;
    if (key[digits] == '0' && (key.size() > digits + 1 || digits == 1)) return std::nullopt;
    int32_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // 2147483648 is out of range and 12a stops before its end, so both are ordered as text.
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

int ChildOrder::CompareKeys(std::string_view a, std::string_view b) {
    auto ia = IntegerKey(a);
    auto ib = IntegerKey(b);
    if (ia && ib) return Sign(*ia, *ib);
    if (ia) return -1;
    if (ib) return 1;
    int c = a.compare(b); // char_traits<char> compares as unsigned bytes: code-point order
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int ChildOrder::CompareValues(const nlohmann::json& a, const nlohmann::json& b) {
    Class ca = ClassOf(a);
    Class cb = ClassOf(b);
    if (ca != cb) return Sign(static_cast<int>(ca), static_cast<int>(cb));
    switch (ca) {
    case Class::Number:
        // nlohmann compares integers, unsigned and floats with each other numerically.
        return a < b ? -1 : (b < a ? 1 : 0);
    case Class::String: {
        int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default: return 0; // nulls, each boolean, and objects are equal among themselves
    }
}

std::vector<std::string> ChildOrder::KeysInOrder(const nlohmann::json& node) {
    std::vector<std::string> keys;
    if (!node.is_object()) return keys;
    keys.reserve(node.size());
    for (auto it = node.begin(); it != node.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) { return CompareKeys(a, b) < 0; });
    return keys;
}

std::vector<std::string> ChildOrder::Select(const nlohmann::json& node, const QueryParams& params) {
    std::vector<std::string> selected;
    if (!node.is_object()) return selected;

    std::vector<Entry> entries;
    entries.reserve(node.size());
    for (auto it = node.begin(); it != node.end(); ++it) entries.push_back({&it.key(), &SortValue(*it, params)});

    const bool byKey = ByKey(params);
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (!byKey) {
            // Equal values fall through to the key comparison, which keeps the result independent
            // of the sort's handling of ties.
            if (int c = CompareValues(*a.sortValue, *b.sortValue); c != 0) return c < 0;
        }
        return CompareKeys(*a.key, *b.key) < 0;
    });

    auto first = entries.begin();
    auto last = entries.end();
    // The entries are sorted, so those at or past the start form an unbroken tail. Both bounds are
    // inclusive: keys a, b, c, d with start b and end c leave b and c.
    if (params.start)
        first = std::find_if(first, last, [&](const Entry& e) { return CompareToBound(e, *params.start, params) >= 0; });
    if (params.end)
        last = std::find_if(first, last, [&](const Entry& e) { return CompareToBound(e, *params.end, params) > 0; });
    // Limits count what the bounds left. Of five entries, a limitToFirst of 2 keeps the first two
    // and a limitToLast of 2 the last two, still in ascending order.
    if (params.limitToFirst && static_cast<size_t>(last - first) > *params.limitToFirst) last = first + *params.limitToFirst;
    if (params.limitToLast && static_cast<size_t>(last - first) > *params.limitToLast) first = last - *params.limitToLast;

    for (auto it = first; it != last; ++it) selected.push_back(*it->key);
    return selected;
}

} // namespace platform

