// The club manager's changes to a club or a membership.
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/ClanSignals.h"
#include "clans/manager/ClanHelper.h"
#include "clans/manager/ClanJoinController.h"
#include "clans/manager/ClanManager.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeManager.h"

namespace quimbrell {
namespace {

using namespace Core::Model;

// The code goes into both ErrorContent and ErrorData, because IsUntold and CheckClanAfter tell
// refusals apart by ErrorData's code and not by the message.
NimbCore::ApiException Refusal(int status, const std::string& message, const std::string& code) {
  NimbCore::ApiException error(status, message);
  error.ErrorContent = code;
  error.ErrorData = Core::Client::ErrorData{code};
  return error;
}

// Marks a refusal whose outcome is unknown. IsUntold compares against this same constant, so the
// two sides cannot drift apart.
constexpr const char* untoldCode = "untold";

NimbCore::ApiException JoinLimitRefusal() { return NimbCore::ApiException(403, "too-many-clan-change"); }

// A response without a user id becomes null, so callers of the operations below must be ready for
// a successful answer that holds no member.
ClanMemberPtr MemberOf(const ClanMemberResponse& response) {
  return response.userId ? std::make_shared<ClanMember>(response) : nullptr;
}

// Hands a failure to the caller.
template <class T>
NimbCore::ErrorCallback ErrorTo(const ClanReply<T>& reply) {
  // The reply is captured by copy, which lets one operation hand the same reply to its success
  // callback and to this one.
  return [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); };
}

// The status of a request that got no answer. The failure handlers compare ErrorCode with it to
// decide whether the club must be read before the outcome is known.
constexpr int noAnswer = 599;

// Neither the request nor the read after it was answered.
NimbCore::ApiException UntoldRefusal() {
  return Refusal(noAnswer, "No answer, and the club could not be read after it.", untoldCode);
}

}  // namespace

// The status alone is not enough here: a plain unanswered request also carries noAnswer, and only
// the code says that the follow-up read failed too. Errors without ErrorData count as told.
bool ClanManager::IsUntold(const NimbCore::ApiException& error) {
  return error.ErrorData && error.ErrorData->code == untoldCode;
}

// The callers refuse their reply first and call this afterwards, so the caller has its error
// before a recheck can announce a club found or lost. The code passed in is the one that means the
// wish was already fulfilled: "already-have-clan" for entering, "not-member" for leaving.
void ClanManager::CheckClanAfter(const NimbCore::ApiException& error, std::string_view doneAlready) {
  const bool isDoneAlready = error.ErrorData && error.ErrorData->code == doneAlready;
  if (error.ErrorCode == noAnswer || isDoneAlready) RecheckActiveClan();
}

void ClanManager::RecheckActiveClan() {
  // IsReady is also true when only IsOfflineReady is set, so offline mode has to be excluded
  // separately.
  if (!helper || !IsReady() || IsOfflineReady) return;
  // Cleared before the request goes out, so that a failure of this very read can set it again.
  isClanRecheckDue = false;
  helper->GetActiveClan(
      {this,
       [this](const ClanResponse& response) {
         // Against what is known when the answer comes: a join or leave announced meanwhile, by its own
         // answer or by the mailbox's notice, is not announced a second time.
         const bool hadClan = clan != nullptr;
         SetClan(response);
         // Only having a club or not is compared. With no club before and one now, the sides
         // differ and an entry is announced; with a club before and after, or none both times,
         // only the costs are settled.
         if (hadClan == (clan != nullptr)) {
           Run(SettleUnansweredCosts());
           return;
         }
         if (clan) announcedClan = clan->Id();
         engine::Log::Info(
             fmt::format("ClanManager found the player {} a club on a new read", clan ? "in" : "out of"));
         // The lists are refreshed before anything is announced, so listeners find them up to
         // date. The club is looked at again inside the callback, since it may have changed while
         // the refresh ran; what is announced follows its state at that moment.
         UpdateLocalClanInfo({this, [this](const ClanDone&) {
                                Run(SettleUnansweredCosts());
                                if (clan) {
                                  Joined.Fire(clan);
                                  signalBus->Fire(ClanJoinSignal{clan, JoxLogReason::CLAN_JOIN});
                                } else {
                                  Leaved.Fire(clan);
                                  signalBus->Fire(ClanLeaveSignal{});
                                }
                              }});
       },
       // Read again once the backend answers again, whatever the player does meanwhile.
       [this](const NimbCore::ApiException&) { isClanRecheckDue = true; }});
}

