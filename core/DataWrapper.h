#pragma once
// DataWrapper: a record's JSON form (its fields as members of one JSON object, in declaration
// order, lists as arrays) and back. A record type describes its fields once:
//
//   struct NumbersPhones {
//       std::string number1, number2;
//       static constexpr auto fields = std::make_tuple(Field("number1", &NumbersPhones::number1),
//                                                      Field("number2", &NumbersPhones::number2));
//   };
//
// Field types: std::string, bool, int, float, double, nested records and std::vector of those.
// Reading takes members by name; a missing member keeps the default.

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace halden {

template <class Record, class T>
struct FieldDef {
    const char* name;
    T Record::*member;
};
template <class Record, class T>
constexpr FieldDef<Record, T> Field(const char* name, T Record::*member) {
    return {name, member};
}

namespace detail {
template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::fields)>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
nlohmann::ordered_json ToJsonValue(const T& v);
template <class T>
void FromJsonValue(const nlohmann::ordered_json& j, T& v);

template <class Record>
nlohmann::ordered_json RecordToJson(const Record& r) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    std::apply([&](const auto&... f) { ((o[f.name] = ToJsonValue(r.*(f.member))), ...); }, Record::fields);
    return o;
}

template <class Record>
void RecordFromJson(const nlohmann::ordered_json& j, Record& r) {
    if (!j.is_object()) return;
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 auto it = j.find(f.name);
                 if (it != j.end() && !it->is_null()) FromJsonValue(*it, r.*(f.member));
             }()),
             ...);
        },
        Record::fields);
}

template <class T>
nlohmann::ordered_json ToJsonValue(const T& v) {
    if constexpr (IsRecord<T>::value) return RecordToJson(v);
    else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (const auto& e : v) a.push_back(ToJsonValue(e));
        return a;
    } else return nlohmann::ordered_json(v);
}

template <class T>
void FromJsonValue(const nlohmann::ordered_json& j, T& v) {
    if constexpr (IsRecord<T>::value) RecordFromJson(j, v);
    else if constexpr (IsVector<T>::value) {
        v.clear();
        if (!j.is_array()) return;
        for (const auto& e : j) {
            typename T::value_type item{};
            FromJsonValue(e, item);
            v.push_back(std::move(item));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) v = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) v = j.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (j.is_number()) v = j.get<T>();
    }
}
} // namespace detail

class DataWrapper {
public:
    template <class Record>
    static std::string ToJsonSimple(const Record& record) {
        return detail::RecordToJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    // A default record when the text does not parse.
    template <class Record>
    static Record FromJsonsimple(const std::string& text) {
        Record r{};
        auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!j.is_discarded()) detail::RecordFromJson(j, r);
        return r;
    }
};

} // namespace halden
