/*
 * Hands the level's text to the localized label under the key "Level", with "?" from waking until
 * Set is called again.
 */
#include "match3/view/hud/LevelNameView.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(LevelNameView);

void LevelNameView::Fields(engine::Archive& a) { a("levelNameText", levelNameText); }

void LevelNameView::Set(const std::string& text) { levelNameText->SetReplacementList({"Level", text}); }

}  // namespace Match3
