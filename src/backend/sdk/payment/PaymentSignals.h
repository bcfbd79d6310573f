#pragma once

#include "backend/api/model/PaymentRecords.h"

namespace NimbCore {

// The package's contents have been granted.
struct PaymentSuccessSignal {
  Core::Model::Package Package;
  bool IsSupport = false;
};

struct PaymentFailSignal {
  Core::Model::Package Package;
  bool IsUserCanceled = false;
  bool IsSupport = false;
};

}  // namespace NimbCore
