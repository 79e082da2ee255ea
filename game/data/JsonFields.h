#pragma once
// Reading a record's fields from a downloaded or bundled JSON object, field by
// field: a key the object lacks keeps the field's default, and a key whose
// value has the wrong type keeps it too, with a warning naming the record and
// the key. A number the field can't hold (out of range, or a fraction for an
// int) counts as the wrong type. Keys the record lacks are ignored. Nothing
// here throws.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace game::json_fields {

inline void WrongType(std::string_view record, std::string_view key) {
    engine::Log::Warning(std::string(record) + ": the value of \"" + std::string(key) +
                         "\" has the wrong type or is out of range; the default is kept");
}

inline void Read(const nlohmann::json& obj, std::string_view record, const char* key,
                 std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        WrongType(record, key);
}

// A whole number in 32-bit range (5 or 5.0), or nothing for any other value.
inline std::optional<int> AsInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        int64_t i = value.is_number_unsigned()
                        ? int64_t(std::min<uint64_t>(value.get<uint64_t>(), uint64_t(INT64_MAX)))
                        : value.get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return int(i);
    } else if (value.is_number()) {
        double v = value.get<double>();
        if (std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max())
            return int(v);
    }
    return std::nullopt;
}

// A whole number in 32-bit range; anything else keeps the default.
inline void Read(const nlohmann::json& obj, std::string_view record, const char* key, int& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (std::optional<int> v = AsInt(*it))
        out = *v;
    else
        WrongType(record, key);
}

// A number a float holds; beyond ±FLT_MAX (1e39, -1e300) it would become
// ±inf, so it keeps the default. Numbers too small to tell from 0 read as 0.
inline void Read(const nlohmann::json& obj, std::string_view record, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_number()) {
        double v = it->get<double>();
        if (std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max())) {
            out = float(v);
            return;
        }
    }
    WrongType(record, key);
}

// An array of records, each read by `read(element, record&)`; elements that
// are not objects are skipped with a warning.
template <class T, class ReadOne>
void ReadArray(const nlohmann::json& obj, std::string_view record, const char* key,
               std::vector<T>& out, ReadOne read) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_array()) {
        WrongType(record, key);
        return;
    }
    out.clear();
    for (const auto& element : *it) {
        if (!element.is_object()) {
            WrongType(record, std::string(key) + "[]");
            continue;
        }
        T item;
        read(element, item);
        out.push_back(std::move(item));
    }
}

}  // namespace game::json_fields
