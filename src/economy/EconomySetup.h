#pragma once

namespace engine {
class Container;
}

namespace quimbrell {

// Gives the inventory its rules and the journal its handlers. Until start-up has called this, nothing can
// be granted or spent.
void RegisterEconomyHandlers(engine::Container& project);

}  // namespace quimbrell
