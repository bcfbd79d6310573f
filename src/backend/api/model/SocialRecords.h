#pragma once

#include "backend/api/model/Record.h"

// Lists of other players, and mail.
namespace Core::Model {

struct ListEntity : Record<ListEntity> {
  Text appuid;
  Text uvid;  // the vendor's user id

  void Fields(engine::Archive& a);
};

struct ListGetResponse : Record<ListGetResponse> {
  List<ListEntity> list;

  void Fields(engine::Archive& a);
};

// One sign-in vendor's ids, to put into a list.
struct ListRequest : Record<ListRequest> {
  Text vid;  // vendor code
  List<std::string> lst;

  void Fields(engine::Archive& a);
};

struct ListMembers : Record<ListMembers> {
  Map<std::vector<std::string>> list;  // ids by vendor code, or under "appuid"

  void Fields(engine::Archive& a);
};

struct ListSendMembersResponse : Record<ListSendMembersResponse> {
  List<std::string> valid;
  List<std::string> invalid;

  void Fields(engine::Archive& a);
};

struct ListSendResponse : Record<ListSendResponse> {
  Map<std::string> valid;
  List<std::string> invalid;

  void Fields(engine::Archive& a);
};

struct MessageRequest : Record<MessageRequest> {
  Text type;
  Text message;  // JSON text
  Text exp;

  void Fields(engine::Archive& a);
};

struct MessageInfo : Record<MessageInfo> {
  Text type;
  engine::Json message;
  Text appuid;
  Text from;
  Text exp;
  Text mid;  // the id, which is also its time in server seconds
  Text ts;

  void Fields(engine::Archive& a);
};

struct MessageInfos : RecordList<MessageInfos, MessageInfo> {};

struct MessageList : Record<MessageList> {
  List<MessageInfo> messages;

  void Fields(engine::Archive& a);
};

struct BatchMessageRequestTargetBody : Record<BatchMessageRequestTargetBody> {
  Text type;
  Text message;

  void Fields(engine::Archive& a);
};

struct BatchMessageRequestTarget : Record<BatchMessageRequestTarget> {
  Text appuid;
  std::optional<BatchMessageRequestTargetBody> body;

  void Fields(engine::Archive& a);
};

struct BatchMessageRequest : Record<BatchMessageRequest> {
  List<BatchMessageRequestTarget> messages;
  std::optional<BatchMessageRequestTargetBody> _template;

  void Fields(engine::Archive& a);
};

}  // namespace Core::Model
