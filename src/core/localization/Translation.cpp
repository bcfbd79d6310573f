#include "core/localization/Translation.h"

#include <array>

namespace quimbrell {

ENGINE_RECORDS_ASSET(Translation);

void Translation::Fields(engine::Archive& a) {
  a("LanguageCode", LanguageCode);
  a("KeyValueList", KeyValueList);
}

namespace {

// Takes the text as Fields reads it when each field is given once, as a text: the language's code and a list
// of objects of "k" and "v". Anything else, where Fields would read numbers as texts, refuse an unknown field
// or let the last of two count, stops it, and Fields reads the text.
class TranslationReader final : public engine::JsonReader {
 public:
  explicit TranslationReader(Translation& translation) : translation(translation) {}

  bool start_object(std::size_t) override {
    if (at == At::Start) return Enter(At::Top);
    if (at != At::List) return false;
    translation.KeyValueList.emplace_back();
    entryGiven = {};
    return Enter(At::Entry);
  }

  bool key(std::string& name) override {
    field = at == At::Top ? Field(name, {"LanguageCode", "KeyValueList"}) : Field(name, {"k", "v"});
    return field >= 0 && !Given();
  }

  bool string(std::string& text) override {
    if (at == At::Top && field == 0) {
      translation.LanguageCode = std::move(text);
    } else if (at == At::Entry) {
      KeyValueStringString& entry = translation.KeyValueList.back();
      (field == 0 ? entry.Key : entry.Value) = std::move(text);
    } else {
      return false;
    }
    return Given() = true;
  }

  bool start_array(std::size_t) override {
    if (at != At::Top || field != 1) return false;
    Given() = true;
    return Enter(At::List);
  }

  bool end_array() override { return Enter(At::Top); }
  bool end_object() override { return Enter(at == At::Entry ? At::List : At::Start); }

 private:
  enum class At { Start, Top, List, Entry };

  static int Field(std::string_view name, std::array<std::string_view, 2> names) {
    return name == names[0] ? 0 : name == names[1] ? 1 : -1;
  }
  bool& Given() { return (at == At::Top ? topGiven : entryGiven)[field]; }
  bool Enter(At next) {
    at = next;
    return true;
  }

  Translation& translation;
  At at = At::Start;
  int field = 0;  // of the key last read, in the object being read
  std::array<bool, 2> topGiven{};
  std::array<bool, 2> entryGiven{};
};

}  // namespace

bool Translation::ReadJsonText(std::string_view text) {
  TranslationReader reader(*this);
  return engine::ReadJson(text, reader);
}

void Translation::OnLoaded() {
  _keyValueDict.clear();
  _keyValueDict.reserve(KeyValueList.size());
  for (const auto& [key, value] : KeyValueList) {
    if (key.empty()) {
      engine::Log::Error("Translation --> key is null or empty");
    } else if (!_keyValueDict.emplace(key, value).second) {
      engine::Log::Error("Translation --> Same Key -->" + key + "  LanguageId-->" + LanguageCode);
    }
  }
}

std::string Translation::GetLocalizedString(const std::string& key) const {
  const auto found = _keyValueDict.find(key);
  return found == _keyValueDict.end() ? key : found->second;
}

std::vector<std::string> Translation::GetKeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const KeyValueStringString& entry : KeyValueList) {
    if (!entry.Key.empty() && entry.Key.starts_with(prefix)) keys.push_back(entry.Key);
  }
  return keys;
}

}  // namespace quimbrell
