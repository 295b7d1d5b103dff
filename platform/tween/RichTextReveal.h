#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Splits a rich text (UTF-8 std::string or UTF-16 std::u16string) into tags
// and visible characters, and builds the text with only the first n visible
// characters. A visible character is one whole code point (a surrogate pair
// or a multi-byte UTF-8 sequence is never split); an inline <sprite...> tag
// counts as one visible character. Every other tag <...> is kept whole in
// place whatever n is, so colours and fonts open and close as in the full
// text. A '<' without a closing '>' is an ordinary character.
template <class String>
class RichTextReveal {
public:
    explicit RichTextReveal(String text);

    size_t VisibleCount() const { return visible_; }
    String Text(size_t shown) const;

private:
    struct Unit {
        size_t begin, length;
        bool visible;
    };
    String text_;
    std::vector<Unit> units_;
    size_t visible_ = 0;
};

extern template class RichTextReveal<std::string>;
extern template class RichTextReveal<std::u16string>;

}  // namespace platform
