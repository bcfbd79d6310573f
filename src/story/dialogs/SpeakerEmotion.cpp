/*
 * Creates, opens and closes the emotion mark beside a speaker's portrait. Create looks the name up
 * in a collection, instantiates the template for its type under the owner and turns it to suit the
 * owner's side. The type is stored in emotionParent, from which Enter and Exit later choose their
 * animations. Exit ends the mark's life by destroying its node.
 */
#include "story/dialogs/SpeakerEmotion.h"

#include "engine/base/Log.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/content/Template.h"
#include "engine/ui/Image.h"
#include "story/dialogs/SpeakerImage.h"

namespace quimbrell {

ENGINE_ASSET(SpeakerEmotionCollection);
ENGINE_COMPONENT(SpeakerEmotion);

namespace {

const std::string collectionName =
    std::string(BaseDialogElement::EmotionsFolderName) + "SpeakerEmotionCollection";
const std::string bubbleTemplate = std::string(BaseDialogElement::EmotionsFolderName) + "thinkBubble";
const std::string markTemplate = std::string(BaseDialogElement::EmotionsFolderName) + "thinkMark";

[[noreturn]] void Undefined() { throw engine::Error("Undefined EmotionType"); }

// These types share the bubble template and its open and close animations; Mark has its own set.
bool IsBubbleLike(EmotionType type) {
  return type == EmotionType::Bubble || type == EmotionType::Character || type == EmotionType::Area;
}

// Sets the sign from the absolute value instead of flipping it, so repeated calls agree: a scale
// of -2 stays -2 when mirrored and becomes 2 when not.
void Mirror(engine::Node& node, bool mirrored) {
  node.localScale.x = mirrored ? -std::abs(node.localScale.x) : std::abs(node.localScale.x);
}

}  // namespace

void EmotionData::Fields(engine::Archive& a) {
  a("Name", Name);
  a("Type", Type);
}

void SpeakerEmotionCollection::Fields(engine::Archive& a) {
  a("EmotionAtlas", EmotionAtlas);
  a("Emotions", Emotions);
}

// Compares names exactly; if two entries share a name, the first one wins.
const EmotionData* SpeakerEmotionCollection::Find(const std::string& name) const {
  for (const EmotionData& emotion : Emotions) {
    if (emotion.Name == name) return &emotion;
  }
  return nullptr;
}

void SpeakerEmotion::Fields(engine::Archive& a) {
  BaseDialogElement::Fields(a);
  a("animator", animator);
  a("Item", Item);
}

engine::Ref<SpeakerEmotion> SpeakerEmotion::Create(const std::string& emotionName, SpeakerImage& owner) {
  // Loaded on the first call and kept for all later ones.
  static const auto collection = engine::Assets::Load<SpeakerEmotionCollection>(collectionName);
  const EmotionData* emotion = collection ? collection->Find(emotionName) : nullptr;
  if (!emotion) {
    engine::Log::Warning("The emotion \"" + emotionName + "\" is not among the speakers' emotions");
    return nullptr;
  }
  const std::string* templateName = IsBubbleLike(emotion->Type)          ? &bubbleTemplate
                                    : emotion->Type == EmotionType::Mark ? &markTemplate
                                                                         : nullptr;
  if (!templateName) Undefined();
  const engine::Ref<SpeakerEmotion> mark =
      engine::Instantiate<SpeakerEmotion>(*templateName, owner.EmotionLocater);
  // Must be set before Enter or Exit, which would otherwise choose animations for the default
  // Bubble type.
  mark->emotionParent = emotion->Type;
  mark->side = owner.side;
  const bool mirrored = IsRightHalf(owner.side);
  mark->node->localEuler = engine::Vec3(0);
  Mirror(*mark->node, mirrored);
  if (mark->Item) {
    if (collection->EmotionAtlas) mark->Item->SetSprite(collection->EmotionAtlas->GetSprite(emotionName));
    // A material of its own with UiShaderName, which this renderer draws as the plain look.
    mark->Item->look = engine::Look::Normal;
    mark->Item->node->localEuler = engine::Vec3(0);
    // Bubbles and marks read the right way round on either side; faces and places turn with the speaker.
    if (mirrored && emotion->Type != EmotionType::Character && emotion->Type != EmotionType::Area) {
      // The second mirroring cancels the parent's: -1 on the mark times -1 on the picture shows it
      // at 1.
      Mirror(*mark->Item->node, true);
    }
  }
  return mark;
}

void SpeakerEmotion::Enter(std::function<void()> callback) {
  if (IsBubbleLike(emotionParent)) return animator->Play("ThinkBubble_Open_Left", std::move(callback));
  if (emotionParent == EmotionType::Mark) return animator->Play("ThinkMark_Open", std::move(callback));
  Undefined();
}

void SpeakerEmotion::Exit(std::function<void()> callback) {
  const char* state = IsBubbleLike(emotionParent)          ? "ThinkBubble_Close"
                      : emotionParent == EmotionType::Mark ? "ThinkMark_Close"
                                                           : nullptr;
  if (!state) Undefined();
  // If the mark is still opening, Play first runs the callback given to Enter. If the animator
  // cannot play the closing state, this action runs at once, so the node is destroyed before Exit
  // returns.
  animator->Play(state, [self = engine::Ref<SpeakerEmotion>(this), callback] {
    if (self) self->node->Destroy();
    // Runs even if the mark has already gone, so whoever waits for the closing is still told.
    if (callback) callback();
  });
}

// Marks only enter and exit; code that handles dialog elements in general must not call these two
// on them.
void SpeakerEmotion::Activate() { throw engine::Error("A speaker's emotion is not activated"); }
void SpeakerEmotion::Deactivate() { throw engine::Error("A speaker's emotion is not deactivated"); }

}  // namespace quimbrell
