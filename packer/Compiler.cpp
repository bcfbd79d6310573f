/*
 * Turns source files into one flat list of items and works out which items each of them names.
 * Read sorts the files by folder: some become items at once, art and sounds become jobs for worker
 * threads, and markup is collected to be compiled together. The markup map and the references
 * speak of items by position, so the list may grow only at its end. Problems are gathered over a
 * stage and raised together, and references are resolved only once the list is complete and its
 * names are unique.
 */
#include "packer/Compiler.h"

#include <atomic>
#include <future>
#include <thread>

#include "engine/base/Text.h"
#include "engine/content/Bundle.h"
#include "packer/Atlas.h"
#include "packer/CustomerGroups.h"
#include "packer/Drawing.h"
#include "packer/Fonts.h"
#include "packer/MapAreas.h"
#include "packer/MapItems.h"
#include "packer/Navigation.h"
#include "packer/Score.h"
#include "packer/Synthesizer.h"

namespace packer {
namespace {

constexpr std::string_view SharedDefinitions = "art/defs.svg";
constexpr std::string_view FontList = "fonts.xml";
constexpr std::string_view BundleList = "bundles.xml";
constexpr std::string_view TextKeyField = "localizationKey";
constexpr std::string_view ContentFolder = "content/";
constexpr std::array MarkupFolders = {"templates", "scenes", "clips", "catalogues", "settings"};

// Stamps the items after they are made, since those from the cache come back without source and
// place.
Items From(const SourceFile& file, const std::string& place, Items items) {
  for (Item& item : items) {
    item.source = file.name;
    item.place = place;
  }
  return items;
}

Item MakeText(const SourceFile& file) {
  // The parsed result is not kept: the item carries the file's text unchanged.
  if (file.Extension() == ".json") file.ParseJson();
  return {{kinds::TextAsset, file.PathOf(file.Stem()), ".txt"}, file.text};
}

// Serves the items as assets, and notes which are asked for.
class ItemSource : public engine::AssetSource {
 public:
  // The bundle reads bytes from `items` only when asked, through a reference, so the items must
  // outlive this source and keep their order.
  explicit ItemSource(const Items& items)
      : bundle(IndexOf(items),
               [this, &items](const engine::BundleEntry& entry) { return items[PositionOf(entry)].bytes; }) {}

  std::shared_ptr<engine::Asset> Find(std::string_view kind, std::string_view name) override {
    if (const engine::BundleEntry* entry = bundle.Locate(kind, name)) asked.insert(PositionOf(*entry));
    return bundle.Find(kind, name);
  }

  // Empties the set as it hands it over, so that the next asset's names are noted apart from this
  // one's.
  std::set<size_t> TakeAsked() { return std::exchange(asked, {}); }

  size_t TextureOf(const engine::BundleEntry& sprite) const {
    return PositionOf(*bundle.Locate(kinds::Texture, sprite.details["texture"].get<std::string>()));
  }

 private:
  static engine::BundleIndex IndexOf(const Items& items) {
    engine::BundleIndex index;
    for (const Item& item : items) index.entries.push_back(item.entry);
    return index;
  }

  // Counts by address, so the entry must be one of the bundle's own, as Locate returns, and not a
  // copy.
  size_t PositionOf(const engine::BundleEntry& entry) const { return &entry - bundle.Entries().data(); }

