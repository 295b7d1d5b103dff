#include "online/EncryptionHelper.h"

#include <algorithm>
#include <optional>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Pbkdf2.h"

namespace Scripts::Util {

namespace {

using platform::Bytes;
using platform::CryptoError;

std::optional<Bytes> HexBytes(const std::string& hex) {
    if (hex.empty() || hex.size() % 2) return std::nullopt;
    Bytes out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (char c : hex.substr(i, 2)) {
            value <<= 4;
            if (c >= '0' && c <= '9') value |= c - '0';
            else if (c >= 'a' && c <= 'f') value |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') value |= c - 'A' + 10;
            else return std::nullopt;
        }
        out.push_back(static_cast<std::uint8_t>(value));
    }
    return out;
}

// Key (32 bytes) and vector (16) from one derived stream; throws when the
// settings do not give a pass phrase and a salt.
platform::Aes256Cbc Cipher() {
    const auto& settings = platform::Settings::Current();
    const std::string phrase = settings.String(EncryptionHelper::kPassPhraseSetting);
    const auto salt = HexBytes(settings.String(EncryptionHelper::kSaltSetting));
    if (phrase.empty() || !salt)
        throw CryptoError(CryptoError::Kind::InvalidLength, std::string("challenge cipher: the settings need ") +
                                                                EncryptionHelper::kPassPhraseSetting + " and " +
                                                                EncryptionHelper::kSaltSetting + " (hex)");
    const Bytes stream = platform::Pbkdf2::DeriveHmacSha1(platform::AsBytes(phrase), *salt,
                                                          EncryptionHelper::kIterations, 48);
    return platform::Aes256Cbc(platform::ByteView(stream).first(32), platform::ByteView(stream).subspan(32, 16));
}

}  // namespace

std::string EncryptionHelper::Encrypt(const std::u16string& clearText) {
    Bytes plain;
    plain.reserve(clearText.size() * 2);
    for (char16_t c : clearText) {
        plain.push_back(static_cast<std::uint8_t>(c & 0xFF));
        plain.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    try {
        return platform::Base64::Encode(Cipher().Encrypt(plain));
    } catch (const CryptoError& error) {
        platform::Log::Error(error.what());
        return "";
    }
}

std::u16string EncryptionHelper::Decrypt(std::string cipherText) {
    std::replace(cipherText.begin(), cipherText.end(), ' ', '+');
    const Bytes plain = Cipher().Decrypt(platform::Base64::Decode(cipherText));
    if (plain.size() % 2) throw CryptoError(CryptoError::Kind::CorruptData, "challenge cipher: odd UTF-16 length");
    std::u16string out;
    for (size_t i = 0; i < plain.size(); i += 2) out += static_cast<char16_t>(plain[i] | (plain[i + 1] << 8));
    return out;
}

}  // namespace Scripts::Util
