/*
 * Gathers facts about a Linux machine from uname, /proc, /sys and SDL, and keeps an identity per
 * profile in device.json. The constructor reads the unchanging facts once, while display, graphics
 * and memory are asked for at each call. GetIdentity loads or makes the identity on first use, and
 * both the unique identifier and the installation record come from it. Values that cannot be read
 * mostly fall back to defaults; a missing renderer throws.
 */
#include "host/DesktopDevice.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/utsname.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/base/Text.h"
#include "engine/crypto/Uuid.h"
#include "engine/crypto/Version.h"
#include "engine/routines/Routine.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"

namespace host {
namespace {

// Assumed when SDL's video is not running or cannot describe the desktop.
constexpr Display usualMonitor{.width = 1920, .height = 1080, .dotsPerInch = 96};

std::string FirstLine(const char* path, std::string_view fallback) {
  std::ifstream file(path);
  // A file that cannot be opened leaves the line empty, which leads to the fallback just as a
  // blank first line does.
  std::string line;
  std::getline(file, line);
  return std::string(engine::Trim(line).empty() ? fallback : engine::Trim(line));
}

std::string ProcessorFact(std::string_view name) {
  std::ifstream file("/proc/cpuinfo");
  for (std::string line; std::getline(file, line);) {
    // The first match wins, so with several processors the first one speaks for all. "cpu MHz :
    // 2400.000" gives "2400.000".
    if (line.starts_with(name)) return std::string(engine::Trim(line.substr(line.find(':') + 1)));
  }
  return "";
}

std::string Locale() {
  // SDL returns the whole list as one allocation, so a single SDL_free releases it. Only the first
  // entry, the most preferred, is used: "en" with "US" gives "en_US", and "en" without a country
  // stays "en".
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locale(SDL_GetPreferredLocales(), SDL_free);
  if (!locale || !locale->language) return "en_US";
  return locale->country ? fmt::format("{}_{}", locale->language, locale->country) : locale->language;
}

engine::Routine AnswerWithoutIdentifier(engine::Action<std::string, std::string> answer) {
  // The wait keeps the promise of an answer in a later frame. An empty error means success, so the
  // caller gets an empty identifier and no failure.
  co_await engine::NextFrame();
  answer("", "");
}

}  // namespace

std::unique_ptr<Device> Device::MakeDesktopForm() { return std::make_unique<DesktopDevice>(); }

DesktopDevice::DesktopDevice() {
  utsname system{};
  uname(&system);
  facts = {
      .model = FirstLine("/sys/class/dmi/id/product_name", system.machine),
      .name = system.nodename,
      .type = "Desktop",
      .locale = Locale(),
      .systemName = system.sysname,
      .systemVersion = system.release,
      .systemBuild = system.version,
      .operatingSystem = fmt::format("{} {}", system.sysname, system.release),
      .memoryMegabytes = SDL_GetSystemRAM(),
      .processorType = ProcessorFact("model name"),
      .processorCount = SDL_GetCPUCount(),
      .processorMegahertz =
          static_cast<int>(engine::ParseNumber<double>(ProcessorFact("cpu MHz")).value_or(0)),
  };
}

Installation DesktopDevice::GetInstallation() {
  const Identity& known = GetIdentity();
  const auto version = engine::Version::Parse(known.version);
  // Packs the version into one number: 1.2.3 becomes 1002003. Numbers keep the order of versions
  // only while minor and build stay below 1000, since 2.1000.0 would equal 3.0.0.
  return {version.major * 1'000'000 + version.minor * 1'000 + version.build, known.installDate,
          known.updateDate};
}

Display DesktopDevice::GetDisplay() {
  SDL_DisplayMode mode;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) return usualMonitor;
  Display display{mode.w, mode.h};
  // Some displays report a size but no density; the size is kept and only the density is assumed.
  if (SDL_GetDisplayDPI(0, &display.dotsPerInch, nullptr, nullptr) != 0) {
    display.dotsPerInch = usualMonitor.dotsPerInch;
  }
  return display;
}

