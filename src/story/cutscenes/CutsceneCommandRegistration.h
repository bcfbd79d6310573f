#pragma once

#include "engine/injection/Container.h"
#include "story/cutscenes/CutsceneCommand.h"

// In the .cpp of a command class, at namespace scope: CUTSCENE_COMMAND(CameraShake);
#define CUTSCENE_COMMAND(Type)                                                                            \
  [[maybe_unused]] static const bool Type##_registered = ::quimbrell::CutsceneCommand::Factory::Register( \
      #Type, [](::engine::Container& container) -> std::unique_ptr<::quimbrell::CutsceneCommand> {        \
        return container.Create<Type>();                                                                  \
      })
