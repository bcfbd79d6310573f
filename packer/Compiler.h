#pragma once

#include "engine/content/Markup.h"
#include "packer/Cache.h"
#include "packer/Levels.h"
#include "packer/Problems.h"
#include "packer/Story.h"
#include "packer/Texts.h"

namespace packer {

// The whole content, as assets.
struct Content {
  Items items;
  // For each item, the others that it names, by their positions.
  std::vector<std::set<size_t>> references;
};

// Turns source files into assets, and checks that all they name exists. Throws every problem that it finds.
class Compiler {
 public:
  Compiler(const std::vector<SourceFile>& files, const Cache& cache) : files(files), cache(cache) {}

  Content CompileAll();
  // The art of the files whose names begin with `prefix`.
  Items CompileArt(std::string_view prefix);

 private:
  void Read(const SourceFile& file);
  void ReadArt(const SourceFile& file);
  void ReadSounds(const SourceFile& file);
  void Add(Items made, const SourceFile& file);
  void RunSlowJobs();
  void CompileMarkup();

  void CheckNames();
  void CheckTextKeys(const engine::Json& tree, const Item& item);
  std::vector<std::set<size_t>> CheckMarkup();
  void NoteReadAhead(const std::vector<std::set<size_t>>& references);

  std::string PlaceOfValue(const std::string& value, const Item& user) const;
  const SourceFile* FindFile(std::string_view name) const;

  const std::vector<SourceFile>& files;
  const Cache& cache;
  Problems problems;
  Items items;
  Texts texts;
  Levels levels;
  Story story;
  std::vector<std::function<Items()>> slowJobs;
  std::vector<engine::MarkupFile> markupFiles;
  std::map<size_t, engine::CompiledAsset> markup;  // by position among the items
};

}  // namespace packer
