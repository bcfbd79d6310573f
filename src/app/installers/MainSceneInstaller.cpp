/*
 * Registers the café scene's own objects with the container it is given, from area loading and the
 * camera to characters, customers and a few listeners. Two helper installers add the cutscene and
 * dialog parts to the same container. The method declares no signal itself: the tournament and
 * skin signals come from ProjectInstaller, as do the data managers for cutscenes, dialogs,
 * customer groups and wildlife.
 */
#include "app/installers/MainSceneInstaller.h"

#include "characters/character/CharacterManager.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerGroup.h"
#include "characters/customers/CustomerManager.h"
#include "characters/seating/SeatingManager.h"
#include "characters/wildlife/WildlifeManager.h"
#include "clans/ui/ClanAtlasUnloader.h"
#include "liveops/news/NewspaperAtlasListener.h"
#include "liveops/tournaments/TournamentSignalListener.h"
#include "story/cutscenes/CutsceneInstaller.h"
#include "story/dialogs/DialogInstaller.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCameraController.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/items/ItemDataManager.h"
#include "world/locators/LocatorLoader.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionUIHelper.h"

namespace quimbrell {

ENGINE_COMPONENT(MainSceneInstaller);

void MainSceneInstaller::InstallBindings(engine::Container& container) {
  container.Bind<AreaLoader>();
  // The camera comes from the template of this name, so a renamed template must be renamed here
  // too.
  container.Bind<IsometricCameraController>().FromTemplate("CafeCamera");
  container.Bind<LocatorLoader>();
  container.Bind<ItemInteractionManager>();
  container.Bind<ItemDataManager>();  // the scene's own, as the area loader and the story read it
  container.Bind<SkinSelectionHelper>();
  container.Bind<SkinSelectionUIHelper>();
  CutsceneInstaller::Install(container);
  DialogInstaller::Install(container);
  container.Bind<SeatingManager>();
  container.Bind<WildlifeManager>();
  container.Bind<CharacterManager>();
  container.Bind<CustomerGroupManager>();
  container.Bind<CustomerManager>();
  container.Bind<TableCoinManager>();
  container.Bind<TournamentSignalListener>();
  container.Bind<ClanAtlasUnloader>();
  container.Bind<NewspaperAtlasListener>();
}

}  // namespace quimbrell
