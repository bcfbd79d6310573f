#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "liveops/news/Newspaper.h"

namespace engine {
class Button;
class Image;
class ScrollView;
class Template;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class DataManager;
class LocalizedLabelUI;
class NewsTab;
class NewspaperAtlasListener;
class NewspaperManager;

// One article read in full: its headline, its picture and its text.
class NewsInfo : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetData(const Newspaper& newspaper);

  engine::Ref<NewsTab> NewsTab;
  engine::Ref<engine::Button> BackButton;
  engine::Ref<LocalizedLabelUI> TitleKey, ContentKey;
  engine::Ref<engine::Image> NewsImage;

 private:
  void OnStart() override;

  engine::InjectOptional<NewspaperAtlasListener> atlases;
  engine::Inject<DataManager> dataManager;
};

// An entry of the news: the article's picture and its episode, marked while it is unread.
class NewsItem : public engine::Component {
 public:
  static constexpr char LocalizationKey[] = "ui.popup.tasks.tab.news.episode";

  void Fields(engine::Archive& a) override;
  void Init(const Newspaper& newspaper, engine::Ref<NewsTab> tab);
  void OnClick();

  engine::Ref<engine::Image> NewsImage;
  engine::Ref<LocalizedLabelUI> NameLabel;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Node> Badge;

 private:
  engine::Inject<BadgeManager> badgeManager;
  engine::InjectOptional<NewspaperAtlasListener> atlases;

  engine::Ref<NewsTab> _newsTab;
  Newspaper _news;
  std::string _badgeName;
};

// The news of the tasks popup's assets page: the story's newspapers of this run, by episode.
class NewsTab : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void OnNewsItemClicked(const Newspaper& newspaper);
  void OnBackClicked();

  // The story's newspapers in the order of the list: by episode number, then by their order.
  static std::vector<Newspaper> Ordered(std::vector<Newspaper> newspapers);

  engine::Ref<engine::ScrollView> ListItemRect;
  engine::Ref<quimbrell::NewsInfo> NewsInfo;
  std::shared_ptr<engine::Template> NewsItemTemplate;

 private:
  void OnStart() override;
  void OnDisable() override;

  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<BadgeManager> badgeManager;
};

}  // namespace quimbrell
