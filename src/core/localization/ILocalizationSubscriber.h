/*
 * Passes the new language code to listeners, which share one ISubscriber base through virtual
 * inheritance.
 */
#pragma once

#include <string>

#include "core/managers/ISubscriber.h"

namespace quimbrell {

struct LanguageChangedSignal {
  std::string ActiveLanguageCode;
};

class ILocalizationSubscriber : public virtual ISubscriber {
 public:
  virtual void LanguageChanged(const LanguageChangedSignal& signal) = 0;
};

}  // namespace quimbrell
