#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quimbrell {

// What fills the [[placeholders]] of a text, as name, value, name, value: {"Amount", 5, "Item", "ui.coin"}.
// A value that is a translation key is translated.
class Replacements {
 public:
  struct Word {
    Word(const char* text) : text(text) {}
    Word(std::string_view text) : text(text) {}
    Word(std::string text) : text(std::move(text)) {}
    Word(std::integral auto number) : text(std::to_string(number)) {}

    std::string text;
  };

  Replacements() = default;
  Replacements(std::initializer_list<Word> words) : words(words) {}
  Replacements(const std::vector<std::string>& words) : words(words.begin(), words.end()) {}

  bool IsEmpty() const { return words.empty(); }

  // The first value of that name, or null.
  const std::string* Find(std::string_view name) const {
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
      if (words[i].text == name) return &words[i + 1].text;
    }
    return nullptr;
  }

 private:
  std::vector<Word> words;
};

}  // namespace quimbrell
