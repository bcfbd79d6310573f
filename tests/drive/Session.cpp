#include "tests/drive/Session.h"

#include <array>
#include <thread>

#include "app/startup/Preloader.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Window.h"
#include "engine/base/FrameTiming.h"
#include "engine/content/Markup.h"
#include "engine/content/PackedContent.h"
#include "engine/crypto/Uuid.h"
#include "engine/net/Http.h"
#include "engine/render/Screen.h"
#include "engine/storage/File.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "tests/drive/Gestures.h"

namespace drive {

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr DateTime firstStart = std::chrono::sys_days(2026y / 1 / 7) + 4h;
// A backend on this machine answers well within this even when the machine is busy; one frozen on purpose is
// given up on sooner, so that an outage takes little real time.
constexpr double httpTimeout = 10;
constexpr double frozenHttpTimeout = 2;
constexpr int framesBetweenLabelChecks = 30;

DateTime StartTime(const std::filesystem::path& clockFile) {
  if (!File::Exists(clockFile)) return firstStart;
  return DateTime(TimeSpan(ParseNumber<std::int64_t>(File::Read(clockFile)).value())) + 1s;
}

// Words joined by dots, such as "ui.gift.title"; not a number, a sentence or an abbreviation.
bool LooksLikeKey(std::string_view text) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const auto isKeyPart = [&](char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.';
  };
  const size_t dot = text.find('.');
  return dot != text.npos && dot >= 2 && !text.ends_with('.') && isLetter(text[0]) &&
         std::ranges::all_of(text, isKeyPart) && std::ranges::any_of(text.substr(dot), isLetter);
}

// Whether a class is a label is asked of the type system once. The answers are looked up by a few bits of
// the class's address, and only where two classes share those in the table that keeps them all.
bool IsLabel(const Component& component) {
  struct Known {
    const std::type_info* type = nullptr;
    bool isLabel = false;
  };
  static std::array<Known, 256> recent;
  static std::unordered_map<const std::type_info*, bool> all;
  const std::type_info* type = &typeid(component);
  Known& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
  if (slot.type == type) return slot.isLabel;
  const auto [known, isNew] = all.try_emplace(type);
  if (isNew) known->second = dynamic_cast<const Label*>(&component) != nullptr;
  slot = {type, known->second};
  return known->second;
}

// The active labels below the node, in the order of Scenes::FindAll, cheaply enough to look every few frames
// of a soak.
void CollectActiveLabels(const Node& node, std::vector<const Label*>& labels) {
  // A label is drawn, so a part of the tree that draws nothing holds none.
  if (node.DrawnComponentCountWithin() == 0) return;
  for (const auto& component : node.ComponentList()) {
    if (node.DrawnComponentCount() > 0 && IsLabel(*component))
      labels.push_back(static_cast<const Label*>(component.get()));
  }
  for (const auto& child : node.ChildList()) {
    if (child->IsActiveSelf()) CollectActiveLabels(*child, labels);
  }
}

}  // namespace

Session::Session(Options given)
    : options(std::move(given)),
      profileFolder(options.profile.empty() ? scratch.emplace().Path() : options.profile) {
  Time::UseSteppedClock(StartTime(ClockFile()));
  // Frames drawn in a window are there to be timed, so work in slices of a frame is cut by the wall clock.
  CountWallTimeInFrames(options.drawsInWindow);
  Random::Seed(options.seed);
  // With the time in it, a later run on this profile repeats none of this one's identifiers.
  Uuid::Seed(options.seed + std::uint64_t(Time::UtcNow().time_since_epoch().count()));
  Http::SetTimeout(httpTimeout);
  Screen::Resize(options.width, options.height);
  Log::Received().Subscribe(lifetime, [this](const LogMessage& message) { Notice(message); });
  quimbrell::GameEnvironment::Options setup{profileFolder, options.backend};
  setup.isDevelopment = options.isDevelopment;
  if (!options.starter.empty())
    setup.backend.overrides = fmt::format(R"({{"starterSections":{}}})", options.starter);
  if (!options.content.empty()) setup.backend.contentFolder = content.emplace(options.content).Served();
  environment.emplace(std::move(setup));
  if (options.drawsInWindow) {
    // As the game does before its window opens, so that the title's first frames are timed as a player's.
    quimbrell::Preloader::DecodeArtAhead();
    window.emplace(
        Window::Options{.title = "quimbrell-drive", .width = options.width, .height = options.height});
  }
}

Session::~Session() {
  if (!hasQuit) Application::Close();
}

