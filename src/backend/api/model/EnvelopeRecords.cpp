/*
 * Maps the records that wrap other calls and answers to their wire keys. A batch is a list of
 * Requests and comes back as a list of Responses.
 */
#include "backend/api/model/EnvelopeRecords.h"

namespace Core::Model {

void Response::Fields(engine::Archive& a) {
  a("status", status);
  a("data", data);
  a("code", code);
  a("message", message);
}

void Request::Fields(engine::Archive& a) {
  a("method", method);
  a("path", path);
  // One Text holding the whole body, so a record has to be serialised before it is put here.
  a("body", body);
}

void BatchRequest::Fields(engine::Archive& a) { a("requests", requests); }

void BatchResponse::Fields(engine::Archive& a) { a("responses", responses); }

void PatchRequest::Fields(engine::Archive& a) {
  a("path", path);
  a("op", op);
  a("value", value);
}

void Patch::Fields(engine::Archive& a) { a("requests", requests); }

void HttpError::Fields(engine::Archive& a) { a("code", code); }

void ErrorResponse::Fields(engine::Archive& a) {
  a("status", status);
  a("error", error);
  // An Int, while the code inside error is Text and that of a Response is a Long.
  a("code", code);
  a("message", message);
}

void UserTmpData::Fields(engine::Archive& a) {
  a("value", value);
  a("ttl", ttl);
}

void App::Fields(engine::Archive& a) {
  a("id", id);
  a("name", name);
  a("services", services);
}

}  // namespace Core::Model
