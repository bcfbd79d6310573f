#pragma once

#include "backend/api/model/Record.h"

// Replies, batches, patches, temporary data and apps.
namespace Core::Model {

// A reply as the client core hands it on, or one answer of a batch.
struct Response : Record<Response> {
  Text status;   // "success" or "error"
  Text data;     // the body, unread
  Long code;     // the HTTP status
  Text message;  // only in a batch

  void Fields(engine::Archive& a);
};

// One call inside a batch.
struct Request : Record<Request> {
  Text method;
  Text path;  // with its query
  Text body;

  void Fields(engine::Archive& a);
};

struct BatchRequest : Record<BatchRequest> {
  List<Request> requests;

  void Fields(engine::Archive& a);
};

struct BatchResponse : Record<BatchResponse> {
  List<Response> responses;

  void Fields(engine::Archive& a);
};

// One change to a saved section.
struct PatchRequest : Record<PatchRequest> {
  Text path;
  Text op;  // "add", "replace" or "remove"
  engine::Json value;

  void Fields(engine::Archive& a);
};

struct Patch : Record<Patch> {
  List<PatchRequest> requests;

  void Fields(engine::Archive& a);
};

struct HttpError : Record<HttpError> {
  Text code;

  void Fields(engine::Archive& a);
};

struct ErrorResponse : Record<ErrorResponse> {
  Text status;
  std::optional<HttpError> error;
  Int code;
  Text message;

  void Fields(engine::Archive& a);
};

struct UserTmpData : Record<UserTmpData> {
  Text value;
  Long ttl;  // seconds

  void Fields(engine::Archive& a);
};

struct App : Record<App> {
  Text id;
  Text name;
  Text services;

  void Fields(engine::Archive& a);
};

}  // namespace Core::Model
