#pragma once

#include <vector>

#include "backend/api/model/EnvelopeRecords.h"

namespace quimbrell {
class SerializableData;
}

namespace NimbCore {

ENGINE_ENUM(PatchOperationType, remove, replace, add);

using Patches = std::vector<Core::Model::PatchRequest>;

Core::Model::PatchRequest MakePatch(std::string path, PatchOperationType operation, engine::Json value);

// What turns one version of a section into another, field by field. Maps are patched by element, and a list
// that has elements is always sent whole.
Patches CreatePatches(quimbrell::SerializableData& before, quimbrell::SerializableData& after);

}  // namespace NimbCore
