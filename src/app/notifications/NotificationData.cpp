/*
 * Builds a notification from a table keyed by its id. The constructor of NotificationKind calls
 * OfKind with its own id and a delay, and the table adds the profile and the stem of the text
 * keys.
 */
#include "app/notifications/NotificationData.h"

namespace quimbrell {

namespace {

struct Kind {
  const char* profile;
  std::string keyStem;
};

// A new NotificationKind needs a row here, because at() throws std::out_of_range for an id without
// one. NotificationDataCheat fills in its own fields and needs none.
const std::map<int, Kind> kinds = {
    {NotificationDataPeriodicDay3::KindId, {"events_updates", "periodic.day3"}},
    {NotificationDataPeriodicDay7::KindId, {"events_updates", "periodic.day7"}},
    {NotificationDataLifeFull::KindId, {"lives", "ingame.lifefull"}},
    {NotificationDataSpecialOfferReminder::KindId, {"offer_rewards", "ingame.specialofferreminder"}},
    {NotificationDataZendeskMessage::KindId, {"support", "ingame.zendesk"}},
    {NotificationDataComeback::KindId, {"offer_rewards", "periodic.comeback"}},
    {NotificationDataDailyGiftReady::KindId, {"daily_gift", "ingame.dailygiftready"}},
    {NotificationDataDailyGiftForgotten::KindId, {"daily_gift", "ingame.dailygiftforgotten"}},
    {NotificationDataOrangeEventStart::KindId, {"events_updates", "ingame.orangeeventstart"}},
    {NotificationDataDeliveryEventStart::KindId, {"events_updates", "ingame.deliveryeventstart"}},
    {NotificationDataOrangeEventFinish::KindId, {"events_updates", "ingame.orangeeventfinish"}},
    {NotificationDataDeliveryEventFinish::KindId, {"events_updates", "ingame.deliveryeventfinish"}},
    {NotificationDataTournamentFinishing::KindId, {"events_updates", "ingame.tournamentfinishing"}},
    {NotificationDataNextTournament::KindId, {"events_updates", "ingame.nexttournament"}},
    {NotificationDataTipLevel::KindId, {"events_updates", "ingame.tiplevel"}},
};

}  // namespace

NotificationData NotificationData::OfKind(int id, int delay) {
  const Kind& kind = kinds.at(id);
  // Id 1001 gives "localnotification.ingame.lifefull", and from it the keys ending in ".title" and
  // ".message".
  const std::string stem = "localnotification." + kind.keyStem;
  // Fields not named here keep their defaults, so the badge number stays -1 and the replacements
  // stay empty.
  return {.Id = id,
          .TitleText = stem + ".title",
          .BodyText = stem + ".message",
          .Delay = delay,
          .Profile = kind.profile};
}

}  // namespace quimbrell
