/*
 * Passes the seven tuning values of a shake to the archive, each under a key equal to its field's
 * name.
 */
#include "match3/view/pieces/ContainerShakeAwayParameters.h"

namespace Match3 {

void ContainerShakeAwayParameters::Fields(engine::Archive& a) {
  a("timeDelayParameter", timeDelayParameter);
  a("diffParameterA", diffParameterA);
  a("diffParameterB", diffParameterB);
  a("firstEaseTime", firstEaseTime);
  a("firstEaseType", firstEaseType);
  a("secondEaseTime", secondEaseTime);
  a("secondEaseType", secondEaseType);
}

}  // namespace Match3
