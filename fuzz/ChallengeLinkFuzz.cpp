// Received links on arbitrary bytes: the query parser never fails on any
// input (it answers a map or a refusal), every key it keeps is non-empty and
// free of "?", "=" and "&", and a "veilword" value either deciphers or is
// refused with the cipher's own error, never anything else.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "online/DynamicLinksService.h"
#include "online/EncryptionHelper.h"
#include "platform/Settings.h"
#include "platform/crypto/CryptoError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool configured = [] {
        platform::Settings::SetCurrent(std::make_shared<const platform::Settings>(nlohmann::json{
            {"challengeCipher", {{"passPhrase", "fuzz-pass-phrase"}, {"saltHex", "5a17c3089e41b26d0f73e52a94"}}}}));
        return true;
    }();
    (void)configured;
    // Links longer than this are refused before parsing.
    if (size > Scripts::Service::DynamicLinksService::kMaxQueryLength) return 0;
    const std::string query(reinterpret_cast<const char*>(data), size);
    const auto values = Scripts::Service::DynamicLinksService::ParseQueryString2(query);
    if (!values) return 0;
    for (const auto& [key, value] : *values)
        if (key.empty() || key.find_first_of("?=&") != std::string::npos) std::abort();
    if (auto cipher = values->find("veilword"); cipher != values->end()) {
        try {
            Scripts::Util::EncryptionHelper::Decrypt(cipher->second);
        } catch (const platform::CryptoError&) {
        }
    }
    return 0;
}
