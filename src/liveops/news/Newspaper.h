#pragma once

#include "data/sections/LiveSections.h"
#include "engine/content/Asset.h"

namespace engine {
struct Sprite;
}
namespace NimbCore {
struct NimbNewspaperMessage;
}

namespace quimbrell {

ENGINE_ENUM(NewspaperLayout, None, ZurudOriza = 1, RelaseNews = 2, Support = 3, CommunityNews = 4,
            Letter = 5);

// A newspaper as the catalogue "Newspapers" defines it.
struct NewspaperData {
  // Where the article's picture lives among the areas' atlases.
  struct SpritePath {
    void Fields(engine::Archive& a);

    std::string AtlasName;
    std::string BundleName;
    std::string SpriteName;
  };

  void Fields(engine::Archive& a);
  // Created now, by the server's clock.
  NimbNewspaperData ToNimbNewspaperData() const;
  // The same, as the payload of a mailbox message.
  NimbCore::NimbNewspaperMessage ToNimbNewspaperMessage() const;

  int Id = 0;
  NewspaperLayout Layout = NewspaperLayout::None;
  std::string Title;  // translation keys
  std::string Text;
  std::string SpriteName;  // in the newspaper sprites
  std::string EpisodeNo;
  int Order = 0;
  SpritePath Thumbnail;
  std::vector<ExchangeData> Rewards;
};

class NewspaperCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;

  std::vector<NewspaperData> Newspapers;
};

// An article that has reached the player. Only NewspaperFactory makes them.
struct Newspaper {
  NimbNewspaperData ToNimbNewspaperData() const;

  NewspaperLayout Layout = NewspaperLayout::None;
  std::string Title;
  std::string Text;
  std::string SpriteName;
  std::string EpisodeNo;
  int Order = 0;
  std::string BundleName;
  std::string AtlasName;
  std::vector<ExchangeData> Rewards;
  std::shared_ptr<engine::Sprite> Sprite;
  engine::DateTime CreationTime{};
};

// The saved form of a creation time: 100-nanosecond ticks since 0001-01-01, with bit 62 marking UTC.
namespace NewspaperTime {
std::string ToText(engine::DateTime time);
// Null for a text that is no such number.
std::optional<engine::DateTime> FromText(std::string_view text);
}  // namespace NewspaperTime

}  // namespace quimbrell