  engine::Bundle bundle;
  std::set<size_t> asked;
};

}  // namespace

Content Compiler::CompileAll() {
  for (const SourceFile& file : files) problems.Try([&] { Read(file); });
  RunSlowJobs();
  problems.Try([&] { CompileMarkup(); });
  Story::Markup compiled;
  for (const auto& [position, asset] : markup) compiled.emplace(asset.name, &asset.tree);
  std::ranges::move(story.Catalogues(texts, compiled, problems), std::back_inserter(items));
  std::ranges::move(texts.Tables(), std::back_inserter(items));
  std::ranges::move(levels.MakeIndex(), std::back_inserter(items));
  // Fonts come last because MakeFonts is given the items made so far.
  if (const SourceFile* fonts = FindFile(FontList)) {
    problems.Try([&] { std::ranges::move(MakeFonts(*fonts, items, cache), std::back_inserter(items)); });
  }
  CheckNames();
  problems.Raise();

  // The references are positions, so from here on the items must not be reordered.
  std::vector<std::set<size_t>> references = CheckMarkup();
  problems.Raise();
  NoteReadAhead(references);
  return {std::move(items), std::move(references)};
}

// A scene names, through its templates, most of what its load builds. The list lets the game build those over
// the frames before, named ones first, so that the load itself finds them built. A popup's, or a person's of
// the café, lets the game read what its build reads on other threads before the frame that builds it.
void Compiler::NoteReadAhead(const std::vector<std::set<size_t>>& references) {
  for (Item& scene : items) {
    const bool isTemplate = scene.entry.kind == "Template";
    const bool isReadAhead = isTemplate && (scene.entry.path.starts_with("Popups/") ||
                                            scene.entry.path.starts_with("Characters/"));
    if (scene.entry.kind != "SceneTemplate" && !isReadAhead) continue;
    const size_t self = static_cast<size_t>(&scene - items.data());
    std::vector<bool> seen(items.size());
    engine::Json list = engine::Json::array();
    const auto visit = [&](auto& recurse, size_t position) -> void {
      // Marking an item before following its references ends cycles and lists shared items once.
      // If a scene names A and B, and both name C, the list is C, A, B.
      if (seen[position]) return;
      seen[position] = true;
      for (const size_t named : references[position]) recurse(recurse, named);
      const engine::BundleEntry& entry = items[position].entry;
      if (position != self) list.push_back({entry.kind, entry.path});
    };
    visit(visit, self);
    if (!list.empty()) scene.entry.details["readAhead"] = std::move(list);
  }
}

Items Compiler::CompileArt(std::string_view prefix) {
  for (const SourceFile& file : files) {
    if (file.Kind() == "art" && file.name.starts_with(prefix)) Read(file);
  }
  RunSlowJobs();
  problems.Raise();
  // Moves the items out, so a compiler serves for one such call.
  return std::move(items);
}

void Compiler::Read(const SourceFile& file) {
  // The first two are fetched by name through FindFile where they are needed, so they make no
  // items of their own here.
  if (file.name == SharedDefinitions || file.name == FontList || file.name == BundleList) return;
  const std::string kind = file.Kind();
  if (kind == "backend") return;  // the local backend's own; the game never sees it
  const bool isXml = file.Extension() == ".xml";
  if (kind == "art" && file.Extension() == ".svg") return ReadArt(file);
  if (kind == "sounds" && isXml) return ReadSounds(file);
  if (kind == "texts" && isXml) return texts.Add(file);
  if (kind == "levels") return Add({levels.MakeLevel(file)}, file);
  if (kind == "navigation" && isXml) return Add({MakeNavMesh(file)}, file);
  if (Story::Takes(file)) return story.Add(file, texts);
  if (kind == "settings" && !isXml) return Add({MakeText(file)}, file);
  if (!isXml || std::ranges::count(MarkupFolders, kind) == 0) {
    throw SourceError(file.Place(), "no such file belongs here: see docs/CONTENT.md");
  }
  // The folder put in front here is cut off again in CompileMarkup, which finds the source file by
  // the rest of the name.
  markupFiles.push_back({std::string(ContentFolder) + file.name, file.text});
}

void Compiler::ReadArt(const SourceFile& file) {
  // The job runs later on a worker thread and holds the file by reference, so the list of files
  // must stay as it is until then. The shared definitions are part of the cache's key: a change in
  // them redraws every drawing.
  slowJobs.push_back([this, &file] {
    const SourceFile* shared = FindFile(SharedDefinitions);
    const auto draw = [&] { return MakeAtlas(file, Drawing(file, shared)); };
    return From(file, file.Place(), cache.Get({file.name, file.text, shared ? shared->text : ""}, draw));
  });
}

void Compiler::ReadSounds(const SourceFile& file) {
  const XmlSource source(file, "Sounds");
  for (pugi::xml_node sound : source.Children(source.Root(), "Sound")) {
    // The job runs after `source` is gone, so it captures what it needs by value. The score is
    // therefore read even when the cache already holds the recording.
    slowJobs.push_back([this, &file, path = file.PathOf(source.Required(sound, "name")),
                        place = source.Place(sound), notes = Print(sound),
                        score = Score::Read(source, sound)] {
      const auto record = [&]() -> Items {
        const Recording recording = Synthesize(score);
        return {
            {{kinds::AudioClip, path, ".ogg", {{"length", recording.Seconds()}}}, EncodeVorbis(recording)}};
      };
      // The key holds this sound's element alone, so editing one sound does not record the file's
      // others again.
      return From(file, place, cache.Get({path, notes}, record));
    });
  }
}

void Compiler::Add(Items made, const SourceFile& file) {
  std::ranges::move(From(file, file.Place(), std::move(made)), std::back_inserter(items));
}

// On every core. The results are taken in the jobs' order, whichever ends first.
void Compiler::RunSlowJobs() {
  std::vector<std::packaged_task<Items()>> tasks(slowJobs.begin(), slowJobs.end());
  // Each worker takes the next number until none is left, so no task runs twice and a long one
  // does not hold up the rest.
  std::atomic<size_t> next = 0;
  // hardware_concurrency may answer 0, and without a worker no task would ever run.
  std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      for (size_t task = next++; task < tasks.size(); task = next++) tasks[task]();
    });
  }
  // Destroying a jthread joins it, so all tasks have ended before the results are taken. Only this
  // thread touches `items`.
  workers.clear();
  // A task keeps what its job threw until get() throws it again, here inside Try, so one failed
  // job does not hide the problems of the others.
  for (auto& task : tasks)
    problems.Try([&] { std::ranges::move(task.get_future().get(), std::back_inserter(items)); });
}

