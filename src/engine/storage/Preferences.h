#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Small values that belong to the open profile. Changes reach the disk on Save, on pause and at exit.
// A key holds one value; reading a text as a number, or a number as a text, gives the fallback.
class Preferences {
 public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // A failure is logged, not thrown; the changes are kept for the next attempt.
  static bool Save();

  // Whether the profile had a file of preferences that could not be read, or that was passed over. It was set
  // aside, and the preferences started empty.
  static bool WasDamaged();

  // For a file that reads but belongs elsewhere, as another profile's: it is set aside as it is, and the
  // preferences start empty, as after damage. Call it before anything reads them.
  static void PassOver(std::string_view why);

 private:
  friend class Profile;
  static void Open(const std::filesystem::path& file);
  static void Close();
};

}  // namespace engine
