#include "platform/render/RichTextParser.h"

#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

std::string_view Unquote(std::string_view v) {
    while (!v.empty() && (v.front() == ' ')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ')) v.remove_suffix(1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

bool ParseNumber(std::string_view v, float& out) {
    std::string s(v);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && end != s.c_str() && *end == 0;
}

bool ParseHexColor(std::string_view v, Color& out) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    for (size_t i = 1; i < v.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
    out = Color::FromHex(std::string(v).c_str());
    return true;
}

struct State {
    RichTextParser::Result result;
    std::vector<RichTextParser::Style> styles;
    int bold = 0;
    FontFace baseFace = FontFace::Regular;

    RichTextParser::Style Current() const {
        RichTextParser::Style s = styles.back();
        if (bold > 0 && s.face == FontFace::Regular) s.face = FontFace::Bold;
        return s;
    }
    void AppendText(std::string_view t) {
        if (t.empty()) return;
        auto style = Current();
        auto& segs = result.segments;
        if (!segs.empty() && segs.back().kind == RichTextParser::Segment::Kind::Text && segs.back().style == style) {
            segs.back().text.append(t);
            return;
        }
        segs.push_back({RichTextParser::Segment::Kind::Text, std::string(t), 0, style});
    }
    // A "\n" in the text counts as a character (for reveals); <br> does not.
    void Break(bool newline = false) {
        result.segments.push_back({RichTextParser::Segment::Kind::Break, newline ? "\n" : "", 0, Current()});
    }
    void Push(RichTextParser::Style s) { styles.push_back(s); }
    void Pop() {
        if (styles.size() > 1) styles.pop_back();
    }

    // Applies one tag body (between '<' and '>'); false when it is not a tag we know.
    bool Tag(std::string_view body) {
        if (body == "br" || body == "br/" || body == "br /") {
            Break();
            return true;
        }
        if (body == "b") {
            ++bold;
            return true;
        }
        if (body == "/b") {
            if (bold > 0) --bold;
            return true;
        }
        if (body == "/font" || body == "/color" || body == "/size") {
            Pop();
            return true;
        }
        if (body == "/link") {
            auto s = styles.back();
            s.link = -1;
            Push(s);
            return true;
        }
        size_t eq = body.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view name = body.substr(0, eq);
        std::string_view value = Unquote(body.substr(eq + 1));
        auto s = styles.back();
        if (name == "font") {
            s.face = RichTextParser::FaceForName(value);
            Push(s);
            return true;
        }
        if (name == "color") {
            Color c;
            if (!ParseHexColor(value, c)) return false;
            s.color = c;
            Push(s);
            return true;
        }
        if (name == "size") {
            float n = 0;
            bool percent = !value.empty() && value.back() == '%';
            std::string_view num = percent ? value.substr(0, value.size() - 1) : value;
            bool relative = !num.empty() && (num[0] == '+' || num[0] == '-');
            if (!ParseNumber(num, n)) return false;
            if (percent) s.size = s.size * n / 100;
            else if (relative) s.size = s.size + n;
            else s.size = n;
            if (s.size < 1) s.size = 1;
            Push(s);
            return true;
        }
        if (name == "sprite") {
            float n = 0;
            if (!ParseNumber(value, n)) return false;
            result.segments.push_back({RichTextParser::Segment::Kind::Icon, {}, static_cast<int>(n), Current()});
            return true;
        }
        if (name == "link") {
            result.links.emplace_back(value);
            s.link = static_cast<int>(result.links.size()) - 1;
            Push(s);
            return true;
        }
        return false;
    }
};

}  // namespace

FontFace RichTextParser::FaceForName(std::string_view name) {
    if (name == "MaterialIcons") return FontFace::Icons;
    if (name == "Bariol_Bold_Default" || name.find("Bold") != std::string_view::npos) return FontFace::Bold;
    return FontFace::Regular;
}

RichTextParser::Result RichTextParser::Parse(std::string_view text, float size, bool bold, bool richText) {
    State st;
    Style base;
    base.size = size;
    base.face = bold ? FontFace::Bold : FontFace::Regular;
    st.styles.push_back(base);
    size_t i = 0, plainStart = 0;
    auto flush = [&](size_t end) {
        // Plain text up to `end`, with "\n" as breaks.
        std::string_view chunk = text.substr(plainStart, end - plainStart);
        size_t nl;
        while ((nl = chunk.find('\n')) != std::string_view::npos) {
            std::string_view line = chunk.substr(0, nl);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            st.AppendText(line);
            st.Break(true);
            chunk.remove_prefix(nl + 1);
        }
        st.AppendText(chunk);
    };
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                State saved = st;
                flush(i);
                if (st.Tag(body)) {
                    i = close + 1;
                    plainStart = i;
                    continue;
                }
                st = std::move(saved);
            }
        }
        ++i;
    }
    flush(text.size());
    return std::move(st.result);
}

}  // namespace platform
