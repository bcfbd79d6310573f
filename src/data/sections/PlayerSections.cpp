/*
 * Lists the stored keys of the player's sections and converts the records inside them to and from
 * texts. Keys need to be unique within one record only: "tp" or "ted" may mean something else in
 * another section. Changing a key cuts the field off from values already saved under the old one.
 * Several fields are written just when they hold something, while a read asks for them in every
 * case, so older saves still load.
 */
#include "data/sections/PlayerSections.h"

#include "data/sections/StoredForms.h"

namespace quimbrell {

void NimbCommonData::Fields(engine::Archive& a) {
  a("duh", UpdateHistory);
  a("l", Level);
  // A committed level of 0 means none, so the key is left out; with 12 it is written as "cl".
  if (a.IsReading() || CommittedLevel != 0) a("cl", CommittedLevel);
  a("tl", TipLevel);
  NullWhenEmpty(a, "ld", LastDevice);
  a("lu", LastUpdateTime);
  NullWhenEmpty(a, "na", Name);
  NullWhenEmpty(a, "pna", PetName);
  NullWhenEmpty(a, "dna", DogName);
  NullWhenEmpty(a, "ptk", PushToken);
  a("tp", TotalPayment);
  NullWhenEmpty(a, "vs", Version);
}

void NimbPatchInfoData::Fields(engine::Archive& a) {
  NullWhenEmpty(a, "av", AppVersion);
  NullWhenEmpty(a, "dv", DataVersion);
  a("pt", PatchTime);
}

void NimbMysteryChestInfoData::Fields(engine::Archive& a) {
  a("mcid", ChestId);
  a("mccc", ChestCount);
  a("mckc", SpecialKeyCount);
  a("mcig", IsBigRewardGiven);
  a("mccf", CanClaimFreeChest);
  a("mcgr", GivenRewards);
}

void NimbAppInfoData::Fields(engine::Archive& a) {
  a("so", SoundEnabled);
  a("mu", MusicEnabled);
  a("no", NotificationEnabled);
  NullWhenEmpty(a, "lng", Language);
  NullWhenEmpty(a, "fvs", FirstVersion);
  a("vh", PatchHistoryWithString);
  a("mc", MysteryChestInfosWithString);
  a("ct", CompletedTutorials);
  a("ota", OneTimeActions);
  if (a.IsReading() || !HandledMessages.empty()) a("hms", HandledMessages);
  if (a.IsReading() || !UnansweredVendorLinks.empty()) a("uvl", UnansweredVendorLinks);
  // Tests presence, not value: a count of 0 is still written, so that a used-up gift is not
  // mistaken for one that was never kept here.
  if (a.IsReading() || NPCInboxLifeCount) a("nlc", NPCInboxLifeCount);
  if (a.IsReading() || NPCInboxLifeBeginTime) a("nlb", NPCInboxLifeBeginTime);
  if (a.IsReading() || !UnpaidClanHelps.empty()) a("uch", UnpaidClanHelps);
}

void NimbAppInfoData::parse() {
  FromTexts(PatchHistory, PatchHistoryWithString);
  FromTexts(MysteryChestInfos, MysteryChestInfosWithString);
}

void NimbAppInfoData::serialize() {
  PatchHistoryWithString = ToTexts(PatchHistory);
  MysteryChestInfosWithString = ToTexts(MysteryChestInfos);
}

void NimbInventoryData::Fields(engine::Archive& a) {
  a("bs", Booster);
  a("sc", Score);
  a("cex", Committed);
}

void NimbUnlockData::Fields(engine::Archive& a) {
  a("uar", Area);
  a("ubo", Booster);
  a("uca", Category);
  a("ufe", Feature);
  a("ufo", Food);
}

// Gives a pointer into this record, so writing through it changes what is saved, with no
// serialize() needed. It must not outlive the record. "Score" yields the Score map; "score" yields
// null, as the match is by exact case.
SavedMap<int>* NimbInventoryData::Find(std::string_view kind) {
  if (kind == "Booster") return &Booster;
  return kind == "Score" ? &Score : nullptr;
}

// Walks a small table of names and member addresses: "Category" matches at the third entry and
// returns &Category. A new saved kind needs a row here as well as a key in Fields(). As in the
// inventory, the pointer is to the live field.
std::vector<int>* NimbUnlockData::Find(std::string_view kind) {
  const std::pair<std::string_view, std::vector<int>*> fields[] = {{"Area", &Area},
                                                                   {"Booster", &Booster},
                                                                   {"Category", &Category},
                                                                   {"Feature", &Feature},
                                                                   {"Food", &Food}};
  for (const auto& [name, field] : fields) {
    if (name == kind) return field;
  }
  return nullptr;
}

void NimbBadgeData::Fields(engine::Archive& a) { a("bdg", Badges); }

void NimbTutorialData::Fields(engine::Archive& a) { a("tui", tutorialInfo); }

void NimbTimeEntryInfoData::Fields(engine::Archive& a) {
  NullWhenEmpty(a, "cn", ClientName);
  NullWhenEmpty(a, "clk", ClientObjectKey);
  a("ds", DurationSeconds);
  a("is", IsRepeating);
  NullWhenEmpty(a, "bd", BeginDate);
}

void NimbTimeEntryData::Fields(engine::Archive& a) {
  a("ted", TimeEntryListWithString);
  // Stored as set by others: serialize() does not work it out from TimeEntryList, so code that
  // changes the list has to look after the flag too.
  a("ie", IsEmpty);
}

void NimbTimeEntryData::parse() { FromTexts(TimeEntryList, TimeEntryListWithString); }

void NimbTimeEntryData::serialize() { TimeEntryListWithString = ToTexts(TimeEntryList); }

}  // namespace quimbrell
