/*
 * Runs the two operations from start to end: the sources are read and compiled with the help of a
 * cache, then go out either as bundles or as one contact sheet.
 */
#include "packer/Packer.h"

#include "engine/storage/File.h"
#include "packer/Atlas.h"
#include "packer/AtlasIndex.h"
#include "packer/Publisher.h"

namespace packer {

void Packer::Pack(const std::filesystem::path& output) const {
  const BundlePlan plan({"bundles.xml", engine::File::Read(sources / "bundles.xml")});
  Content content = Compiler(SourceFile::ReadAll(sources), Cache(cache)).CompileAll();
  // Has to come before Publish, which takes the content as const.
  AddMapAtlasIndex(content, plan);
  Publisher(plan, output).Publish(content);
}

void Packer::DrawSheet(const std::filesystem::path& art, const std::filesystem::path& picture) const {
  const std::string prefix = std::filesystem::relative(art, sources);
  const Items items = Compiler(SourceFile::ReadAll(sources), Cache(cache)).CompileArt(prefix);
  engine::File::Write(std::filesystem::absolute(picture), MakeContactSheet(items));
}

}  // namespace packer
