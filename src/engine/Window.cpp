#include "engine/Window.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <optional>
#include <thread>

#include "engine/Application.h"
#include "engine/FramePacer.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

constexpr glm::ivec2 smallestSize(640, 360);
constexpr int pausedWaitMilliseconds = 100;
constexpr double frameSeconds = 1 / 60.0;

constexpr std::pair<SDL_Keycode, Key> namedKeys[] = {
    {SDLK_ESCAPE, Key::Escape},  {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_TAB, Key::Tab},        {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},  {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},        {SDLK_LSHIFT, Key::Shift},   {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},  {SDLK_RCTRL, Key::Control},  {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt}};

std::optional<Key> KeyOf(SDL_Keycode code) {
  for (const auto& [named, key] : namedKeys) {
    if (named == code) return key;
  }
  return code >= ' ' && code <= '~' ? std::optional(KeyFor(char(code))) : std::nullopt;
}

std::optional<MouseButton> ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

uint32_t FlagsFor(const Window::Options& options) {
  return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
         (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// With no display the platform falls back to a driver whose windows nobody can see.
void RequireDisplay() {
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
    throw Error("Cannot open a window: there is no display.");
}

}  // namespace

class Window::Native {
 public:
  explicit Native(const Options& options)
      : device(options.title, {options.width, options.height}, FlagsFor(options)) {
    RequireDisplay();
    SDL_SetWindowMinimumSize(device.NativeWindow(), smallestSize.x, smallestSize.y);
    SDL_StopTextInput();
    FollowSize();
    Loop::On(Phase::Draw).Subscribe(lifetime, [this] { Draw(); });
  }

  void Run() {
    while (!Application::IsQuitting()) {
      for (SDL_Event event; SDL_PollEvent(&event);) Take(event);
      if (Application::IsPaused()) {
        SDL_WaitEventTimeout(nullptr, pausedWaitMilliseconds);
        continue;
      }
      FollowSize();
      frameBegan = FramePacer::Clock::now();
      Loop::Step();
      FollowTyping();
      isBackToBack = !IsPaced();
      if (!isBackToBack) WaitForNextFrame();
      if (isBackToBack && !isShown) std::this_thread::sleep_until(FramePacer::SoonestEndUndrawn(frameBegan));
    }
    Application::Close();
  }

  void WaitForNextFrame() { pacer.Wait(); }

 private:
  // Frames back to back end after this long, whatever the game says: a start that waits for the player or
  // the network under its title, as at a lost connection, would otherwise hold a core for nothing.
  static constexpr double unpacedSecondsAtMost = 3;

  // Frames back to back while the game asks for them: the start's steps under its title wait for frames,
  // 20 of them between the window's showing and the café's being ready, most of which took 3 to 8 ms of
  // their sixtieth of a second.
  bool IsPaced() {
    if (Application::AreFramesPaced()) {
      unpacedSince.reset();
      return true;
    }
    if (!unpacedSince) unpacedSince = Time::Realtime();
    return Time::Realtime() - *unpacedSince > unpacedSecondsAtMost;
  }

  // The painter's part and the renderer's, which draws and shows the frame, are timed apart. The display's
  // refresh is not waited for, so that both are the frame's own work. What the frame then leaves of a
  // sixtieth of a second, the longest frame that a player does not feel, goes to work made ahead.
  void Draw() {
    // The player sees only the last of the frames back to back within a display's sixtieth of a second. Under
    // the title the start's frames took 7 to 10 ms, 6 to 7 of them the title's drawing, while the steps of
    // the café's build that they waited for took 0.1 to 2.8 ms of them.
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    isShown = !isBackToBack || !pacer.IsShownTooSoon(frameBegan, now);
    if (!isShown) return;
    pacer.NoteShown(now);
    // Neither drawn nor shown: the window shows the frame before, of the cover alone, for a refresh longer.
    // What lies beneath has changed, and the frames after draw it into the copy. What the frame's own work
    // leaves of it goes to work made ahead, as a drawn frame's does: a frame held for that leaves the room
    // that no drawn one has for a texture larger than a sheet on memory new to the process.
    if (painter.IsHeld()) {
      Screen::SetReadyToUncover(false);
      FrameRecorder::Note("a frame held behind a cover");
      device.UseSpareTime(frameSeconds - (Time::Realtime() - Time::Unscaled()));
      return;
    }
    {
      const FrameRecorder::Scope scope("letting go");
      device.BeginFrame(Screen::Size());
    }
    {
      const FrameRecorder::Scope scope("painting");
      painter.Draw(device);
      Screen::SetReadyToUncover(painter.Painting().IsReadyToUncover());
    }
    {
      const FrameRecorder::Scope scope("showing");
      SDL_RenderPresent(device.Native());
    }
    FrameRecorder::NoteShown(FramePacer::Rate());
    // The wall clock since the frame began, the drive's stepped clock counting it too when it draws in a
    // window.
    device.UseSpareTime(frameSeconds - (Time::Realtime() - Time::Unscaled()));
  }

  void FollowSize() { Screen::Resize(device.PixelSize().x, device.PixelSize().y); }

  // The input method is on only in a field, or it would swallow the game's keys.
  static void FollowTyping() {
    if (Keyboard::IsTyping() == bool(SDL_IsTextInputActive())) return;
    Keyboard::IsTyping() ? SDL_StartTextInput() : SDL_StopTextInput();
  }

  void Take(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return Application::Quit();
      case SDL_APP_LOWMEMORY:
        return Application::ReportLowMemory();
      case SDL_WINDOWEVENT:
        return TakeWindowEvent(event.window);
      case SDL_MOUSEMOTION:
        return MoveMouse(event.motion.x, event.motion.y);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        return TakeButton(event.button);
      case SDL_MOUSEWHEEL:
        return Input::Post(WheelTurned{{event.wheel.preciseX, event.wheel.preciseY}});
      case SDL_MULTIGESTURE:
        return TakePadGesture(event.mgesture);
      case SDL_FINGERDOWN:
        return TakeFinger(event.tfinger, TouchPhase::Began);
      case SDL_FINGERMOTION:
        return TakeFinger(event.tfinger, TouchPhase::Moved);
      case SDL_FINGERUP:
        return TakeFinger(event.tfinger, TouchPhase::Ended);
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return TakeKey(event.key);
      case SDL_TEXTINPUT:
        return Input::Post(TextTyped{event.text.text});
      case SDL_TEXTEDITING:
        return Input::Post(TextTyped{event.edit.text, true});
      default:
        return;
    }
  }

  static void TakeWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        return Application::SetPaused(true);
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        return Application::SetPaused(false);
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        return Application::SetFocused(true);
      case SDL_WINDOWEVENT_FOCUS_LOST:
        return Application::SetFocused(false);
      default:
        return;
    }
  }

  void MoveMouse(int x, int y) const {
    glm::ivec2 points;
    SDL_GetWindowSize(device.NativeWindow(), &points.x, &points.y);
    Input::Post(MouseMoved{ToScreen((Vec2(x, y) + 0.5f) / Vec2(points))});
  }

  static Vec2 ToScreen(Vec2 fromTopLeft) { return Vec2(fromTopLeft.x, 1 - fromTopLeft.y) * Screen::Size(); }

  void TakeButton(const SDL_MouseButtonEvent& event) const {
    const std::optional<MouseButton> button = ButtonOf(event.button);
    if (!button) return;
    MoveMouse(event.x, event.y);
    Input::Post(ButtonChanged{*button, event.state == SDL_PRESSED});
  }

  // The platform reports the first finger as the mouse.
  void TakeFinger(const SDL_TouchFingerEvent& event, TouchPhase phase) {
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    if (phase == TouchPhase::Began && !mouseFinger) mouseFinger = event.fingerId;
    if (event.fingerId != mouseFinger) {
      Input::Post(Touch{int(event.fingerId % INT_MAX) + 1, phase, ToScreen({event.x, event.y})});
    } else if (phase == TouchPhase::Ended) {
      mouseFinger.reset();
    }
  }

  // On a touch screen the fingers themselves pinch; on a touchpad the gesture stands for them.
  static void TakePadGesture(const SDL_MultiGestureEvent& event) {
    if (event.numFingers != 2 || SDL_GetTouchDeviceType(event.touchId) == SDL_TOUCH_DEVICE_DIRECT) return;
    if (event.dDist != 0) Input::Post(PadPinched{event.dDist});
  }

  void TakeKey(const SDL_KeyboardEvent& event) const {
    const SDL_Keycode code = event.keysym.sym;
    const bool down = event.state == SDL_PRESSED;
    if (down && (code == SDLK_F11 || (code == SDLK_RETURN && event.keysym.mod & KMOD_ALT))) {
      if (!event.repeat) ToggleFullScreen();
    } else if (const std::optional<Key> key = KeyOf(code)) {
      Input::Post(KeyChanged{*key, down});
      if (code == SDLK_LSHIFT) Input::Post(KeyChanged{Key::LeftShift, down});
    }
  }

  void ToggleFullScreen() const {
    const bool isFull = SDL_GetWindowFlags(device.NativeWindow()) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(device.NativeWindow(), isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  Device device;
  ScenePainter painter;
  FramePacer pacer;
  std::optional<double> unpacedSince;  // while the game asks for frames back to back
  bool isBackToBack = false;           // the frame began as soon as the one before had ended
  bool isShown = true;
  FramePacer::Clock::time_point frameBegan;
  std::optional<SDL_FingerID> mouseFinger;
  Lifetime lifetime;
};

// Mesa's drivers lie in a folder beside its GL library, unless the environment names other folders.
std::jthread Window::LoadDriverAhead() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return {};
  const char* named = std::getenv("LIBGL_DRIVERS_PATH");
  return std::jthread([named = std::string(named ? named : "")] {
    std::filesystem::path folder;
    if (!named.empty()) {
      folder = named.substr(0, named.find(':'));
    } else if (void* library = dlopen("libGLX_mesa.so.0", RTLD_LAZY)) {
      const link_map* map = nullptr;
      if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map)
        folder = std::filesystem::path(map->l_name).parent_path() / "dri";
    }
    // The software driver, which the hardware ones share most of their code with, if they are not one file.
    if (!folder.empty()) dlopen((folder / "swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
  });
}

void Window::MakeDrawingCodeAhead(const Options& options) {
  // A hidden device draws no kinds of its own accord, and makes none on a thread; the renderer, as it goes,
  // finishes writing what it made. In full screen the window would show.
  Options windowed = options;
  windowed.fullScreen = false;
  Device device(options.title, {options.width, options.height}, FlagsFor(windowed) | SDL_WINDOW_HIDDEN);
  RequireDisplay();
  device.DrawEachKindOnce();
  device.DrawEachKindAsFirst();
}

Window::Window(const Options& options) {
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  native = std::make_unique<Native>(options);
}

Window::~Window() = default;

void Window::Run() { native->Run(); }

void Window::WaitForNextFrame() { native->WaitForNextFrame(); }

}  // namespace engine
