#pragma once

#include "core/localization/Replacements.h"

namespace quimbrell {

// A local notification, to be scheduled or as it arrived.
struct NotificationData {
  // With the profile and the texts of the kind that has this id.
  static NotificationData OfKind(int id, int delay);

  int Id = 1;                            // scheduling an id again replaces the pending one
  std::string TitleText = "Title Text";  // a translation key, or plain text
  std::string BodyText = "Body Text";    //
  int Delay = 0;                         // seconds
  int BadgeNumber = -1;                  // -1 is none
  std::string Profile = "default";
  std::map<std::string, std::string> UserData;
  Replacements ReplacementList;
};

// Each kind has one id, and so at most one pending notification.
template <int id>
struct NotificationKind : NotificationData {
  static constexpr int KindId = id;

  explicit NotificationKind(int delay) : NotificationData(OfKind(id, delay)) {}
};

struct NotificationDataPeriodicDay3 : NotificationKind<1> {
  NotificationDataPeriodicDay3() : NotificationKind(3 * 24 * 3600) {}
};

struct NotificationDataPeriodicDay7 : NotificationKind<2> {
  NotificationDataPeriodicDay7() : NotificationKind(7 * 24 * 3600) {}
};

struct NotificationDataCheat : NotificationData {
  NotificationDataCheat(std::string title, std::string body, int delay, std::string profile)
      : NotificationData{.Id = 1000,
                         .TitleText = std::move(title),
                         .BodyText = std::move(body),
                         .Delay = delay,
                         .Profile = std::move(profile)} {}
};

using NotificationDataLifeFull = NotificationKind<1001>;
using NotificationDataSpecialOfferReminder = NotificationKind<1004>;
using NotificationDataZendeskMessage = NotificationKind<1005>;
using NotificationDataComeback = NotificationKind<1006>;
using NotificationDataDailyGiftReady = NotificationKind<1007>;
using NotificationDataDailyGiftForgotten = NotificationKind<1008>;
using NotificationDataOrangeEventStart = NotificationKind<1009>;
using NotificationDataDeliveryEventStart = NotificationKind<1010>;
using NotificationDataOrangeEventFinish = NotificationKind<1011>;
using NotificationDataDeliveryEventFinish = NotificationKind<1012>;
using NotificationDataTournamentFinishing = NotificationKind<1013>;
using NotificationDataNextTournament = NotificationKind<1014>;
using NotificationDataTipLevel = NotificationKind<1015>;

}  // namespace quimbrell
