#pragma once

#include <deque>
#include <map>
#include <memory>

#include "packer/Item.h"
#include "packer/Problems.h"
#include "packer/SourceFile.h"
#include "packer/Texts.h"

namespace quimbrell {
class CutsceneDataCollection;
class DialogCollection;
}  // namespace quimbrell

namespace packer {

// The story's short source files: cutscenes (content/cutscenes/) and dialogs (content/dialogs/), which become
// the catalogues "Cutscenes" and "Dialogues". A dialog's lines are written in both languages where they are
// said, and join the texts.
//
//   <Cutscene id="1" name="gamestart">
//     <CharacterCreateAndSet CharacterName="Rez" RotationY="135" LocatorAreaId="0" LocatorName="Door"/>
//     <StartDialog DialogId="gamestart"/>               <!-- commands are numbered from 1 unless given an id
//     --> <CutsceneWait id="9" after="2" Duration="1"/>    <!-- after: the ids it waits for -->
//   </Cutscene>
//
//   <Dialog id="gamestart">
//     <Speaker as="rez" speakerId="5" speakerName="story.speaker.rez" spriteName="Rez_dialog" side="Left"/>
//     <Line by="rez" key="dialog_1001" emotion="Happy" en="Hello, [[PlayerName]]!"
//     zh="你好，[[PlayerName]]！"/>
//   </Dialog>
class Story {
 public:
  static bool Takes(const SourceFile& file);
  void Add(const SourceFile& file, Texts& texts);

  // The compiled markup, by asset name: what the cutscenes name is looked for there.
  using Markup = std::map<std::string, const nlohmann::ordered_json*, std::less<>>;

  // The two catalogues, and every reference that names nothing. Call once everything else is read.
  Items Catalogues(const Texts& texts, const Markup& markup, Problems& problems) const;

 private:
  void AddCutscenes(const SourceFile& file);
  void AddDialogs(const SourceFile& file, Texts& texts);
  void Check(const Texts& texts, const Markup& markup, Problems& problems) const;

  std::shared_ptr<quimbrell::CutsceneDataCollection> cutscenes;
  std::shared_ptr<quimbrell::DialogCollection> dialogs;
  std::map<const void*, std::string> places;  // where each cutscene and command was written
  std::map<std::string, std::string> dialogPlaces;
  std::deque<SourceFile> lineFiles;  // the dialogs' lines, as texts
};

}  // namespace packer
