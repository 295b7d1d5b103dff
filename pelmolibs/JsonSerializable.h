#pragma once
#include <nlohmann/json.hpp>

// Opt-in of a game type to the stored-data serialiser (SerializationHelper).
// Members are written under their declared names in declared order; reading
// fills the members named in the JSON and leaves the others at the values a
// default-constructed object has; unknown names are ignored.
//
//   struct Pair { int first = 0; int second = 0; PELMO_JSON_TYPE(Pair, first, second) };
//
// or, beside a type whose members are public:
//
//   PELMO_JSON_TYPE_NON_INTRUSIVE(Pair, first, second)
//
// (nlohmann's own NLOHMANN_DEFINE_TYPE_* macros of this version serve only
// nlohmann::json, not the JSON type of stored values, StoredJson.)

#define PELMO_JSON_DETAIL_FUNCTIONS(prefix, Type, ...)                                                            \
    template <typename BasicJsonType,                                                                           \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    prefix void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                         \
        nlohmann_json_j = BasicJsonType::object();                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                \
    }                                                                                                           \
    template <typename BasicJsonType,                                                                           \
              nlohmann::detail::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
    prefix void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                       \
        const Type nlohmann_json_default_obj{};                                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))                 \
    }

#define PELMO_JSON_TYPE(Type, ...) PELMO_JSON_DETAIL_FUNCTIONS(friend, Type, __VA_ARGS__)
#define PELMO_JSON_TYPE_NON_INTRUSIVE(Type, ...) PELMO_JSON_DETAIL_FUNCTIONS(inline, Type, __VA_ARGS__)
