/*
 * Breaks text into lines by greedy filling, asking the _measure callback for every width, so it
 * knows nothing of fonts. wrap refuses a text with a word too wide for the box, while clamp breaks
 * such words with fittingStart and then cuts the lines to a maximum. Both go paragraph by
 * paragraph through ownLines and skip the empty words that repeated spaces produce, so a run of
 * spaces becomes one.
 */
#include "2d/TextFitter.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// Empty parts are kept: "a,,b" split at commas gives "a", "" and "b", and an empty text gives one
// empty part, so the result always has at least one element.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) {
      return parts;
    }
    start = end + 1;
  }
}

// The byte length of the UTF-8 character that starts at i.
std::size_t charLength(const std::string& text, std::size_t i) {
  // The lead byte tells the length: 0xc3 gives 2, 0xe2 gives 3, and a stray continuation byte
  // counts as 1. The minimum keeps a character cut short at the end of the text from reaching past
  // it.
  auto c = static_cast<unsigned char>(text[i]);
  std::size_t n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
  return std::min(n, text.size() - i);
}

// Cuts the last UTF-8 character (and spaces before it) off text.
void dropLastChar(std::string& text) {
  std::size_t i = text.size();
  // Steps back over continuation bytes (10xxxxxx) to just after the lead byte, which the resize
  // then removes too. For the bytes c3 a9, i goes from 2 to 1 and the text ends up empty.
  while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xc0) == 0x80) {
    --i;
  }
  text.resize(i > 0 ? i - 1 : 0);
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
}

} // namespace

TextFitter::TextFitter(Measure measure, std::string ellipsis)
    : _measure(std::move(measure)), _ellipsis(std::move(ellipsis)) {}

std::vector<std::string> TextFitter::ownLines(const std::string& text) {
  return split(text, '\n');
}

bool TextFitter::wrap(const std::string& text, float width, std::vector<std::string>& lines) const {
  lines.clear();
  for (const std::string& paragraph : ownLines(text)) {
    std::string line;
    for (const std::string& word : split(paragraph, ' ')) {
      if (word.empty()) {
        continue;
      }
      // On false, lines still holds what was wrapped before the wide word.
      if (_measure(word) > width) {
        return false;
      }
      std::string longer = line.empty() ? word : line + " " + word;
      if (line.empty() || _measure(longer) <= width) {
        line = std::move(longer);
      } else {
        lines.push_back(line);
        line = word;
      }
    }
    // Pushed even when empty, so a blank line in the text stays a blank line.
    lines.push_back(line);
  }
  return true;
}

std::string TextFitter::fittingStart(const std::string& text, float width) const {
  // The first character is taken unmeasured, however narrow the width: clamp erases what this
  // returns, and an empty start would keep its loop going forever.
  std::size_t end = charLength(text, 0);
  while (end < text.size()) {
    std::size_t next = end + charLength(text, end);
    if (_measure(text.substr(0, next)) > width) {
      break;
    }
    end = next;
  }
  return text.substr(0, end);
}

std::vector<std::string> TextFitter::clamp(const std::string& text, float width, int maxLines,
                                           bool& truncated) const {
  truncated = false;
  std::vector<std::string> lines;
  for (const std::string& paragraph : ownLines(text)) {
    std::string line;
    for (const std::string& word : split(paragraph, ' ')) {
      if (word.empty()) {
        continue;
      }
      std::string longer = line.empty() ? word : line + " " + word;
      if (_measure(longer) <= width) {
        line = std::move(longer);
        continue;
      }
      if (!line.empty()) {
        lines.push_back(line);
      }
      line = word;
      // Full pieces become lines of their own, and the remainder stays in line so that the next
      // words can join it. At one unit per character and width 4, "abcdefghij" pushes "abcd" and
      // "efgh" and goes on with "ij".
      while (_measure(line) > width) {
        std::string start = fittingStart(line, width);
        lines.push_back(start);
        line.erase(0, start.size());
      }
    }
    lines.push_back(line);
  }
  if (maxLines > 0 && lines.size() > static_cast<std::size_t>(maxLines)) {
    truncated = true;
    lines.resize(static_cast<std::size_t>(maxLines));
    std::string& last = lines.back();
    // Characters go until the ellipsis fits too. At one unit per character, width 8 and a
    // three-character ellipsis, "one two" shrinks to "one t". If nothing fits, the ellipsis stands
    // alone, even when wider than the box.
    while (!last.empty() && _measure(last + _ellipsis) > width) {
      dropLastChar(last);
    }
    last += _ellipsis;
  }
  return lines;
}

float TextFitter::widest(const std::vector<std::string>& lines) const {
  float width = 0.0f;
  for (const std::string& line : lines) {
    width = std::max(width, _measure(line));
  }
  return width;
}

} // namespace eng
