#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Pelmo::PelmoLibs {

// nlohmann's serializer, except that numbers read into an integer or float
// type must fit it: a stored 4294967296 or 1e100 read as an int32_t is an
// error of the JSON layer instead of a silently wrapped (or undefined)
// value. Integer types also take floats with no fractional part ("3.0").
template <typename T, typename SFINAE = void>
struct StoredJsonSerializer : nlohmann::adl_serializer<T, SFINAE> {};

template <typename T>
struct StoredJsonSerializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    template <typename BasicJsonType>
    static void to_json(BasicJsonType& j, T value) {
        nlohmann::adl_serializer<T>::to_json(j, value);
    }

    template <typename BasicJsonType>
    static void from_json(const BasicJsonType& j, T& value) {
        using Int = typename BasicJsonType::number_integer_t;
        using UInt = typename BasicJsonType::number_unsigned_t;
        using Float = typename BasicJsonType::number_float_t;
        if (!j.is_number())
            throw BasicJsonType::type_error::create(302, std::string("type must be number, but is ") + j.type_name(),
                                                    &j);
        if constexpr (std::is_integral_v<T>) {
            if (const auto* u = j.template get_ptr<const UInt*>()) {
                if (*u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    value = static_cast<T>(*u);
                    return;
                }
            } else if (const auto* i = j.template get_ptr<const Int*>()) {
                constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
                constexpr auto kMin = static_cast<Int>(std::numeric_limits<T>::min());
                const bool fits = *i >= 0 ? static_cast<std::uint64_t>(*i) <= kMax : std::is_signed_v<T> && *i >= kMin;
                if (fits) {
                    value = static_cast<T>(*i);
                    return;
                }
            } else if (const auto* f = j.template get_ptr<const Float*>()) {
                // The range test is done in Float so it cannot overflow T.
                if (std::trunc(*f) == *f && *f >= static_cast<Float>(std::numeric_limits<T>::min()) &&
                    *f < std::ldexp(Float{1}, std::numeric_limits<T>::digits)) {
                    value = static_cast<T>(*f);
                    return;
                }
            }
        } else {
            Float f{};
            nlohmann::adl_serializer<Float>::from_json(j, f);
            if (!std::isfinite(f) || std::fabs(f) <= static_cast<Float>(std::numeric_limits<T>::max())) {
                value = static_cast<T>(f);
                return;
            }
        }
        throw BasicJsonType::out_of_range::create(406, "number " + j.dump() + " does not fit the stored type", &j);
    }
};

// The JSON type of stored values: members in declared order, checked numbers.
using StoredJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, double, std::allocator, StoredJsonSerializer>;

}  // namespace Pelmo::PelmoLibs
