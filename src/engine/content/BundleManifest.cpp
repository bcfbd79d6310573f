/*
 * Hands the manifest's one field to an Archive under its key.
 */
#include "engine/content/BundleManifest.h"

namespace engine {

ENGINE_ASSET(BundleManifest);

void BundleManifest::Fields(Archive& a) { a("hashes", hashes); }

}  // namespace engine