// Called from success callbacks, after the backend has made the change. The notice names the
// active club as known at that moment.
void ClanManager::SendSystemMessage(const std::string& receiverId, ClanSystemMessageType type,
                                    const std::string& text) {
  auto payload = std::make_shared<NimbCore::NimbClanSystemMessage>();
  payload->ActorId = nimbManager->GetNimbAppUID();
  payload->ClanId = ActiveClanID();
  payload->Message = text;
  payload->SubType = static_cast<int>(type);
  // An exception is logged and goes no further, because the callers still have to answer their
  // reply for a change that is already made.
  try {
    messageManager->SendMessage(payload, receiverId, NimbCore::NimbMessageType::ClanSystemMessage);
  } catch (const std::exception& error) {
    LogManager::sendLogErrorEvent(error.what(), LogPriority::NORMAL, "ClanManager", "SendSystemMessage");
  }
}

// Succeeds by one of two ways, both ending in the same handler: the backend's own answer, or a
// read of the club that finds it made after a request without an answer.
void ClanManager::CreateClan(const std::string& name, const std::string& description,
                             ClanJoinMethods joinMethod, const std::string& country,
                             const std::string& language, const std::string& emblem,
                             const Requirements& requirements, ClanReply<ClanPtr> reply) {
  if (!joinController->CanICreate()) return NimbCore::Refuse(reply, JoinLimitRefusal());
  const auto entered = [this, reply](const ClanResponse& response) {
    // The backend makes a club only for a player in none, so the earlier creations whose answers never came
    // made none.
    exchangeManager->SettleUnanswered(static_cast<int>(JoxLogReason::CLAN_CREATE), 0);
    SetClan(response);
    UpdateLocalClanInfo({this, [this, reply](const ClanDone&) {
                           // A copy of the pointer, so the answer, the event, the signal and the
                           // log all speak of the same club even if a listener changes the
                           // manager's own.
                           const ClanPtr created = clan;
                           NimbCore::Answer(reply, created);
                           Created.Fire(created);
                           // A creation reaches the signal bus as a join with its own reason,
                           // whereas among the events it fires Created and not Joined.
                           signalBus->Fire(ClanJoinSignal{created, JoxLogReason::CLAN_CREATE});
                           LogManager::LogAction(JoxLogReason::CLAN_CREATE, created ? created->Id() : 0);
                         }});
  };
  const auto failed = [this, reply, entered, name](const NimbCore::ApiException& error) {
    // The backend did answer, so the refusal is final. Of such errors, only "already-have-clan"
    // leads to a new read, since an earlier try may have made the club.
    if (error.ErrorCode != noAnswer) {
      NimbCore::Refuse(reply, error);
      return CheckClanAfter(error, "already-have-clan");
    }
    // The club may have been made all the same, and its caller then keeps what it paid: a player who had no
    // club and is now in one of this name has made it.
    helper->GetActiveClan({this,
                           [this, reply, entered, name, error](const ClanResponse& response) {
                             // A missing id and an id of 0 both mean no club. Asking for "Owls", a
                             // response with id 12 and name "Owls" counts as made; id 12 with name
                             // "Hawks" is a refusal followed by a recheck; no id is a plain
                             // refusal.
                             const bool isInAClub = response.id.value_or(0) > 0;
                             if (isInAClub && response.name == name) {
                               engine::Log::Info("ClanManager found the club made without an answer");
                               return entered(response);
                             }
                             // The first error is passed on rather than UntoldRefusal, because
                             // this read has settled that the creation did not happen.
                             NimbCore::Refuse(reply, error);
                             if (isInAClub) RecheckActiveClan();
                           },
                           [this, reply](const NimbCore::ApiException&) {
                             // The due flag and the untold code belong together: the caller leaves
                             // its cost in the journal on the strength of the code, and the later
                             // read is what settles it.
                             isClanRecheckDue = true;
                             NimbCore::Refuse(reply, UntoldRefusal());
                           }});
  };
  helper->CreateClan(name, description, joinMethod, country, language, emblem, requirements,
                     {this, entered, failed});
}

