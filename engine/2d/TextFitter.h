#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Breaks a text into lines for a box, given the width of a line at the font size tried.
// Lines break at spaces and at the text's own line breaks; only a clamp breaks inside a word.
class TextFitter {
public:
  using Measure = std::function<float(const std::string&)>;

  TextFitter(Measure measure, std::string ellipsis);

  // The text's own lines.
  static std::vector<std::string> ownLines(const std::string& text);
  // The lines of the text wrapped at width; false when one word alone is wider.
  bool wrap(const std::string& text, float width, std::vector<std::string>& lines) const;
  // The text wrapped at width (words wider than it broken) and cut to maxLines (0: any
  // number); the last line kept ends with the ellipsis when anything was cut.
  std::vector<std::string> clamp(const std::string& text, float width, int maxLines,
                                 bool& truncated) const;
  float widest(const std::vector<std::string>& lines) const;

private:
  // The longest start of text, cut at a character, no wider than width (one character at least).
  std::string fittingStart(const std::string& text, float width) const;

  Measure _measure;
  std::string _ellipsis;
};

} // namespace eng
