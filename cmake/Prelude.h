// Precompiled and put before every source file: the third-party headers, and the engine's that nearly every
// file includes. A header added here is one that most files read already: a change to it builds everything.

// The JSON library checks its own invariants with assert, which the release build keeps on for the game's own
// checks. The library's stay in the sanitizers' builds: in release they cost its parse a tenth to a fifth of
// its time, and a tree's destruction a third.
#if defined(__SANITIZE_ADDRESS__)
#define QUIMBRELL_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIMBRELL_SANITIZED
#endif
#endif
#ifndef QUIMBRELL_SANITIZED
#define JSON_ASSERT(condition) static_cast<void>(0)
#endif

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <tsl/ordered_map.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <random>
#include <ranges>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/Time.h"
#include "engine/base/Type.h"
#include "engine/content/Asset.h"
#include "engine/injection/Container.h"
#include "engine/injection/Inject.h"
#include "engine/records/Archive.h"
#include "engine/records/Json.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/signals/Event.h"
#include "engine/signals/SignalBus.h"
