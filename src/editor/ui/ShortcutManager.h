#pragma once

#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace Match3Editor {

class AutoSize;

// The editor's keys: a letter a tool group (again: the next tool of it, with left Shift the one before),
// digits the pointer kinds, the middle button shows the current layer at half strength, and the wheel zooms.
// Nothing acts while a text field has the keys.
class ShortcutManager : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  static const std::map<std::string, char>& GroupKeys();

  void SetGroupAndIndex(const std::string& group, int index);
  const std::string& CurrentGroup() const { return group; }
  int CurrentIndex() const { return index; }

 private:
  void OnStart() override;
  void OnUpdate() override;

  std::string group;
  int index = 0;
  float rememberedAlpha = 1;
  engine::Ref<AutoSize> AutoSize;  // the grid's zoom
};

}  // namespace Match3Editor
