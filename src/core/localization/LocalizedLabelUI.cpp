/*
 * Connects the translation logic of the base class to a label, which Init finds and GetText and
 * SetText then use.
 */
#include "core/localization/LocalizedLabelUI.h"

#include "data/logs/LogManager.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_COMPONENT(LocalizedLabelUI);

void LocalizedLabelUI::Fields(engine::Archive& a) {
  LocalizationLabelBase::Fields(a);
  a("targetLabel", _targetLabel);
}

bool LocalizedLabelUI::Init() {
  // A label set by the template is kept; the node's own is only the substitute. False makes the
  // base try again at its next refresh.
  if (!_targetLabel) _targetLabel = node->Get<engine::Label>();
  if (!_targetLabel) LogManager::sendLogErrorEvent("TargetLabel is null", LogPriority::HIGH);
  return static_cast<bool>(_targetLabel);
}

std::string LocalizedLabelUI::GetText() const { return _targetLabel ? _targetLabel->Text() : ""; }

void LocalizedLabelUI::SetText(std::string text) {
  if (_targetLabel) _targetLabel->SetText(text);
}

}  // namespace quimbrell
