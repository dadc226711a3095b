/*
 * Checks that state set in a template survives cloning, and how playback of sound and particles
 * follows the object tree. Each test creates its own engine first, since the objects are made
 * while it runs.
 */
#include <gmock/gmock.h>

#include "orvalis/platform/render/animator.h"
#include "orvalis/platform/render/renderer.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/simulation/audio_source.h"
#include "orvalis/platform/simulation/particle_system.h"
#include "orvalis/platform/simulation/physics.h"
#include "tests/support/test_engine.h"

namespace Orvalis {
namespace {

TEST(ObjectState, ComesFromTheTemplateAndPassesToClones) {
  test::TestEngine engine;
  const auto source = LoadTemplate(R"({"layer": 31, "tag": "Enemy", "Collider": {}, "RigidBody": {"kinematic": true},
      "SpriteRenderer": {"color": "red", "material": {"renderQueue": 3000}}, "AudioSource": {"volume": 0.5},
      "Animator": {"controller": {"clips": [{"name": "Walk", "length": 2}]}}})",
                                   "Slime.template.json");
  // All values are read from the clone, so they must pass both the loading and the copying.
  const auto clone = Instantiate(source);
  EXPECT_EQ(clone->Layer(), 31);
  EXPECT_EQ(clone->Tag(), "Enemy");
  EXPECT_TRUE(clone->GetComponent<simulation::RigidBody>()->IsKinematic());
  EXPECT_EQ(clone->GetComponent<simulation::AudioSource>()->Volume(), 0.5f);
  // Asks for the base class and finds the SpriteRenderer.
  EXPECT_EQ(clone->GetComponent<render::Renderer>()->GetMaterial()->RenderQueue(), 3000);
  EXPECT_EQ(clone->GetComponent<render::Animator>()->Controller()->Clips.at(0).Length, 2);
  // Layers end at 31: the template above uses that last value, and 32 is refused.
  EXPECT_THROW(LoadTemplate(R"({"layer": 32})", "Bad.template.json"), TemplateError);
}

TEST(ObjectState, SoundEndsWithItsSourceAndParticlesReachTheirChildren) {
  test::TestEngine engine;
  const auto root = SceneObject::Create(), child = SceneObject::Create("Child", root);
  const auto sound = child->AddComponent<simulation::AudioSource>();
  const auto fire = root->AddComponent<simulation::ParticleSystem>();
  const auto smoke = child->AddComponent<simulation::ParticleSystem>();
  sound->Play();
  EXPECT_TRUE(sound->IsPlaying());
  // Hiding the object stops its sound.
  child->SetActive(false);
  EXPECT_FALSE(sound->IsPlaying());

  // Also starts the smoke on the child, although the child is hidden at this point. Stop without
  // children then leaves the smoke playing.
  fire->Play();
  fire->Stop(/*withChildren=*/false);
  EXPECT_FALSE(fire->IsPlaying());
  EXPECT_TRUE(smoke->IsPlaying());
}

}  // namespace
}  // namespace Orvalis
