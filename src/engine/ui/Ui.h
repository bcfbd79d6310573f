#pragma once

// What the .cpp of a typical screen needs. Headers forward-declare instead.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweens.h"