// The club's id travels along, so the overload below refuses data that belongs to another club
// than the player's.
void ClanManager::UpdateClan(const ClanData& changed, ClanReply<ClanPtr> reply) {
  UpdateClan(changed.Id(), changed.ToClanRequest(), std::move(reply));
}

void ClanManager::UpdateClan(int clanId, const ClanRequest& request, ClanReply<ClanPtr> reply) {
  const auto type = OwnType();
  // The order matters: the club is tested before its id is read, and the role before it is
  // dereferenced. Each failing test gives the same 403, without a request to the backend.
  if (!clan || clan->Id() != clanId || !type || !accessController->CanIEditClanInfo(*type)) {
    return NimbCore::Refuse(reply, Refusal(403, "Error calling UpdateClan: forbidden", "forbidden"));
  }
  // Worked out before sending, since the success handler replaces the club and its old name. In a
  // club named "Owls", a request without a name or with "Owls" is no rename; one with "Hawks" is.
  const bool isRename = request.name && *request.name != clan->Name();
  const auto updated = [this, reply, isRename](const ClanResponse& response) {
    // The club has this rename's name now, so the earlier renames whose answers never came are given back, as
    // a read of the club would give them back; one that asked for this same name too: the player asked twice
    // for one new name, and pays once.
    if (isRename) exchangeManager->SettleUnanswered(static_cast<int>(JoxLogReason::CLAN_PROMOTE), 0);
    SetClan(response);
    signalBus->Fire(ClanUpdateSignal{clan});
    NimbCore::Answer(reply, clan);
  };
  const auto failed = [this, reply, updated, isRename, clanId,
                       name = request.name](const NimbCore::ApiException& error) {
    // Other edits cost nothing, so an unanswered one is refused at once without a read to find out
    // whether it was made.
    if (error.ErrorCode != noAnswer || !isRename) return NimbCore::Refuse(reply, error);
    // A rename is paid for, and one that was made all the same shows in the club's name.
    helper->GetActiveClan({this,
                           [reply, updated, clanId, name, error](const ClanResponse& response) {
                             // The id must match as well as the name, so a player who has
                             // meanwhile moved to another club is not told that the rename worked.
                             // A response without an id matches no club.
                             if (response.id == clanId && response.name == name) return updated(response);
                             NimbCore::Refuse(reply, error);
                           },
                           [this, reply](const NimbCore::ApiException&) {
                             isClanRecheckDue = true;
                             NimbCore::Refuse(reply, UntoldRefusal());
                           }});
  };
  helper->UpdateClan(ActiveClanID(), request, {this, updated, failed});
}

void ClanManager::UpdateClanMemberType(const std::string& userId, const std::string& message,
                                       ClanMemberType type, ClanReply<ClanMemberPtr> reply) {
  // The lookup uses the cached members, whose roles the permission check needs. A user missing
  // from that list is refused with 404 before any request is sent.
  const auto member =
      std::ranges::find_if(members, [&](const ClanMemberPtr& each) { return each->UserId() == userId; });
  if (member == members.end()) {
    return NimbCore::Refuse(
        reply, Refusal(404, "Error calling UpdateClanMemberType: route-not-found", "route-not-found"));
  }
  const auto own = OwnType();
  // The player's own id is refused whatever the role, so nobody changes their own rank through
  // here.
  if (!own || userId == nimbManager->GetNimbAppUID() ||
      !accessController->CanIEditMember(*own, (*member)->Type())) {
    return NimbCore::Refuse(reply,
                            Refusal(403, "Error calling UpdateClanMemberType: forbidden", "forbidden"));
  }
  helper->UpdateClanMemberType(
      ActiveClanID(), userId, type,
      {this,
       [this, reply, message, userId, type](const ClanMemberResponse& response) {
         const ClanMemberPtr changed = MemberOf(response);
         // Without a member in the response no notice is sent, but the caller still gets an
         // answer, holding null.
         if (changed) SendSystemMessage(changed->UserId(), ClanSystemMessageType::Promote, message);
         NimbCore::Answer(reply, changed);
         LogManager::LogAction(
             JoxLogReason::CLAN_PROMOTE, ActiveClanID(),
             {{"promotedUserId", userId}, {"promotedType", std::to_string(static_cast<int>(type))}});
       },
       ErrorTo(reply)});
}

