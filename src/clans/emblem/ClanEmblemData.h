#pragma once

#include <optional>
#include <string>

#include "engine/base/Enum.h"
#include "engine/records/Json.h"

namespace quimbrell {

// The emblem text of a club record: a flat JSON object from part number to picture number, both as decimal
// text, such as {"0":"3","1":"1","2":"12"}.
class BaseClanEmblemData {
 public:
  BaseClanEmblemData() : emblemData(engine::Json::object()) {}
  explicit BaseClanEmblemData(const std::string& text) { Deserialize(text); }
  virtual ~BaseClanEmblemData() = default;

  // An absent, empty or null text leaves no map. So does a text that is not a flat object of texts, which
  // is logged: whoever draws it then shows picture 1 for each part.
  void Deserialize(const std::string& text);
  // Compact, in the map's order; without a map, "null", which reads back as no map.
  std::string Serialize() const;
  bool HasData() const { return emblemData.has_value(); }

 protected:
  std::optional<engine::Json> emblemData;  // an object of texts
};

class ClanEmblemData : public BaseClanEmblemData {
 public:
  ENGINE_NESTED_ENUM(Part, Background = 0, Frame = 1, Icon = 2);

  using BaseClanEmblemData::BaseClanEmblemData;

  static int GetPartCount(Part part);
  static std::string PartName(Part part);

  // 1 when the map lacks the part. Throws when there is no map or the stored value is not a decimal integer.
  int GetEmblemPart(Part part) const;
  void SetEmblemPart(Part part, int number);

  static ClanEmblemData Create(int background, int frame, int icon);
  static ClanEmblemData CreateDefault() { return Create(1, 1, 1); }
  // Never the last picture of a part.
  static ClanEmblemData CreateRandom();
};

}  // namespace quimbrell
