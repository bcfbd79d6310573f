/*
 * Saves the float parameters, state and normalized time of the animator on the same node when
 * disabled, and puts them back when enabled, parameters before the state is played. Without an
 * animator, both do nothing.
 */
#include "match3/view/common/AnimatorResumer.h"

#include "engine/animation/Animator.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(AnimatorResumer);

void AnimatorResumer::OnEnable() {
  const Ref<Animator> animator = node->Get<Animator>();
  if (!animator) return;
  for (const auto& [name, value] : m_Parameters) animator->SetFloat(name, value);
  animator->Play(m_State, m_NormalizedTime);
}

void AnimatorResumer::OnDisable() {
  const Ref<Animator> animator = node->Get<Animator>();
  if (!animator) return;
  m_Parameters = animator->ParameterValues();
  m_State = animator->CurrentState();
  m_NormalizedTime = animator->NormalizedTime();
}

}  // namespace Match3
