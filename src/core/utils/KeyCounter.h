#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/signals/Event.h"

namespace quimbrell {

// A gate that is open while no key is held. A key must be removed as often as it was added, unless the
// counter is unique, where a key is simply held or not.
class KeyCounter {
 public:
  explicit KeyCounter(bool isUniqueCount = false) : _isUniqueCount(isUniqueCount) {}
  virtual ~KeyCounter() = default;

  virtual void AddLock(const std::string& key);
  virtual void RemoveLock(const std::string& key);
  bool IsOpen() const { return _keys.empty(); }
  void Reset() { _keys.clear(); }
  std::string LogDictionary() const;

 private:
  struct Hold {
    std::string key;
    int count;
  };

  std::vector<Hold> _keys;
  bool _isUniqueCount;
};

// A unique counter that reports each time it opens (true) or closes. Reset is not reported.
class ActionKeyCounter : public KeyCounter {
 public:
  explicit ActionKeyCounter(engine::Action<bool> action = nullptr)
      : KeyCounter(true), _action(std::move(action)) {}

  void AddLock(const std::string& key) override;
  void RemoveLock(const std::string& key) override;

 private:
  void SetState(bool open);

  engine::Action<bool> _action;
  bool _open = true;
};

}  // namespace quimbrell
