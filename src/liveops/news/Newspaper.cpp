/*
 * Turns newspapers into the backend's payloads, and moments into text and back. The text is a
 * 64-bit number: the low 62 bits count ticks since the year 1, and the top two hold a kind.
 */
#include "liveops/news/Newspaper.h"

#include "backend/sdk/Timestamp.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "engine/Engine.h"

namespace quimbrell {

ENGINE_ASSET(NewspaperCollection);

namespace {

// 0001-01-01 to 1970-01-01, in ticks of 100 ns.
constexpr std::int64_t epochTicks = 621355968000000000;
constexpr std::int64_t ticksPerSecond = 10000000;
constexpr std::uint64_t utcFlag = std::uint64_t{1} << 62;
constexpr std::uint64_t kindMask = std::uint64_t{3} << 62;

}  // namespace

void NewspaperData::SpritePath::Fields(engine::Archive& a) {
  a("AtlasName", AtlasName);
  a("BundleName", BundleName);
  a("SpriteName", SpriteName);
}

void NewspaperData::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Layout", Layout);
  a("Title", Title);
  a("Text", Text);
  a("SpriteName", SpriteName);
  a("EpisodeNo", EpisodeNo);
  a("Order", Order);
  a("Thumbnail", Thumbnail);
  a("Rewards", Rewards);
}

// The definition has no creation time of its own, so it is stamped with the server's time at each
// call.
NimbNewspaperData NewspaperData::ToNimbNewspaperData() const {
  return {.Title = Title,
          .Text = Text,
          .SpriteName = SpriteName,
          .NewspaperLayout = static_cast<int>(Layout),
          .CreationTime = NewspaperTime::ToText(NimbCore::Timestamp::GetServerDateTime()),
          .Rewards = Rewards};
}

NimbCore::NimbNewspaperMessage NewspaperData::ToNimbNewspaperMessage() const {
  return NimbCore::NimbNewspaperMessage(ToNimbNewspaperData());
}

void NewspaperCollection::Fields(engine::Archive& a) { a("Newspapers", Newspapers); }

// Keeps the time this newspaper already carries, unlike the conversion from NewspaperData.
NimbNewspaperData Newspaper::ToNimbNewspaperData() const {
  return {.Title = Title,
          .Text = Text,
          .SpriteName = SpriteName,
          .NewspaperLayout = static_cast<int>(Layout),
          .CreationTime = NewspaperTime::ToText(CreationTime),
          .Rewards = Rewards};
}

std::string NewspaperTime::ToText(engine::DateTime time) {
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, ticksPerSecond>>>(
          time.time_since_epoch())
          .count();
  // 1970-01-01 has 0 ticks here, so its text is 621355968000000000 plus 2^62, which is
  // 5233041986427387904.
  return std::to_string(static_cast<std::uint64_t>(ticks + epochTicks) | utcFlag);
}

std::optional<engine::DateTime> NewspaperTime::FromText(std::string_view text) {
  // Read as unsigned, since a value with the top bit set does not fit a signed 64-bit number. Text
  // that is no number gives no time.
  const std::optional<std::uint64_t> value = engine::ParseNumber<std::uint64_t>(text);
  if (!value) return std::nullopt;
  // Both kind bits are dropped without being looked at, so the ticks are taken as they stand, with
  // no time zone applied.
  const auto ticks = static_cast<std::int64_t>(*value & ~kindMask) - epochTicks;
  return engine::DateTime(std::chrono::duration_cast<engine::TimeSpan>(
      std::chrono::duration<std::int64_t, std::ratio<1, ticksPerSecond>>(ticks)));
}

}  // namespace quimbrell
