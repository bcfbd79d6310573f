/*
 * Converts the emblem between its JSON text and picture numbers for each part. Deserialize admits
 * only a flat object of texts, and the getters and setters rely on that form. The record has two
 * states that callers must tell apart: with a map, a part that is not in it reads as 1; without a
 * map, reading a part throws, until SetEmblemPart creates one.
 */
#include "clans/emblem/ClanEmblemData.h"

#include <charconv>

#include "clans/model/ClanData.h"
#include "data/logs/LogManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace quimbrell {

namespace {

// {"0":"3"} passes and {"0":3} does not. An empty object passes too, as a map without parts.
bool IsFlatObjectOfTexts(const engine::Json& json) {
  if (!json.is_object()) return false;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) return false;
  }
  return true;
}

}  // namespace

void BaseClanEmblemData::Deserialize(const std::string& text) {
  // Cleared first, so that a text that is refused does not leave the previous emblem in place.
  emblemData.reset();
  if (text.empty()) return;
  // With false as the last argument the parser reports bad syntax as a discarded value instead of
  // throwing.
  engine::Json parsed = engine::Json::parse(text, nullptr, false);
  // "null" is what Serialize writes when there is no map, so reading it back is not logged as an
  // error.
  if (parsed.is_null()) return;
  if (parsed.is_discarded() || !IsFlatObjectOfTexts(parsed)) {
    LogManager::LogDev(DevLogLevel::ERROR, "The emblem text is not an object of texts: " + text,
                       LogPriority::HIGH, "ClanEmblemData", "Deserialize");
    return;
  }
  emblemData = std::move(parsed);
}

std::string BaseClanEmblemData::Serialize() const { return emblemData ? emblemData->dump() : "null"; }

int ClanEmblemData::GetPartCount(Part part) {
  if (part == Part::Frame) return ClanConstants::EmblemFramePartCount;
  return part == Part::Icon ? ClanConstants::EmblemIconPartCount : ClanConstants::EmblemBackgroundPartCount;
}

std::string ClanEmblemData::PartName(Part part) {
  switch (part) {
    case Part::Background:
      return "Background";
    case Part::Frame:
      return "Frame";
    case Part::Icon:
      return "Icon";
  }
  return {};
}

int ClanEmblemData::GetEmblemPart(Part part) const {
  if (!emblemData) throw engine::Error("the emblem has no data");
  const auto found = emblemData->find(std::to_string(static_cast<int>(part)));
  if (found == emblemData->end()) return 1;
  // get_ref throws if the value is not a string, so whatever writes to the map must store texts,
  // as SetEmblemPart does.
  const std::string& text = found->get_ref<const std::string&>();
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text: "12" gives 12, while "12a", an empty text or a value too
  // large for an int throws.
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw engine::Error("the emblem's part {} is not a number: \"{}\"", static_cast<int>(part), text);
  return number;
}

void ClanEmblemData::SetEmblemPart(Part part, int number) {
  if (!emblemData) emblemData = engine::Json::object();
  (*emblemData)[std::to_string(static_cast<int>(part))] = std::to_string(number);
}

// Create(3, 1, 12) serializes as {"0":"3","1":"1","2":"12"}. The numbers are not checked against
// GetPartCount.
ClanEmblemData ClanEmblemData::Create(int background, int frame, int icon) {
  ClanEmblemData emblem;
  emblem.SetEmblemPart(Part::Background, background);
  emblem.SetEmblemPart(Part::Frame, frame);
  emblem.SetEmblemPart(Part::Icon, icon);
  return emblem;
}

ClanEmblemData ClanEmblemData::CreateRandom() {
  // The upper bound is left out, and so the last picture of each part.
  const int background = engine::Random::Range(1, GetPartCount(Part::Background));
  const int frame = engine::Random::Range(1, GetPartCount(Part::Frame));
  const int icon = engine::Random::Range(1, GetPartCount(Part::Icon));
  return Create(background, frame, icon);
}

}  // namespace quimbrell
