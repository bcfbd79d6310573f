#pragma once

// What nearly every .cpp of the game needs. Headers include only what they name.
#include "engine/base/Text.h"
#include "engine/content/Template.h"
#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/signals/SignalBus.h"
