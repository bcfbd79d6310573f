/*
 * Turns vendor reports and stored texts into friend records, merges later reports into them, and
 * keeps the records in a list searched by id. A friend holds one social entry for each vendor, so
 * every lookup by vendor walks that short list. Records and entries are shared pointers: a change
 * made through one holder is seen by the others. Pictures are loaded by a routine that waits for
 * the download and leaves its result on the record.
 */
#include "social/friends/FriendRecords.h"

#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/net/Http.h"
#include "engine/render/Sprite.h"
#include "host/FacebookSdk.h"

namespace quimbrell {

FriendVendor::FriendVendor(std::string_view vendorName, std::string uniqueId)
    : UniqueId(std::move(uniqueId)) {
  const std::optional<VendorType> type = engine::ParseEnum<VendorType>(vendorName);
  if (!type) throw engine::Error("\"{}\" is no vendor", vendorName);
  Type = *type;
}

// Only filled fields are taken, so a sparse report cannot erase what an earlier one gave. A Vendor
// whose Type has the value 0, as a default-built one does, is skipped together with its UniqueId.
void FriendSocialData::import(const FriendSocialData& clone) {
  if (!clone.Name.empty()) Name = clone.Name;
  if (clone.Picture) Picture = clone.Picture;
  if (!clone.PictureURL.empty()) PictureURL = clone.PictureURL;
  if (static_cast<int>(clone.Vendor.Type) != 0) Vendor = clone.Vendor;
}

void NimbFriendInfoData::Fields(engine::Archive& a) {
  a("fs", State);
  a("fbd", FriendshipBeginDate);
  a("fso", FriendshipSource);
}

void NimbFriendsData::Fields(engine::Archive& a) {
  a("fil", FriendInfoListWithString);
  a("ie", IsEmpty);
}

void NimbFriendsData::parse() {
  // Clearing first drops friends that are no longer in the text map.
  FriendInfoList.clear();
  for (const auto& [id, text] : FriendInfoListWithString)
    FriendInfoList[id] = engine::FromJson<NimbFriendInfoData>(text);
}

// The reverse of parse. Fields archives the text map alone, so a change to FriendInfoList is
// written only once this has run.
void NimbFriendsData::serialize() {
  FriendInfoListWithString.clear();
  for (const auto& [id, info] : FriendInfoList) FriendInfoListWithString[id] = engine::ToJson(info);
}

// A state name that is not in the enum gives the value 0, which is none of the named states. The
// begin time is copied to a string because atoll needs a terminated text; it reads the leading
// digits, so "12ab" gives 12 and an empty text 0.
FriendInfo::FriendInfo(std::string id, std::string_view state, std::string_view beginTime,
                       std::string_view source)
    : Id(std::move(id)),
      State(engine::ParseEnum<FriendState>(state).value_or(FriendState{})),
      BeginingTime(std::atoll(std::string(beginTime).c_str())),
      FriendshipSource(engine::ParseEnum<VendorType>(source).value_or(VendorType{})) {}

FriendInfo::FriendInfo(std::string id, std::shared_ptr<NimbCommonData> common,
                       std::shared_ptr<FriendSocialData> social)
    : Id(std::move(id)), State(FriendState::NoRelation), FriendshipSource(VendorType::anon) {
  // A null argument keeps the default NimbCommonData, so readers such as the ranking in FriendsTab
  // can use CommonData without a check.
  if (common) CommonData = std::move(common);
  if (social) {
    // The vendor has to be read before the move, which leaves social null.
    FriendshipSource = social->Vendor.Type;
    SocialDataList.push_back(std::move(social));
  }
}

void FriendInfo::AddSocialData(const std::shared_ptr<FriendSocialData>& social) {
  if (!social) return;
  // The first vendor other than anon becomes the source and stays it. A friend that began as anon
  // and then gets an fb report has the source fb, while its anon entry remains in the list.
  if (FriendshipSource == VendorType::anon && social->Vendor.Type != VendorType::anon) {
    FriendshipSource = social->Vendor.Type;
  }
  if (const auto existing = GetFriendSocialData(social->Vendor.Type)) return existing->import(*social);
  // The entry is stored, not copied, so later imports for this vendor change the caller's object
  // too.
  SocialDataList.push_back(social);
}

std::shared_ptr<FriendSocialData> FriendInfo::GetFriendSocialData(VendorType type) const {
  for (const auto& each : SocialDataList) {
    if (each->Vendor.Type == type) return each;
  }
  return nullptr;
}

// Gives the first entry with a name, in the order the vendors were added, or null if none has one.
std::shared_ptr<FriendSocialData> FriendInfo::GetActiveFriendSocialData() const {
  for (const auto& each : SocialDataList) {
    if (!each->Name.empty()) return each;
  }
  return nullptr;
}

std::optional<FriendVendor> FriendInfo::GetFriendVendor(VendorType type) const {
  if (const auto social = GetFriendSocialData(type)) return social->Vendor;
  return std::nullopt;
}

// The vendor is not compared: if two vendors used the same id, the entry added first would be
// returned.
std::optional<FriendVendor> FriendInfo::GetFriendVendor(const std::string& uniqueId) const {
  for (const auto& each : SocialDataList) {
    if (each->Vendor.UniqueId == uniqueId) return each->Vendor;
  }
  return std::nullopt;
}

// A friend without any social entry does not count here, even though its source is anon.
bool FriendInfo::IsCommunityFriend() const {
  return SocialDataList.size() == 1 && SocialDataList[0]->Vendor.Type == VendorType::anon;
}

// Reads the part of Id before the first dot, or all of it if there is none: "4021.x" gives 4021.
// Text that is not wholly a number, or one too large for an int, gives 0. The value -1 marks a
// result not yet worked out; after that, a change of Id is not noticed.
int FriendInfo::GetIntId() {
  if (_cachedIntId != -1) return _cachedIntId;
  const std::string digits = Id.substr(0, Id.find('.'));
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  _cachedIntId = error == std::errc() && end == digits.data() + digits.size() ? value : 0;
  return _cachedIntId;
}

std::string FriendInfo::GetPictureUrl(const FriendSocialData* facebook, int width, int height) {
  if (!facebook) return "";
  return host::FacebookSdk::Get().PictureUrl(facebook->Vendor.UniqueId, width, height);
}

// The record is taken by value, so it stays alive while the routine is suspended.
engine::Routine FriendInfo::LoadFriendPicture(std::shared_ptr<FriendInfo> friendInfo,
                                              engine::Action<> callback, int width, int height) {
  // An empty sprite of the requested size, so that Picture is not null once the routine has
  // finished, whatever the download gave.
  const auto blank = std::make_shared<engine::Sprite>();
  blank->rect = engine::Rect{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  const std::shared_ptr<FriendSocialData> facebook = friendInfo->GetFriendSocialData(VendorType::fb);
  if (!facebook) {
    friendInfo->Picture = blank;
  } else {
    const std::string url = GetPictureUrl(facebook.get(), width, height);
    // Shared by the routine and the answer's callback; it stays empty until the answer arrives,
    // which is what the wait below tests.
    auto response = std::make_shared<std::optional<engine::HttpResponse>>();
    const engine::Lifetime wait;
    engine::Http::Send({.url = url}, wait,
                       [response](const engine::HttpResponse& answer) { *response = answer; });
    co_await engine::Until([response] { return response->has_value(); });
    std::shared_ptr<engine::Sprite> picture =
        (*response)->IsSuccess() ? engine::Sprite::FromImage((*response)->body) : nullptr;
    // A failed request and a body that gives no sprite both end here, with the blank picture and a
    // log entry.
    if (!picture) {
      LogManager::LogDev(DevLogLevel::INFO,
                         fmt::format("LoadFriendPicture: {}, Url: {}", (*response)->error, url),
                         LogPriority::LOW, "FriendInfo", "LoadFriendPicture");
      picture = blank;
    }
    friendInfo->Picture = picture;
  }
  if (callback) callback();
}

bool FriendInfoCollection::HasFriend(const std::string& id) const { return GetFriend(id) != nullptr; }

// The record already in the list stays as it is: a second one with the same id is dropped, not
// merged.
void FriendInfoCollection::AddFriend(const FriendPtr& record) {
  if (record && !HasFriend(record->Id)) Friends.push_back(record);
}

FriendPtr FriendInfoCollection::GetFriend(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const auto& each : Friends) {
    if (each->Id == id) return each;
  }
  return nullptr;
}

int FriendInfoCollection::GetFriendCount(const std::vector<std::string>& exclude) const {
  return static_cast<int>(std::ranges::count_if(
      Friends, [&](const FriendPtr& each) { return std::ranges::find(exclude, each->Id) == exclude.end(); }));
}

// For anon the source decides, for other vendors the presence of an entry. A friend with the
// source fb and entries for both fb and anon counts for fb and not for anon. A null exclude leaves
// nobody out.
int FriendInfoCollection::GetFriendCount(VendorType type, const std::vector<std::string>* exclude) const {
  return static_cast<int>(std::ranges::count_if(Friends, [&](const FriendPtr& each) {
    const bool counts = type == VendorType::anon ? each->FriendshipSource == VendorType::anon
                                                 : each->GetFriendSocialData(type) != nullptr;
    return counts && (!exclude || std::ranges::find(*exclude, each->Id) == exclude->end());
  }));
}

// Goes by the source alone, so for a vendor other than anon the result can be shorter than
// GetFriendCount says.
FriendList FriendInfoCollection::GetAllFriends(VendorType type) const {
  FriendList found;
  for (const auto& each : Friends) {
    if (each->FriendshipSource == type) found.push_back(each);
  }
  return found;
}

// Compares pointers, not ids: another record with the same id removes nothing and gives false.
bool FriendInfoCollection::Remove(const FriendPtr& record) { return std::erase(Friends, record) > 0; }

}  // namespace quimbrell
