#pragma once

#include "engine/ui/InputField.h"

namespace quimbrell {

// Every input field raises onSubmit when the keyboard is done, and not when editing is cancelled or left.
using SubmitInputField = engine::InputField;

}  // namespace quimbrell