void Session::StartGame() {
  if (started != Started::Nothing) return;
  started = Started::Game;
  LaunchGame(*this);
  MountMarkup();
}

void Session::StartContent() {
  if (started != Started::Nothing) return;
  started = Started::Content;
  PackedContent::MountEverything();
  MountMarkup();
}

void Session::MountMarkup() {
  if (options.markup.empty()) return;
  std::set<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           options.markup, std::filesystem::directory_options::follow_directory_symlink)) {
    if (entry.path().extension() == ".xml") paths.insert(entry.path());
  }
  std::vector<MarkupFile> files;
  for (const auto& path : paths) files.push_back({path, File::Read(path)});
  markup = std::make_shared<MarkupSource>(CompileMarkup(files));
  Assets::Mount(markup);
}

void Session::FreezeBackend(double seconds) {
  Http::SetTimeout(frozenHttpTimeout);
  thawAt = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(seconds));
}

void Session::ThawBackend() {
  Http::SetTimeout(httpTimeout);
  thawAt.reset();
}

void Session::StepUnchecked() {
  if (Application::IsQuitting()) throw Error("the game has quit");
  if (thawAt && std::chrono::steady_clock::now() >= *thawAt) ThawBackend();
  drive::Step();
  // Frames drawn in a window come as often as in a player's, at the game's frame rate.
  if (window && options.isPaced) window->WaitForNextFrame();
}

void Session::Step() {
  StepUnchecked();
  Time::FrameCount() % framesBetweenLabelChecks == 0 ? Check() : ThrowLoggedFault();
}

void Session::StepOverOutsideTexts() {
  StepUnchecked();
  ThrowLoggedFault();
}

void Session::RunFor(double seconds) {
  for (const double end = Time::Unscaled() + seconds - 1e-6; Time::Unscaled() < end;) Step();
}

void Session::StepAtRealPace() {
  Step();
  std::this_thread::sleep_for(4ms);
}

void Session::RunUntil(const std::function<bool()>& condition, double seconds, std::string_view what) {
  for (const Patience patience(seconds); !condition(); patience.Step(*this)) {
    if (patience.IsOver()) throw Error("{} after {} s", what, seconds);
  }
}

Patience::Patience(double seconds)
    : gameEnd(Time::Unscaled() + seconds),
      realEnd(std::chrono::steady_clock::now() +
              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                  std::chrono::duration<double>(seconds))) {}

bool Patience::IsOver() const {
  return Time::Unscaled() >= gameEnd && std::chrono::steady_clock::now() >= realEnd;
}

void Patience::Step(Session& session) const {
  Time::Unscaled() < gameEnd ? session.Step() : session.StepAtRealPace();
}

void Session::Notice(const LogMessage& message) {
  const bool isFault =
      (message.type == LogType::Exception && !isTolerant) || message.text.starts_with(Assets::missingPrefix);
  if (isFault && !fault)
    fault = message.where.empty() ? message.text : fmt::format("{} (in {})", message.text, message.where);
}

void Session::ThrowLoggedFault() {
  if (fault) throw Error("the game logged: {}", *std::exchange(fault, std::nullopt));
}

void Session::Check() {
  ThrowLoggedFault();
  if (isTolerant || hasQuit) return;
  std::vector<const Label*> labels;
  for (const auto& scene : Scenes::All()) {
    for (const auto& root : scene->Roots()) {
      if (root->IsActive()) CollectActiveLabels(*root, labels);
    }
  }
  for (const Label* label : labels) {
    if (label->IsEnabled() && LooksLikeKey(label->Text()) && !label->node->GetInParent<InputField>()) {
      throw Error("{} shows the untranslated key {}", label->node->Path(), label->Text());
    }
  }
}

void Session::SaveClock() const {
  File::Write(ClockFile(), std::to_string(Time::UtcNow().time_since_epoch().count()));
}

void Session::Quit() {
  if (std::exchange(hasQuit, true)) return;
  SaveClock();
  Application::Close();
  ThrowLoggedFault();
}

void Session::ShowWindow() {
  if (this->window) throw Error("the frames are already drawn in a window");
  Window window({.title = "quimbrell-drive", .width = options.width, .height = options.height});
  window.Run();
  hasQuit = true;
  SaveClock();
}

void Session::Kill() {
  SaveClock();
  std::fflush(nullptr);
  // What was handed to the disk before the kill reaches it, as a kill's scripts expect.
  File::AwaitWritten(File::WritesHandedOver());
  ScratchFolder::RemoveAll();
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace drive
