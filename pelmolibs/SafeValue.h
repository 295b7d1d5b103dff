#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "pelmolibs/SafeValueCodec.h"

namespace Pelmo::PelmoLibs {

// A tamper-resistant value (see SafeValueCodec): it reads as its stored value
// while the check holds and as 0 (false) once it fails. Use it through the
// aliases SafeInt, SafeLong and SafeBool.
//
// Its JSON form is {"masked":…, "mask":…, "check":…}; a stored wrapper reads
// back as the same value, and one whose members were edited reads as 0.
template <typename T>
    requires(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, bool>)
class SafeValue {
public:
    SafeValue() { Set(T{}); }
    SafeValue(T value) { Set(value); }  // NOLINT: converts like the plain value
    SafeValue& operator=(T value) {
        Set(value);
        return *this;
    }

    // The value, or 0 (false) when the check fails.
    T Value() const {
        if (!IsValid()) return T{};
        return FromBits(masked_ ^ mask_);
    }
    operator T() const { return Value(); }  // NOLINT: reads like the plain value

    bool IsValid() const {
        const std::uint64_t bits = masked_ ^ mask_;
        if (check_ != SafeValueCodec::Check(bits, mask_)) return false;
        if constexpr (std::is_same_v<T, bool>) return bits <= 1;
        if constexpr (std::is_same_v<T, std::int32_t>) return bits == ToBits(FromBits(bits));
        return true;
    }

    // Arithmetic on the read value; wraps around instead of overflowing.
    SafeValue& operator+=(T delta)
        requires(!std::is_same_v<T, bool>)
    {
        using U = std::make_unsigned_t<T>;
        Set(static_cast<T>(static_cast<U>(Value()) + static_cast<U>(delta)));
        return *this;
    }
    SafeValue& operator-=(T delta)
        requires(!std::is_same_v<T, bool>)
    {
        using U = std::make_unsigned_t<T>;
        Set(static_cast<T>(static_cast<U>(Value()) - static_cast<U>(delta)));
        return *this;
    }
    SafeValue& operator++()
        requires(!std::is_same_v<T, bool>)
    {
        return *this += 1;
    }
    SafeValue& operator--()
        requires(!std::is_same_v<T, bool>)
    {
        return *this -= 1;
    }

    template <typename BasicJsonType>
    friend void to_json(BasicJsonType& j, const SafeValue& v) {
        j = BasicJsonType::object();
        j["masked"] = v.masked_;
        j["mask"] = v.mask_;
        j["check"] = v.check_;
    }

    // Members that are missing read as 0, so the check fails; JSON that is
    // not an object, or members that are not unsigned 64-bit numbers, throw
    // the JSON layer's error.
    template <typename BasicJsonType>
    friend void from_json(const BasicJsonType& j, SafeValue& v) {
        if (!j.is_object()) {
            throw BasicJsonType::type_error::create(302, std::string("type must be object, but is ") + j.type_name(),
                                                    &j);
        }
        v.masked_ = j.value("masked", std::uint64_t{0});
        v.mask_ = j.value("mask", std::uint64_t{0});
        v.check_ = j.value("check", std::uint64_t{0});
    }

private:
    static std::uint64_t ToBits(T value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? 1u : 0u;
        else
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    }
    static T FromBits(std::uint64_t bits) {
        if constexpr (std::is_same_v<T, bool>)
            return bits == 1;
        else
            return static_cast<T>(static_cast<std::int64_t>(bits));
    }
    void Set(T value) {
        mask_ = SafeValueCodec::NewMask();
        masked_ = ToBits(value) ^ mask_;
        check_ = SafeValueCodec::Check(ToBits(value), mask_);
    }

    std::uint64_t masked_ = 0;
    std::uint64_t mask_ = 0;
    std::uint64_t check_ = 0;
};

}  // namespace Pelmo::PelmoLibs
