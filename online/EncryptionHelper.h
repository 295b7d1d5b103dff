#pragma once
#include <string>

namespace Scripts::Util {

// The challenge-word cipher of challenge links: the word as UTF-16
// little-endian, AES-256-CBC with PKCS#7 padding under a key and vector
// drawn from PBKDF2-HMAC-SHA1 (1000 rounds) of the deployment's pass phrase
// and salt, written as standard Base64. Both sides of a link must use the
// same pass phrase and salt, so they are settings, not code.
class EncryptionHelper {
public:
    static constexpr const char* kPassPhraseSetting = "challengeCipher.passPhrase";
    static constexpr const char* kSaltSetting = "challengeCipher.saltHex";
    static constexpr int kIterations = 1000;

    // The cipher text of a word; empty (and logged) when the settings lack
    // the pass phrase or salt.
    static std::string Encrypt(const std::u16string& clearText);
    // Spaces read back as "+" first (a link's query may have been URL-decoded
    // on the way), then Base64, deciphering and UTF-16LE. Throws
    // platform::CryptoError on bad Base64, a cipher text that is not whole
    // blocks, wrong padding or missing settings.
    static std::u16string Decrypt(std::string cipherText);
};

}  // namespace Scripts::Util
