#pragma once
#include <string>
#include <string_view>

namespace Scripts::Service {

// The consent panel's texts in one system language.
struct ConsentTexts {
    std::string header, button, leadIn, termsLabel, joiner, privacyLabel, tail;

    // The texts for a two-letter system language code; English for any
    // language without its own.
    static const ConsentTexts& For(std::string_view systemLanguage);
    // The description as rich text: each label is a link to its page, drawn
    // in the link colour.
    std::string Description(const std::string& termsUrl, const std::string& privacyUrl) const;
};

}  // namespace Scripts::Service
