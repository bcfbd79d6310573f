#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/sections/PlayerSections.h"
#include "engine/routines/Routine.h"
#include "social/vendors/SocialApi.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

ENGINE_ENUM(FriendState, NoRelation = 1, ActiveFriend = 2, Deleted = 3);

// A player's identity at one sign-in vendor.
struct FriendVendor {
  FriendVendor() = default;
  FriendVendor(VendorType type, std::string uniqueId) : Type(type), UniqueId(std::move(uniqueId)) {}
  // The name must be a member of VendorType, such as "fb"; any other throws.
  FriendVendor(std::string_view vendorName, std::string uniqueId);

  VendorType Type{};
  std::string UniqueId;  // without the vendor's suffix
};

// What one vendor tells about one friend.
class FriendSocialData {
 public:
  FriendSocialData() = default;
  explicit FriendSocialData(FriendVendor vendor) : Vendor(std::move(vendor)) {}

  // Takes from the other report what it has.
  void import(const FriendSocialData& clone);
  bool IsActiveFriend() const { return !Name.empty(); }

  std::string Name;
  std::string PictureURL;
  FriendVendor Vendor;
  std::shared_ptr<engine::Sprite> Picture;
};

// One friend as the saved friend list keeps it.
struct NimbFriendInfoData : CloneableData<NimbFriendInfoData> {
  void Fields(engine::Archive& a) override;

  std::string State;                // a FriendState name
  std::string FriendshipBeginDate;  // date-time text
  std::string FriendshipSource;     // a VendorType name
};

// The stored form of a friend list, by friend id: each friend travels as the JSON text of its record. The
// game rebuilds its friends from the backend at every start, so no section of this kind is registered.
struct NimbFriendsData : CloneableData<NimbFriendsData> {
  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  SavedMap<std::string> FriendInfoListWithString;  // "fil"
  SavedMap<NimbFriendInfoData> FriendInfoList;     // not written
  int IsEmpty = 0;                                 // "ie"
};

// Another player with whom this one is connected.
class FriendInfo {
 public:
  FriendInfo() = default;
  // The three texts of a stored friend: state, begin time and source, by their names.
  FriendInfo(std::string id, std::string_view state, std::string_view beginTime, std::string_view source);
  FriendInfo(std::string id, std::shared_ptr<NimbCommonData> common,
             std::shared_ptr<FriendSocialData> social);

  // One entry a vendor: a second report of a vendor fills in the first.
  void AddSocialData(const std::shared_ptr<FriendSocialData>& social);
  std::shared_ptr<FriendSocialData> GetFriendSocialData(VendorType type) const;
  std::shared_ptr<FriendSocialData> GetActiveFriendSocialData() const;
  std::optional<FriendVendor> GetFriendVendor(VendorType type) const;
  std::optional<FriendVendor> GetFriendVendor(const std::string& uniqueId) const;
  bool IsCommunityFriend() const;
  int GetIntId();

  // Downloads the Facebook picture, or leaves a blank one; calls back either way. Run it on a scene object.
  static engine::Routine LoadFriendPicture(std::shared_ptr<FriendInfo> friendInfo, engine::Action<> callback,
                                           int width, int height);
  void UnloadFriendPicture() { Picture.reset(); }
  static std::string GetPictureUrl(const FriendSocialData* facebook, int width, int height);

  std::string Id;  // the backend's id of the player
  FriendState State{};
  std::int64_t BeginingTime = 0;  // server seconds
  VendorType FriendshipSource{};
  std::shared_ptr<NimbCommonData> CommonData = std::make_shared<NimbCommonData>();
  std::vector<std::shared_ptr<FriendSocialData>> SocialDataList;
  std::shared_ptr<engine::Sprite> Picture;

 private:
  int _cachedIntId = -1;
};

using FriendPtr = std::shared_ptr<FriendInfo>;
using FriendList = std::vector<FriendPtr>;

class FriendInfoCollection {
 public:
  bool HasFriend(const std::string& id) const;
  bool HasFriend(const FriendPtr& record) const { return record && HasFriend(record->Id); }
  void AddFriend(const FriendPtr& record);  // drops a duplicate
  FriendPtr GetFriend(const std::string& id) const;
  int GetFriendCount(const std::vector<std::string>& exclude) const;
  int GetFriendCount(VendorType type, const std::vector<std::string>* exclude) const;
  FriendList GetAllFriends(VendorType type) const;
  bool Remove(const FriendPtr& record);

  FriendList Friends;
};

}  // namespace quimbrell
