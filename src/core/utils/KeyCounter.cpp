/*
 * Counts the holds on each key in a list whose entries exist only while their count is above zero,
 * so an empty list means open. The reporting counter lets the base class change the list first and
 * then compares the result with the state it last reported.
 */
#include "core/utils/KeyCounter.h"

#include "engine/base/Log.h"

namespace quimbrell {

void KeyCounter::AddLock(const std::string& key) {
  const auto held = std::ranges::find(_keys, key, &Hold::key);
  if (held == _keys.end()) {
    _keys.push_back({key, 1});
  } else if (!_isUniqueCount) {
    // A unique counter skips this, so its count stays at 1 and a single removal frees the key.
    ++held->count;
  }
}

void KeyCounter::RemoveLock(const std::string& key) {
  const auto held = std::ranges::find(_keys, key, &Hold::key);
  if (held == _keys.end()) {
    if (!_isUniqueCount) engine::Log::Error("key " + key + " is not in the dictionary.");
    return;
  }
  // The entry has to go at zero, because IsOpen looks only at whether the list is empty.
  if (--held->count == 0) _keys.erase(held);
}

std::string KeyCounter::LogDictionary() const {
  std::string text;
  for (const auto& [key, count] : _keys) text += fmt::format("{0}:{1}, ", key, count);
  return text;
}

void ActionKeyCounter::AddLock(const std::string& key) {
  KeyCounter::AddLock(key);
  SetState(IsOpen());
}

void ActionKeyCounter::RemoveLock(const std::string& key) {
  KeyCounter::RemoveLock(key);
  SetState(IsOpen());
}

void ActionKeyCounter::SetState(bool open) {
  // Adding "b" while "a" is held leaves the gate closed, so nothing is reported.
  if (open == _open) return;
  // Stored before the action runs, so that an action which itself adds or removes a key is
  // compared with the new state.
  _open = open;
  if (_action) _action(open);
}

}  // namespace quimbrell
