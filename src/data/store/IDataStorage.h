#pragma once

#include "data/sections/SerializableData.h"
#include "engine/signals/Event.h"

namespace quimbrell {

ENGINE_ENUM(DataStorageLoadResult, Disabled, Failed, Success, UpdaterFailed);

using ResultHandler = engine::Action<bool>;
using LoadDataHandler = engine::Action<DataStorageLoadResult>;

// A place where the sections are kept. Records pass between it and the data store shared, not copied.
class IDataStorage {
 public:
  virtual ~IDataStorage() = default;

  virtual bool EnableLoad() const = 0;
  virtual bool EnableSync() const = 0;
  virtual bool IsReady() const = 0;  // it holds usable data

  // Forgets everything that it holds.
  virtual void Clear(ResultHandler callback) = 0;
  // Becomes ready on default records, all marked as changed.
  virtual void InitEmpty(ResultHandler callback) = 0;
  // Loads and patches every section, and reports exactly one result.
  virtual void LoadData(LoadDataHandler callback) = 0;
  // Persists the sections marked as changed. The callback may be absent.
  virtual void SyncData(ResultHandler callback) = 0;

  virtual std::shared_ptr<SerializableData> GetData(const std::string& keyword) const = 0;
  // Marks the section as changed, and tells whether the record was taken.
  virtual bool SetData(const std::string& keyword, std::shared_ptr<SerializableData> data) = 0;
  virtual void CopyAllData(SectionMap& into) const = 0;
  // Where the load moved the copies of a save that it found but could not read; empty when it found none.
  virtual std::filesystem::path UnreadableCopiesFolder() const { return {}; }
};

}  // namespace quimbrell
