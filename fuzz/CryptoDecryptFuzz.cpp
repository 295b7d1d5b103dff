// Crypto::Decrypt on arbitrary text: it either throws a CryptoError or gives
// a clear text that enciphers back to exactly the input (strict Base64, ECB,
// canonical PKCS#7 padding).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pelmolibs/Crypto.h"
#include "pelmolibs/StoredDataSettings.h"
#include "platform/Log.h"
#include "platform/crypto/CryptoError.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetQuiet(true);
    // Any key exercises the decoder; the shipped one is used when the
    // settings file is found (run from the repository root).
    if (!Pelmo::PelmoLibs::StoredDataSettings::ReadPassPhraseFromSettings())
        Pelmo::PelmoLibs::StoredDataSettings::SetPassPhrase("fuzzing pass phrase");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string clear;
    try {
        clear = Pelmo::PelmoLibs::Crypto::Decrypt(text);
    } catch (const platform::CryptoError&) {
        return 0;
    }
    if (Pelmo::PelmoLibs::Crypto::Encrypt(clear) != text) std::abort();
    return 0;
}
