// Readers of the shipped word-content files (Data/<code>/ and the generator's
// reference lists), for the word-content tests.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace wordcontent {

std::u16string Utf16(const std::string& s);
std::string Utf8(const std::u16string& s);  // for messages (no surrogate pairs in word content)
// The file's text, `rel` taken from the source tree.
std::string ReadFile(const std::string& rel);
// The file's lines; fails the test on carriage returns or a byte-order mark.
std::vector<std::u16string> ReadLines(const std::string& rel);
// The words of a list with '#' comments, any number of words per line.
std::set<std::u16string> ReadWordList(const std::string& rel);

}  // namespace wordcontent
