#pragma once

#include <deque>

#include "engine/scene/Component.h"

namespace quimbrell {

struct MockObject {
  void Fields(engine::Archive& a);
  std::string ToString() const;

  int mockInt = 0;
  std::string mockString;
};

// A developer's check by eye: runs sample texts through both JSON readers and prints what comes of them.
class JsonTest : public engine::Component {
 public:
  void Test();
  void debug(std::string_view name, const std::string& text);

  std::deque<std::string> deb;  // the last ten lines

 private:
  template <class... Types>
  void Sample(std::string_view name, std::string_view text);
  void Patch(std::string_view name, const std::string& path, const engine::Json& value);
  void Show(std::string_view name, std::string_view reading, std::string_view result);
};

}  // namespace quimbrell
