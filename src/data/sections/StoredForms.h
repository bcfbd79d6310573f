#pragma once

#include "data/sections/SerializableData.h"

// How the fields of saved records are stored.
namespace quimbrell {

// A text or list that was never set is stored as null.
void NullWhenEmpty(engine::Archive& a, std::string_view key, auto& value) {
  if (a.IsReading() || !value.empty()) return a(key, value);
  engine::Json null;
  a(key, null);
}

template <class T>
SavedMap<std::string> ToTexts(const SavedMap<T>& records) {
  SavedMap<std::string> texts;
  for (const auto& [key, record] : records) texts[key] = engine::ToJson(record);
  return texts;
}

template <class T>
std::vector<std::string> ToTexts(const std::vector<T>& records) {
  std::vector<std::string> texts;
  for (const T& record : records) texts.push_back(engine::ToJson(record));
  return texts;
}

template <class T>
void FromTexts(SavedMap<T>& records, const SavedMap<std::string>& texts) {
  records.clear();
  for (const auto& [key, text] : texts) records[key] = engine::FromJson<T>(text);
}

template <class T>
void FromTexts(std::vector<T>& records, const std::vector<std::string>& texts) {
  records.clear();
  for (const std::string& text : texts) records.push_back(engine::FromJson<T>(text));
}

}  // namespace quimbrell
