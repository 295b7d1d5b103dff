#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AccountUpdate.h"
#include "platform/services/BackendAccount.h"
#include "platform/services/BackendError.h"
#include "platform/services/BackendUser.h"
#include "platform/services/LeaderboardRecordList.h"
#include "platform/services/Session.h"

namespace platform {

// Reads the backend's JSON answers and writes its request bodies. Pure
// functions: any text in, a value or nothing out, never an exception.
class BackendAnswers {
public:
    // The error of a non-2xx answer; without a well-formed error body the
    // message is "HTTP <status>".
    static BackendError ParseError(int32_t status, std::string_view body);
    // {"token","refresh_token","created"} of a sign-in or refresh.
    static std::optional<Session> ParseSession(std::string_view body);
    // {"user": {...}}
    static std::optional<BackendAccount> ParseAccount(std::string_view body);
    // {"users": [...]}
    static std::optional<std::vector<BackendUser>> ParseUsers(std::string_view body);
    // {"records": [...], "next_cursor": "..."}
    static std::optional<LeaderboardRecordList> ParseRecordList(std::string_view body);
    // {"values": {"key": "text"}}; numbers and booleans are kept as their JSON text.
    static std::optional<std::map<std::string, std::string>> ParseConfigValues(std::string_view body);

    // The body of PUT /v1/account: only the fields that are set.
    static std::string AccountUpdateBody(const AccountUpdate& update);
};

}  // namespace platform
