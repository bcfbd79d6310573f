/*
 * Binds the members of the list and mail records to their JSON names. Records inside records, such
 * as the messages of a batch and their bodies, are reached through the outer Fields and then
 * visited through their own. MessageInfos has no Fields, since it is written as a bare list.
 */
#include "backend/api/model/SocialRecords.h"

namespace Core::Model {

void ListEntity::Fields(engine::Archive& a) {
  a("appuid", appuid);
  a("uvid", uvid);
}

void ListGetResponse::Fields(engine::Archive& a) { a("list", list); }

void ListRequest::Fields(engine::Archive& a) {
  a("vid", vid);
  a("lst", lst);
}

void ListMembers::Fields(engine::Archive& a) { a("list", list); }

void ListSendMembersResponse::Fields(engine::Archive& a) {
  a("valid", valid);
  a("invalid", invalid);
}

void ListSendResponse::Fields(engine::Archive& a) {
  a("valid", valid);
  a("invalid", invalid);
}

void MessageRequest::Fields(engine::Archive& a) {
  a("type", type);
  a("message", message);
  a("exp", exp);
}

void MessageInfo::Fields(engine::Archive& a) {
  a("type", type);
  a("message", message);
  a("appuid", appuid);
  a("from", from);
  a("exp", exp);
  a("mid", mid);
  a("ts", ts);
}

void MessageList::Fields(engine::Archive& a) { a("messages", messages); }

void BatchMessageRequestTargetBody::Fields(engine::Archive& a) {
  a("type", type);
  a("message", message);
}

void BatchMessageRequestTarget::Fields(engine::Archive& a) {
  a("appuid", appuid);
  a("body", body);
}

void BatchMessageRequest::Fields(engine::Archive& a) {
  a("messages", messages);
  // The member has an underscore because template is a C++ keyword; the name in JSON has none.
  a("template", _template);
}

}  // namespace Core::Model
