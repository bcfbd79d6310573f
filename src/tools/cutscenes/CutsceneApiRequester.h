#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdk/transport/RestRequest.h"
#include "editor/content/Level.h"
#include "story/cutscenes/CutsceneData.h"

namespace NimbCore {
class RestClient;
struct IRestResponse;
}  // namespace NimbCore

namespace quimbrell {

// The envelopes of the content server's cutscene replies.
struct CutsceneResponse : Match3Editor::CommonResponse {
  void Fields(engine::Archive& a);

  std::optional<CutsceneData> data;
};

struct CutsceneListResponse : Match3Editor::CommonResponse {
  void Fields(engine::Archive& a);

  std::optional<std::vector<CutsceneData>> data;
};

// The cutscene records that authors keep on the content server. Each request goes once and is never sent
// again; a status of 400 or more hands the reply body to onError. The requests end with the requester.
class CutsceneApiRequester {
 public:
  using RecordCallback = engine::Action<const CutsceneData&>;
  using ListCallback = engine::Action<const std::vector<CutsceneData>&>;
  using ErrorCallback = engine::Action<const std::string&>;

  static constexpr char ApiPath[] = "/editor/cutscenes";

  CutsceneApiRequester();
  ~CutsceneApiRequester();
  CutsceneApiRequester(const CutsceneApiRequester&) = delete;

  void Create(const CutsceneData& cutsceneData, RecordCallback onSucces, ErrorCallback onError);
  void Read(ListCallback onSucces, ErrorCallback onError);
  // The first record whose key has that value; an empty list is an error.
  void Read(const std::string& key, const std::string& value, RecordCallback onSucces, ErrorCallback onError);
  void Update(const CutsceneData& cutsceneData, RecordCallback onSucces, ErrorCallback onError);
  void Delete(int id, RecordCallback onSucces, ErrorCallback onError);

  const std::string BasePath;  // the content server's origin

 private:
  using ReplyCallback = engine::Action<const NimbCore::IRestResponse&>;

  void Send(NimbCore::Method method, const std::string& path, std::optional<std::string> body,
            std::vector<std::pair<std::string, std::string>> query, ReplyCallback callback);
  void SendForRecord(NimbCore::Method method, const std::string& path, std::optional<std::string> body,
                     RecordCallback onSucces, ErrorCallback onError);

  std::unique_ptr<NimbCore::RestClient> restClient;
};

}  // namespace quimbrell