// The renderer draws textured triangles and nothing else, so most capabilities stay off.
GraphicsFacts DesktopDevice::GetGraphics() {
  SDL_RendererInfo renderer;
  if (SDL_GetRenderDriverInfo(0, &renderer) != 0) throw engine::Error("No renderer: {}", SDL_GetError());
  GraphicsFacts graphics{
      .name = renderer.name,
      .version = fmt::format("SDL {}.{}.{}", SDL_MAJOR_VERSION, SDL_MINOR_VERSION, SDL_PATCHLEVEL),
      .maxTextureSize = renderer.max_texture_width,
      .nonPowerOfTwoSupport = "Full",
  };
  // The array has a fixed capacity, and only its first num_texture_formats entries are filled.
  // Whether a format can be a render target is decided for the renderer as a whole, so all formats
  // get the same answer.
  for (const Uint32 format : std::span(renderer.texture_formats, renderer.num_texture_formats)) {
    graphics.textureFormats[SDL_GetPixelFormatName(format)] = true;
    graphics.renderTargetFormats[SDL_GetPixelFormatName(format)] =
        renderer.flags & SDL_RENDERER_TARGETTEXTURE;
  }
  return graphics;
}

MemoryUse DesktopDevice::GetMemoryUse() {
  const struct mallinfo2 heap = mallinfo2();
  // Blocks that malloc maps on their own lie outside the arena figures, so they are added to both
  // sums. With 30 MB used of a 40 MB arena and 20 MB mapped, 50 MB are allocated and 60 MB
  // reserved.
  return {static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
          static_cast<std::int64_t>(heap.arena + heap.hblkhd)};
}

void DesktopDevice::KeepScreenAwake(bool awake) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void DesktopDevice::RequestAdvertisingIdentifier(engine::Owner owner,
                                                 engine::Action<std::string, std::string> answer) {
  engine::Run(owner, AnswerWithoutIdentifier(std::move(answer)));
}

void DesktopDevice::Identity::Fields(engine::Archive& a) {
  a("id", id);
  a("version", version);
  a("installDate", installDate);
  a("updateDate", updateDate);
}

const DesktopDevice::Identity& DesktopDevice::GetIdentity() {
  // A filled id marks the identity as settled for this run, so the file is read at most once after
  // that.
  if (!identity.id.empty()) return identity;

  const auto path = engine::Profile::Folder() / "device.json";
  try {
    if (engine::File::Exists(path)) identity = engine::FromJson<Identity>(engine::File::Read(path));
  } catch (const std::runtime_error& error) {
    engine::Log::Warning(fmt::format("The device's identity is made anew: {}", error.what()));
  }
  // Same version as at the last start: nothing to record, and updateDate keeps its value.
  if (!identity.id.empty() && identity.version == engine::Application::Version()) return identity;

  const auto now =
      std::chrono::floor<std::chrono::seconds>(engine::Time::UtcNow()).time_since_epoch().count();
  // Only a missing id makes a new identity. After a version change the id and installDate survive,
  // and just the version and updateDate move on.
  if (identity.id.empty())
    identity = {.id = engine::ReplaceAll(engine::Uuid::New(), "-", ""), .installDate = now};
  identity.version = engine::Application::Version();
  identity.updateDate = now;
  // On the storage's writer: the first start of a profile makes it in the preloader's frames, and on a busy
  // disk the wait for it to be flushed held one of them 0.3 to 0.5 s. Whatever reads it in this run sees it
  // at once; a start after a kill before it reached the disk makes it anew, as for a profile that lost it.
  try {
    engine::File::WriteInBackground(path, engine::ToJson(identity));
  } catch (const engine::IoError& error) {
    engine::Log::Warning(error.what());
  }
  return identity;
}

}  // namespace host
