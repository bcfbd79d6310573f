#include "data/store/TarskDataModel.h"

#include "data/sections/StoredForms.h"

namespace quimbrell {
namespace {

// Reading a null as defaults would pass a damaged save off as a sound one.
void ReadSection(engine::Archive& a, const std::string& keyword, SerializableData& section) {
  engine::Json tree = engine::Json::object();
  a(keyword, tree);
  if (tree.is_null()) throw engine::RecordError("The section {} is null", keyword);
  engine::ReadTree(section, tree);
}

}  // namespace

void TarskDataModel::Fields(engine::Archive& a) {
  NullWhenEmpty(a, "AppUserId", AppUserId);
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) {
    if (a.IsReading()) {
      ReadSection(a, keyword, *sections.at(keyword));
    } else {
      a(keyword, *sections.at(keyword));
    }
  }
}

void TarskDataModel::OnAfterRead() {
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) sections.at(keyword)->parse();
}

void TarskDataModel::SetData(const std::string& keyword, std::shared_ptr<SerializableData> data) {
  if (!data) throw engine::Error("The section {} cannot be left without a record", keyword);
  sections.at(keyword) = std::move(data);
}

}  // namespace quimbrell
