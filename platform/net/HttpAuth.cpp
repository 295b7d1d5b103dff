/*
 * Builds the name and value of an Authorization header as a pair that fits HttpRequest::headers;
 * no state is kept between calls.
 */
#include "platform/net/HttpAuth.h"

#include "platform/crypto/Base64.h"

namespace platform {

HttpAuth::Header HttpAuth::Basic(std::string_view user, std::string_view password) {
    std::string credentials;
    credentials.reserve(user.size() + 1 + password.size());
    // The colon stays even when the password is empty: user "a" alone gives "a:" before encoding.
    credentials.append(user).append(":").append(password);
    return {"Authorization", "Basic " + Base64::Encode(std::string_view(credentials))};
}

// The token is copied in as given, with no encoding.
HttpAuth::Header HttpAuth::Bearer(std::string_view token) {
    return {"Authorization", "Bearer " + std::string(token)};
}

}  // namespace platform
