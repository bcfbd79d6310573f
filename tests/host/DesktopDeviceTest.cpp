#include "engine/storage/File.h"
#include "engine/storage/Profile.h"
#include "host/DesktopDevice.h"
#include "tests/support/EngineTest.h"

namespace {

using DesktopDeviceTest = EngineTest;

// A profile's first start gives the device an identity that every later start finds in the profile; its file
// goes to the disk on the storage's writer, so that the first start's frames do not wait for the flush.
TEST_F(DesktopDeviceTest, TheIdentityMadeAtTheFirstStartIsWrittenInTheBackgroundAndKept) {
  const std::filesystem::path path = engine::Profile::Folder() / "device.json";
  ASSERT_FALSE(engine::File::Exists(path));
  const std::uint64_t handedOver = engine::File::WritesHandedOver();
  const std::string id = host::DesktopDevice().UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(engine::File::WritesHandedOver(), handedOver + 1);
  EXPECT_EQ(host::DesktopDevice().UniqueIdentifier(), id);  // seen at once, before the writer is done
  engine::File::AwaitWrites();
  ReopenProfile();
  EXPECT_EQ(host::DesktopDevice().UniqueIdentifier(), id);
  EXPECT_EQ(engine::File::WritesHandedOver(), handedOver + 1);  // nothing written again
}

}  // namespace