void Compiler::CompileMarkup() {
  for (engine::CompiledAsset& asset : engine::CompileMarkup(markupFiles)) {
    const SourceFile& file = *FindFile(std::string_view(asset.file).substr(ContentFolder.size()));
    // A name with a slash is already a whole path; any other is put below the file's own.
    const std::string path = asset.name.find('/') == std::string::npos ? file.PathOf(asset.name) : asset.name;
    Add({{{asset.kind, path, ".json"}, engine::PrintJson(asset.tree)}}, file);
    // Relies on Add having appended exactly one item, whose position becomes the key.
    markup.emplace(items.size() - 1, std::move(asset));
  }
}

void Compiler::CheckNames() {
  std::map<std::pair<std::string, std::string>, const Item*> seen;
  for (const Item& item : items) {
    const std::string& kind = item.entry.kind;
    // These go by their whole path, so two folders may each have a sprite "floor"; other kinds
    // must differ in Name() alone. Case is ignored throughout, and later duplicates are all
    // reported against the first.
    const bool goesByPath = kind == kinds::Sprite || kind == kinds::SpriteAtlas || kind == kinds::Texture;
    const std::string name = goesByPath ? item.entry.path : item.entry.Name();
    const auto [first, isNew] = seen.emplace(std::pair(kind, engine::ToLower(name)), &item);
    if (!isNew)
      problems.Add(fmt::format("{}: the {} '{}' is already defined at {}", item.place, kind, name,
                               first->second->place));
  }
}

void Compiler::CheckTextKeys(const engine::Json& tree, const Item& item) {
  for (auto member = tree.begin(); member != tree.end(); ++member) {
    if (member->is_structured()) CheckTextKeys(*member, item);
    // Only an object's members have keys, and key() throws for an array, so the test for an object
    // must come first.
    if (!tree.is_object() || !member.key().ends_with(TextKeyField) || !member->is_string()) continue;
    const auto& key = member->get_ref<const std::string&>();
    if (key.empty() || texts.Has(key)) continue;
    problems.Add(fmt::format("{}: unknown text key '{}'", PlaceOfValue(key, item), key));
  }
}

// A value may have come through several templates; where it is written is what the author needs to know.
std::string Compiler::PlaceOfValue(const std::string& value, const Item& user) const {
  for (const SourceFile& file : files) {
    // Searches with the quotes, so that "menu.play" is not found inside "menu.play.now". The first
    // XML file that holds the value wins; with none, the place of the item that uses it must do.
    const size_t offset = file.Extension() == ".xml" ? file.text.find('"' + value + '"') : std::string::npos;
    if (offset != std::string::npos) return file.Place(offset);
  }
  return user.place;
}

std::vector<std::set<size_t>> Compiler::CheckMarkup() {
  const auto source = std::make_shared<ItemSource>(items);
  engine::Assets::Mount(source);
  std::vector<std::set<size_t>> references(items.size());
  for (auto& [position, asset] : markup) {
    // What was found once is answered again without asking the source, which would then not note that this
    // asset names it too: mounting nothing forgets those answers.
    engine::Assets::Mount({});
    problems.Try([&] {
      engine::CheckAsset(asset);
      if (!HoldsMapItems(asset)) return;
      PrepareMapItems(asset);
      items[position].bytes = engine::PrintJson(asset.tree);
    });
    // Taken even when the check failed, or this asset's names would be counted as the next one's.
    references[position] = source->TakeAsked();
    CheckTextKeys(asset.tree, items[position]);
  }
  std::vector<const engine::CompiledAsset*> compiled;
  for (const auto& [position, asset] : markup) compiled.push_back(&asset);
  // Keyed by the item's path, which may have the file's folder in front of the asset's own name.
  std::map<std::string, const engine::CompiledAsset*> templates;
  for (const auto& [position, asset] : markup) {
    if (asset.kind == "Template") templates.emplace(items[position].entry.path, &asset);
  }
  // Generated groups change the tree after its bytes were printed, so they are printed again. This
  // comes before the catalogue checks below, which read the same trees.
  for (auto& [position, asset] : markup) {
    if (IsCustomerGroupCatalogue(asset) && GenerateCustomerGroups(templates, asset))
      items[position].bytes = engine::PrintJson(asset.tree);
  }
  for (std::string& problem : CheckMapCatalogues(compiled)) problems.Add(std::move(problem));
  for (std::string& problem : CheckMapAreas(compiled)) problems.Add(std::move(problem));
  // A sprite is nothing without its page, nor an atlas without its sprites.
  std::map<std::string, size_t> atlases;
  // One pass is enough because MakeAtlas puts an atlas before its sprites; at() would throw if a
  // sprite came first.
  for (size_t position = 0; position < items.size(); ++position) {
    const engine::BundleEntry& entry = items[position].entry;
    if (entry.kind == kinds::SpriteAtlas) atlases[entry.path] = position;
    if (entry.kind != kinds::Sprite) continue;
    references[position] = {source->TextureOf(entry)};
    references[atlases.at(entry.details["atlas"])].insert(position);
  }
  return references;
}

const SourceFile* Compiler::FindFile(std::string_view name) const {
  const auto file = std::ranges::find(files, name, &SourceFile::name);
  return file == files.end() ? nullptr : &*file;
}

}  // namespace packer
