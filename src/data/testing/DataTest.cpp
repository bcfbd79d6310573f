/*
 * Sends one small record on a round trip through a DataSyncer. OnStart runs Load, which waits for
 * activation, creates the syncer and asks for the record. The callback then sets isInit, on which
 * the coin label and both ways of sending depend.
 */
#include "data/testing/DataTest.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/adaptors/Debugger.h"
#include "engine/Engine.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_COMPONENT(DataTest);

void SerializableCommon::Fields(engine::Archive& a) {
  a("coin", coin);
  a("diamond", diamond);
}

void DataTest::Fields(engine::Archive& a) {
  a("DataText", DataText);
  a("Sync", Sync);
}

void DataTest::OnStart() { Run(Load()); }

engine::Routine DataTest::Load() {
  co_await engine::Seconds(0.01);
  DataText->SetText("Initiating");
  co_await nimb->WaitForActivation();
  // A section of its own, so that trying this out never touches the player's.
  CommonDataSyncer.emplace("DataTest", nimb->Client());
  CommonDataSyncer->LoadDataAsync(record, [this](const auto&) { isInit = true; });
}

void DataTest::OnUpdate() {
  if (isInit) DataText->SetText(std::to_string(record->coin));
}

void DataTest::Persist() {
  // Until the load answers, record holds its initial zeros and CommonDataSyncer may still be
  // empty, so nothing is sent.
  if (!isInit) return;
  CommonDataSyncer->PersistData(*record);
  Sync->SetText(std::to_string(record->coin));
}

void DataTest::OnApplicationQuit() {
  NimbCore::Adaptors::Debugger::debug("Exit");
  if (isInit) CommonDataSyncer->PersistData(*record);
}

}  // namespace quimbrell
