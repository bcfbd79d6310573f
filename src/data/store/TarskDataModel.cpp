#include "data/store/TarskDataModel.h"

#include "data/sections/StoredForms.h"

namespace quimbrell {
namespace {

// Reading a null as defaults would pass a damaged save off as a sound one. Tells whether the file has it.
bool ReadSection(engine::Archive& a, const std::string& keyword, SerializableData& section) {
  engine::Json tree(engine::Json::value_t::discarded);  // stays so when the file lacks the section
  a(keyword, tree);
  if (tree.is_discarded()) return false;
  if (tree.is_null()) throw engine::RecordError("The section {} is null", keyword);
  engine::ReadTree(section, tree);
  return true;
}

}  // namespace

void TarskDataModel::Fields(engine::Archive& a) {
  NullWhenEmpty(a, "AppUserId", AppUserId);
  if (a.IsReading() || !UniqueIdentifier.empty()) NullWhenEmpty(a, IdentityKey, UniqueIdentifier);
  int sectionsRead = 0;
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) {
    if (a.IsReading()) {
      sectionsRead += ReadSection(a, keyword, *sections.at(keyword));
    } else {
      a(keyword, *sections.at(keyword));
    }
  }
  // Older files lack the newer sections, but one without any is no save at all.
  if (a.IsReading() && sectionsRead == 0) throw engine::RecordError("The save holds no section");
}

void TarskDataModel::OnAfterRead() {
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) sections.at(keyword)->parse();
}

void TarskDataModel::SetData(const std::string& keyword, std::shared_ptr<SerializableData> data) {
  if (!data) throw engine::Error("The section {} cannot be left without a record", keyword);
  sections.at(keyword) = std::move(data);
}

}  // namespace quimbrell
