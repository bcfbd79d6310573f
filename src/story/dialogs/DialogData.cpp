/*
 * Reads the dialog catalogue and makes it searchable by id. Loading fills the records from the
 * archive, then BuildCache derives the speaker maps and the id index, on which the lookups depend.
 * The manager holds the resulting collection.
 */
#include "story/dialogs/DialogData.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace quimbrell {

ENGINE_RECORDS_ASSET(DialogCollection);

void Speaker::Fields(engine::Archive& a) {
  a("speakerName", speakerName);
  a("spriteName", spriteName);
  a("speakerId", speakerId);
  a("emotionTemplateName", emotionTemplateName);
  a("side", side);
}

void Speech::Fields(engine::Archive& a) {
  a("order", order);
  a("text", text);
  a("side", side);
  a("IsPhoneActive", IsPhoneActive);
  a("speakers", speakersList);
  a("BackgroundName", BackgroundName);
}

void Speech::BuildSpeakers() {
  speakers.clear();
  for (const Speaker& speaker : speakersList) speakers[speaker.side] = speaker;
}

std::string Speech::GetActiveSpeaker() const {
  const auto found = speakers.find(side);
  return found == speakers.end() ? std::string() : found->second.speakerId;
}

// For "talk_12_3" the underscores are at 4 and 7, so the part between them gives 12. With a single
// underscore the rest of the key is parsed; a part that is no number gives 0.
int Speech::TextId() const {
  const auto first = text.find('_');
  if (first == std::string::npos) return 0;
  const auto second = text.find('_', first + 1);
  const std::string_view part = std::string_view(text).substr(
      first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  return engine::ParseNumber<int>(part).value_or(0);
}

void Dialog::Fields(engine::Archive& a) {
  a("id", id);
  a("speechs", speechs);
}

void DialogCollection::Fields(engine::Archive& a) { a("Dialogs", Dialogs); }

// Has to run again after Dialogs changes, because the index stores positions in that vector.
void DialogCollection::BuildCache() {
  cache.clear();
  for (std::size_t i = 0; i < Dialogs.size(); ++i) {
    for (Speech& speech : Dialogs[i].speechs) speech.BuildSpeakers();
    cache[std::string(engine::Trim(Dialogs[i].id))] = i;
  }
}

// The pointer leads into Dialogs and holds only while that vector is unchanged. Null means the id
// is unknown.
const Dialog* DialogCollection::FindDialog(const std::string& id) const {
  const auto found = cache.find(std::string(engine::Trim(id)));
  return found == cache.end() ? nullptr : &Dialogs[found->second];
}

const Dialog& DialogCollection::GetDialogById(const std::string& id) const {
  const Dialog* dialog = FindDialog(id);
  if (!dialog) throw std::out_of_range("No dialog has the id \"" + id + "\"");
  return *dialog;
}

engine::Routine DialogDataManager::PreloadAssets() {
  ReadCollection(CollectionPath, Dialogs);
  co_await WaitForAssets();
  // An empty catalogue stands in when none was loaded, so lookups find nothing instead of meeting
  // a null collection.
  if (!Dialogs) Dialogs = std::make_shared<DialogCollection>();
}

engine::Routine DialogDataManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

}  // namespace quimbrell
