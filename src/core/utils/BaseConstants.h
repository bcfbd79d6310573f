/*
 * Gathers the shared texts and times that other code refers to by name. They are inline constants,
 * so each including file can use them without a separate definition.
 */
#pragma once

namespace quimbrell {

namespace BaseConstants {
inline constexpr char TAG_MANAGER[] = "Manager";
inline constexpr char PLAYERPREF_SERIALQUEST_ACTIVATION_TIME[] = "SerialQuestActivationTime_";
inline constexpr char PLAYERPREF_SERIALQUEST_EXPIRATION_TIME[] = "SerialQuestExpirationTime";
inline constexpr char PLAYERPREF_LANGUAGE[] = "Language";
inline constexpr char TASK_PARAMETER_TARGET[] = "Target";
inline constexpr char TASK_INPUT_ANY[] = "Any";
inline constexpr char TASK_INPUT_ALL[] = "All";
}  // namespace BaseConstants

// In seconds.
namespace BaseConfigurableVariables {
inline constexpr float TAP_HOLD_TIME = 1;
// Lies below TAP_HOLD_TIME: 0.25 against 1 second, so the start of a hold comes a quarter of the
// way in.
inline constexpr float TAP_HOLD_START_TIME = 0.25f;
}  // namespace BaseConfigurableVariables

// The names of the quest engine's catalogues.
namespace BaseXMLFileKeys {
inline constexpr char TaskTypes[] = "TaskTypes";
inline constexpr char Quests[] = "Quests";
inline constexpr char QuestTypes[] = "QuestTypes";
inline constexpr char SerialQuests[] = "SerialQuests";
}  // namespace BaseXMLFileKeys

}  // namespace quimbrell
