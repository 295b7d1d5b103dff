/*
 * Checks and normalises outside text: ids, user names, free text, numbers and web addresses. The
 * checks are stateless apart from one ICU spoof checker, built on first use and shared by
 * IsSingleScript and UsernameSkeleton. User names and free text are walked as UTF-8 code points,
 * so their limits count characters, while ids, numbers and addresses are checked byte by byte.
 * IsHttpUrl relies on UrlHost to find a usable host.
 */
#include "server/src/Validation.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>

namespace server {
namespace {
bool IsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsHexChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Walks UTF-8 code points; false on a malformed sequence or when `accept`
// refuses one. Counts the code points into `count`.
template <typename Fn>
bool ForEachCodePoint(std::string_view text, size_t& count, Fn accept) {
    int32_t i = 0;
    const int32_t length = static_cast<int32_t>(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    count = 0;
    while (i < length) {
        UChar32 c;
        // Moves `i` past the sequence and sets `c` negative when it is malformed, so broken UTF-8
        // ends the walk before `accept` sees it.
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || !accept(c)) return false;
        ++count;
    }
    return true;
}
// One checker, set up once; ICU's checks and skeletons are safe to call
// from many threads on it.
const USpoofChecker* SpoofChecker() {
    static USpoofChecker* checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* c = uspoof_open(&status);
        uspoof_setChecks(c, USPOOF_RESTRICTION_LEVEL | USPOOF_INVISIBLE | USPOOF_MIXED_NUMBERS, &status);
        // This level still lets Latin stand with Chinese, Japanese or Korean scripts, so
        // IsSingleScript accepts those mixtures.
        uspoof_setRestrictionLevel(c, USPOOF_HIGHLY_RESTRICTIVE);
        return U_SUCCESS(status) ? c : nullptr;
    }();
    return checker;
}
}  // namespace

bool Validation::IsSingleScript(std::string_view name) {
    const USpoofChecker* checker = SpoofChecker();
    // Without a checker every name is refused here, whereas UsernameSkeleton falls back to the key
    // it was given.
    if (!checker) return false;
    UErrorCode status = U_ZERO_ERROR;
    int32_t flags = uspoof_checkUTF8(checker, name.data(), static_cast<int32_t>(name.size()), nullptr, &status);
    return U_SUCCESS(status) && flags == 0;
}

std::string Validation::UsernameSkeleton(std::string_view key) {
    const USpoofChecker* checker = SpoofChecker();
    if (!checker) return std::string(key);
    // A first guess that spares most names a second call: a 5-byte key gets 36 bytes.
    std::string out(key.size() * 4 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = uspoof_getSkeletonUTF8(checker, 0, key.data(), static_cast<int32_t>(key.size()), out.data(),
                                       static_cast<int32_t>(out.size()), &status);
    // On overflow ICU still answers the full length in `n`. The status must be cleared before the
    // retry, since ICU functions do nothing when handed a failed status.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<size_t>(n) + 1, '\0');
        status = U_ZERO_ERROR;
        n = uspoof_getSkeletonUTF8(checker, 0, key.data(), static_cast<int32_t>(key.size()), out.data(),
                                   static_cast<int32_t>(out.size()), &status);
    }
    if (U_FAILURE(status)) return std::string(key);
    out.resize(static_cast<size_t>(n));
    return out;
}

bool Validation::IsLoginId(std::string_view id) {
    return id.size() >= 10 && id.size() <= 128 && std::all_of(id.begin(), id.end(), IsIdChar);
}

std::optional<std::string> Validation::NormalizeUserId(std::string_view id) {
    if (id.size() != 36) return std::nullopt;
    std::string out(id);
    for (size_t i = 0; i < out.size(); ++i) {
        // The dash places follow from groups of 8, 4, 4, 4 and 12 digits: 8, then 8+1+4 = 13, 18
        // and 23.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? out[i] != '-' : !IsHexChar(out[i])) return std::nullopt;
        // One lower-case spelling lets ids be compared as plain strings.
        if (out[i] >= 'A' && out[i] <= 'F') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    }
    return out;
}

bool Validation::IsUsername(std::string_view name) {
    // A code point takes at most 4 bytes in UTF-8, so more than 128 bytes cannot be 32 characters;
    // this bounds the walk below.
    if (name.empty() || name.size() > 32 * 4) return false;
    size_t count = 0;
    bool ok = ForEachCodePoint(name, count, [](UChar32 c) {
        return u_isalpha(c) || u_isdigit(c) || c == '_' || c == '.' || c == '-';
    });
    return ok && count >= 1 && count <= 32;
}

std::string Validation::UsernameKey(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* folding = icu::Normalizer2::getNFKCCasefoldInstance(status);
    icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), int32_t(name.size())));
    icu::UnicodeString folded;
    // NFKC case folding also merges compatibility forms, so a full-width "Ａ" and "A" both give
    // "a". If it fails, simple case folding of the source is used instead.
    if (U_SUCCESS(status)) folded = folding->normalize(source, status);
    if (U_FAILURE(status)) folded = source.foldCase();
    std::string out;
    folded.toUTF8String(out);
    return out;
}

bool Validation::IsText(std::string_view text, size_t maxChars) {
    if (text.size() > maxChars * 4) return false;
    size_t count = 0;
    // ICU counts format characters and line separators as controls too, so zero-width joiners are
    // refused along with tabs and newlines. Empty text passes.
    bool ok = ForEachCodePoint(text, count, [](UChar32 c) { return !u_iscntrl(c); });
    return ok && count <= maxChars;
}

bool Validation::IsLanguageCode(std::string_view code) {
    static constexpr std::array<std::string_view, 7> codes{"en", "tr", "es", "de", "fr", "it", "pt"};
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::optional<int64_t> Validation::ParseInteger(std::string_view text, int64_t min, int64_t max) {
    // 18 digits stay below the int64_t limit of about 9.2 * 10^18, so the sum below cannot
    // overflow. Leading zeros count towards the 18: "007" gives 7.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

bool Validation::IsHttpUrl(std::string_view url, size_t maxLength) {
    if (url.size() > maxLength) return false;
    size_t start;
    if (url.starts_with("https://")) start = 8;
    else if (url.starts_with("http://")) start = 7;
    else return false;
    // Bytes of 0x80 and up fail whether char is signed (negative) or unsigned (above 0x7F).
    if (!std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7F; })) return false;
    std::string host = UrlHost(url);
    return !host.empty() && url.size() > start;
}

std::string Validation::UrlHost(std::string_view url) {
    size_t start = url.find("://");
    if (start == std::string_view::npos) return {};
    start += 3;
    size_t end = url.find_first_of("/?#", start);
    std::string_view authority = url.substr(start, end == std::string_view::npos ? url.npos : end - start);
    if (authority.find('@') != std::string_view::npos) return {};  // no user info in links we hand out
    // Cuts the port: "Host:8080" leaves "Host", lower-cased below. A bracketed IPv6 address has
    // colons of its own, so an authority with "]" is left whole, port included.
    if (size_t colon = authority.rfind(':'); colon != std::string_view::npos && authority.find(']') == authority.npos)
        authority = authority.substr(0, colon);
    std::string host(authority);
    std::transform(host.begin(), host.end(), host.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return host;
}

}  // namespace server
