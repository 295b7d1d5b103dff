#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Splits a rich text (UTF-8 std::string or UTF-16 std::u16string) into tags
// and visible characters, and builds the text with only the first n visible
// characters. A visible character is one whole code point (a surrogate pair
// or a multi-byte UTF-8 sequence is never split); an inline <sprite=N> tag
// counts as one visible character. The other tags the text renderer knows
// (<br>, <b>, <font=...>, <color=#...>, <size=...>, <link=...> and their
// closing tags) are kept whole in place whatever n is, so styles open and
// close as in the full text. Anything else in angle brackets, and a '<'
// without a '>', is ordinary text and revealed as such.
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
