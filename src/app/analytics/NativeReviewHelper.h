/*
 * Passes the request straight to the host's review prompt, keeping no state.
 */
#pragma once

#include "host/Reporting.h"

namespace quimbrell {

struct NativeReviewHelper {
  static void RequestReview() { host::ReviewPrompt::Get().Request(); }
};

}  // namespace quimbrell