void ClanManager::UpdateClanMemberPhase(const std::string& userId, const std::string&, int phase,
                                        ClanReply<ClanMemberPtr> reply) {
  helper->UpdateClanMemberPhase(
      ActiveClanID(), userId, phase,
      {this, [reply](const ClanMemberResponse& response) { NimbCore::Answer(reply, MemberOf(response)); },
       ErrorTo(reply)});
}

// Three steps in a row: join, read the club, refresh the lists. The join response describes just
// the membership, so the club needs a read of its own.
void ClanManager::JoinAClan(int clanId, ClanReply<ClanMemberPtr> reply) {
  if (!joinController->CanIJoin()) return NimbCore::Refuse(reply, JoinLimitRefusal());
  helper->JoinAClan(
      clanId, {this,
               [this, reply](const ClanMemberResponse& response) {
                 const ClanMemberPtr joined = MemberOf(response);
                 // The join stands on the backend even when this read fails; the caller hears of the failure.
                 GetActiveClanInfo({this,
                                    [this, reply, joined](const ClanPtr&) {
                                      UpdateLocalClanInfo(
                                          {this, [this, reply, joined](const ClanDone&) {
                                             // The caller is answered before the listeners are
                                             // told, and by now the club and its lists are loaded
                                             // for both.
                                             NimbCore::Answer(reply, joined);
                                             Joined.Fire(clan);
                                             signalBus->Fire(ClanJoinSignal{clan, JoxLogReason::CLAN_JOIN});
                                             LogManager::LogAction(JoxLogReason::CLAN_JOIN, ActiveClanID());
                                           }});
                                    },
                                    ErrorTo(reply)});
               },
               [this, reply](const NimbCore::ApiException& error) {
                 // The refusal is not always the last word: when the recheck finds the player in a
                 // club after all, Joined fires later although this caller was refused.
                 NimbCore::Refuse(reply, error);
                 CheckClanAfter(error, "already-have-clan");
               }});
}

void ClanManager::AddMember(const std::string& userId, const std::string& message,
                            ClanReply<ClanMemberPtr> reply) {
  const auto type = OwnType();
  // Without an own member record there is no role, which is treated like a role that may not
  // accept members.
  if (!type || !accessController->CanIAcceptMember(*type)) {
    return NimbCore::Refuse(reply, Refusal(403, "Error calling AddMember: forbidden", "forbidden"));
  }
  helper->AddClanMember(
      ActiveClanID(), userId,
      {this,
       [this, reply, userId, message](const ClanMemberResponse& response) {
         SendSystemMessage(userId, ClanSystemMessageType::RequestAccept, message);
         const ClanMemberPtr added = MemberOf(response);
         // The cache is bypassed because the accepted user's request may still be in it. A failed
         // list read answers with an empty list, so the caller gets the added member either way.
         GetClanJoinRequests(
             {this, [reply, added](const ClanJoinRequestList&) { NimbCore::Answer(reply, added); }}, false);
       },
       ErrorTo(reply)});
}

void ClanManager::RemoveMember(const std::string& userId, const std::string& message,
                               ClanReply<ClanDone> reply) {
  const auto member =
      std::ranges::find_if(members, [&](const ClanMemberPtr& each) { return each->UserId() == userId; });
  if (member == members.end()) {
    return NimbCore::Refuse(reply,
                            Refusal(404, "Error calling RemoveMember: route-not-found", "route-not-found"));
  }
  const auto own = OwnType();
  // Removing oneself is refused here; LeaveClan is the way out, as it also clears the club and
  // announces the leaving.
  if (!own || userId == nimbManager->GetNimbAppUID() ||
      !accessController->CanIKickMember(*own, (*member)->Type())) {
    return NimbCore::Refuse(reply, Refusal(403, "Error calling RemoveMember: forbidden", "forbidden"));
  }
  helper->RemoveClanMember(ActiveClanID(), userId,
                           {this,
                            [this, reply, userId, message](const ClanMemberResponse&) {
                              SendSystemMessage(userId, ClanSystemMessageType::Kick, message);
                              NimbCore::Answer(reply, ClanDone());
                              LogManager::LogAction(JoxLogReason::CLAN_KICK, ActiveClanID(),
                                                    {{"kickedUserId", userId}});
                            },
                            ErrorTo(reply)});
}

