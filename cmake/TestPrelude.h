// Precompiled and put before every source file of the unit tests, in place of Prelude.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmake/Prelude.h"
#include "tests/support/EngineTest.h"
