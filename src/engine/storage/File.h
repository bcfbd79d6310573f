#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/signals/Event.h"

namespace engine {

// A file could not be read or written. The message names the file and the reason, and the code is the
// system's reason where it gave one.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  IoError(const std::string& message, std::error_code code) : std::runtime_error(message), error(code) {}

  std::error_code code() const { return error; }

 private:
  std::error_code error;
};

// Whole-file operations. Those that write create missing folders and respect the profile's size limit.
// Every failure is an IoError.
class File {
 public:
  using Path = std::filesystem::path;

  static bool Exists(const Path& path);
  static std::uint64_t Size(const Path& path);  // 0 when there is no such file
  static std::string Read(const Path& path);
  // The same bytes, shared: those still on their way to the disk are not copied.
  static std::shared_ptr<const std::string> ReadShared(const Path& path);

  // Whenever the process dies, the file holds either all of its old bytes or all of the new ones.
  static void Write(const Path& path, std::string_view bytes);
  // The same, but the bytes reach the disk on a thread of their own, in the order of these calls, so that the
  // frame need not wait for the disk. Every operation of this class sees the new bytes at once. What fails
  // there is logged, leaves the old file, and is told to WriteFailed, with the path as it was given and the
  // system's reason, on the main thread at a later frame. Once the open profile's folder has been removed
  // from outside, what is handed over for it is dropped, with one warning.
  static void WriteInBackground(const Path& path, std::string bytes);
  // The same for bytes that others hold too, which must not change from now on.
  static void WriteInBackground(const Path& path, std::shared_ptr<const std::string> bytes);
  // The same for bytes that ReadShared gave for `source`: where the writer has put those very bytes there and
  // nothing has touched that file since, the new file becomes a second name of it instead of being written
  // again. Neither may then be changed in place (Append, Truncate); a replacement is a new file.
  static void WriteInBackground(const Path& path, std::shared_ptr<const std::string> bytes,
                                const Path& source);
  // Deletes a file in the same way, after the writes handed over before; a missing one is no error.
  static void DeleteInBackground(const Path& path);
  // Until every write in the background has reached the disk or failed. A pause, closing the application and
  // closing the profile wait too.
  static void AwaitWrites();
  static bool IsWriting();  // whether any write is still on its way
  // How many writes and deletions have been handed to the background so far, and whether the first `count` of
  // them have all reached the disk or failed: what must not go on before a write that it asked for is on the
  // disk waits for it so, frame by frame.
  static std::uint64_t WritesHandedOver();
  static bool HaveWritten(std::uint64_t count);
  static void AwaitWritten(std::uint64_t count);  // blocks until they have
  static Event<const Path&, std::error_code>& WriteFailed();
  static void Copy(const Path& from, const Path& to);

  static void Append(const Path& path, std::string_view bytes);
  static void Truncate(const Path& path, std::uint64_t size);
  // Lengthens the file to `size` bytes, if it is shorter, with zeros that take room on the disk as written
  // ones would; where the file system can set the room aside itself, they are not written.
  static void Reserve(const Path& path, std::uint64_t size);

  // Removes a file, or a folder with all that it holds. A missing one is no error.
  static void Delete(const Path& path);
  static void CreateFolder(const Path& path);
};

}  // namespace engine