void ClanManager::LeaveClan(ClanReply<ClanDone> reply) {
  // The same backend call as a kick, with the player's own id. The club's id is taken now, while
  // the club is still known.
  helper->RemoveClanMember(ActiveClanID(), nimbManager->GetNimbAppUID(),
                           {this,
                            [this, reply](const ClanMemberResponse&) {
                              // Cleared before the refresh, so that the lists are updated for a
                              // player without a club and Leaved then passes null.
                              SetClan(std::nullopt);
                              UpdateLocalClanInfo({this, [this, reply](const ClanDone&) {
                                                     NimbCore::Answer(reply, ClanDone());
                                                     Leaved.Fire(clan);
                                                     signalBus->Fire(ClanLeaveSignal{});
                                                   }});
                            },
                            [this, reply](const NimbCore::ApiException& error) {
                              NimbCore::Refuse(reply, error);
                              CheckClanAfter(error, "not-member");
                            }});
}

void ClanManager::SendClanJoinRequest(int clanId, ClanReply<ClanJoinRequestPtr> reply) {
  if (!joinController->CanISendJoinRequest()) return NimbCore::Refuse(reply, JoinLimitRefusal());
  // With 4 requests known, the new one goes out at once as the fifth. With 5, the first in the
  // list is cancelled and the new one follows only after that succeeds; if the cancelling fails,
  // the caller gets its error and nothing is sent.
  if (ownRequests.size() < MaxOwnJoinRequests) return SendJoinRequestNow(clanId, std::move(reply));
  UpdateClanJoinRequest(
      ownRequests.front(), ClanJoinRequestResponseStatus::cancelled,
      {this, [this, clanId, reply](const ClanJoinRequestPtr&) { SendJoinRequestNow(clanId, reply); },
       ErrorTo(reply)});
}

// Checks neither the join limit nor the number of open requests; SendClanJoinRequest does both
// beforehand.
void ClanManager::SendJoinRequestNow(int clanId, ClanReply<ClanJoinRequestPtr> reply) {
  helper->SendClanJoinRequest(
      clanId, {this,
               [this, reply](const ClanJoinRequestResponse& response) {
                 auto sent = std::make_shared<ClanJoinRequest>(response);
                 // Read past the cache, so that the next call of SendClanJoinRequest counts the
                 // request just sent.
                 GetMyClanJoinRequests(
                     {this, [reply, sent](const ClanJoinRequestList&) { NimbCore::Answer(reply, sent); }},
                     false);
               },
               ErrorTo(reply)});
}

void ClanManager::UpdateClanJoinRequest(const ClanJoinRequestPtr& request,
                                        ClanJoinRequestResponseStatus status,
                                        ClanReply<ClanJoinRequestPtr> reply) {
  // The request may be a reference into ownRequests, which a refresh can replace. It is therefore
  // read only while sending, and the callbacks work from the response.
  helper->UpdateClanJoinRequest(request->ClanId(), request->Id(), status,
                                {this,
                                 [this, reply](const ClanJoinRequestResponse& response) {
                                   auto changed = std::make_shared<ClanJoinRequest>(response);
                                   // Ignores the list it is handed: the refresh only has to finish
                                   // before the caller is answered with the changed request.
                                   const auto answer = [reply, changed](const ClanJoinRequestList&) {
                                     NimbCore::Answer(reply, changed);
                                   };
                                   // Another user's id means the player decided on a request to
                                   // the club; the player's own id means one they sent themselves.
                                   // The own list skips the cache, because its size decides
                                   // whether a further request needs a cancellation first.
                                   if (changed->UserId() != nimbManager->GetNimbAppUID()) {
                                     GetClanJoinRequests({this, answer}, true);
                                   } else {
                                     GetMyClanJoinRequests({this, answer}, false);
                                   }
                                 },
                                 ErrorTo(reply)});
}

}  // namespace quimbrell
