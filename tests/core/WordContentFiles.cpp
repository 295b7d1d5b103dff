/*
 * Reads UTF-8 text files from the source tree and turns their words into UTF-16, so that tests can
 * count and compare letters by code unit. ReadFile fetches the raw bytes; ReadLines and
 * ReadWordList cut them up and pass each piece through Utf16. A bad file is reported through
 * non-fatal expectations, so reading goes on with whatever text there is.
 */
#include "WordContentFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace wordcontent {

std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    // The lead byte gives the sequence length: Ç is C3 87, so C3 means two bytes and (0x03 << 6) |
    // 0x07 gives U+00C7.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // The bound on i + k keeps a sequence cut off at the end of the string from being read past
    // it.
    for (size_t k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    if (cp > 0xFFFF) {  // not expected in word content; kept so the size check fails
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string ReadFile(const std::string& rel) {
  // Binary mode keeps carriage returns in the text, which ReadLines has to see.
  std::ifstream in(std::string(WORDVEIL_SOURCE_DIR) + "/" + rel, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << rel;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::u16string> ReadLines(const std::string& rel) {
  std::string text = ReadFile(rel);
  EXPECT_EQ(text.find('\r'), std::string::npos) << rel << " has carriage returns";
  // With start position 0, rfind can match only at the very beginning.
  EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << rel << " starts with a byte-order mark";
  std::vector<std::u16string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(Utf16(line));
  return lines;
}

std::set<std::u16string> ReadWordList(const std::string& rel) {
  std::set<std::u16string> words;
  std::istringstream in(ReadFile(rel));
  for (std::string line; std::getline(in, line);) {
    // Without a '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    for (std::string w; fields >> w;) words.insert(Utf16(w));
  }
  return words;
}

}  // namespace wordcontent
