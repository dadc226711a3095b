/*
 * Renders frames through a RenderPipeline and judges the pass feature by the commands that the
 * context has executed. The fixture gives three passes their own targets, and the first two a
 * layer each, then hands the feature to the renderer data while keeping a shared pointer to it, so
 * a test can change settings and read pass textures while the pipeline lives. A test builds its
 * pipeline after that set-up, renders with the camera and reads the commands through Summary, or
 * directly where Summary drops the detail. Texture lifetime and the timing of grass uploads are
 * checked the same way.
 */
#include "orvalis/framework/render/render_passes.h"

#include <gmock/gmock.h>

#include "orvalis/framework/render/interactive_grass.h"
#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/render/renderer.h"
#include "tests/support/test_engine.h"

namespace brinnet {
namespace {

using namespace Orvalis;
using namespace Orvalis::render;
using testing::ElementsAre;

using Feature = BrinnetRenderPassFeature;

// The renderer's own Setup is empty, so the commands seen in the tests come from the feature's
// passes.
struct FeatureData final : ScriptableRendererData {
  struct Renderer final : ScriptableRenderer {
    void Setup(ScriptableRenderContext&, RenderingData&) override {}
  };
  std::unique_ptr<ScriptableRenderer> Create() override { return std::make_unique<Renderer>(); }
};

class RenderPasses : public testing::Test {
 protected:
  RenderPasses() {
    engine.Device().Resize(1921, 1080);
    feature->colorDepthSettings->layerMask = 1u << 3;
    feature->colorDepthSettings->targetDestinationID = "_ColorDepth";
    feature->colorDepthSettings->overrideShader = std::make_shared<Shader>(Shader{"Hidden/ColorDepth"});
    feature->xRaySettings->layerMask = 1u << 4;
    feature->xRaySettings->renderQueueType = Feature::Settings::RenderQueueType::Transparent;
    feature->xRaySettings->targetDestinationID = "_XRay";
    feature->xRaySettings->overrideShaderPassIndex = 2;
    feature->lightSettings->targetDestinationID = "_Light";
    feature->lightSettings->renderPassEvent = RenderPassEvent::BeforeRenderingOpaques;
    data->rendererFeatures.push_back(feature);
    // Objects sit at z of 0 or more, so a larger z is farther from the camera: z 1 is 11 away, z 5
    // is 15.
    camera->GetTransform().SetPosition({0, 0, -10});
  }

  // Returns the renderer so that a caller can still change it, as the disabled object below does.
  Handle<render::Renderer> Add(std::string name, int layer, int queue, float z) {
    const auto object = SceneObject::Create(std::move(name));
    object->SetLayer(layer);
    object->GetTransform().SetPosition({0, 0, z});
    const auto renderer = object->AddComponent<render::Renderer>();
    const auto material = std::make_shared<Material>();
    material->SetRenderQueue(queue);
    renderer->SetMaterial(material);
    return renderer;
  }

  /// Each pass's samples and draws, as "begin X", "draw Y Z", "global N".
  static std::vector<std::string> Summary(const ScriptableRenderContext& context) {
    std::vector<std::string> lines;
    for (const Command& command : context.Executed()) {
      switch (command.Kind) {
        case CommandKind::BeginSample:
          lines.push_back("begin " + command.Name);
          break;
        case CommandKind::DrawRenderers: {
          std::string line = "draw";
          for (const auto& renderer : command.Drawn) line += " " + renderer->Object().Name();
          lines.push_back(line);
          break;
        }
        case CommandKind::SetGlobalTexture:
          lines.push_back("global " + command.Name);
          break;
        default:
          break;
      }
    }
    return lines;
  }

  // Declared first, so the engine exists before the camera's scene object is created and is
  // destroyed after the other members.
  test::TestEngine engine;
  std::shared_ptr<Feature> feature = std::make_shared<Feature>();
  std::shared_ptr<FeatureData> data = std::make_shared<FeatureData>();
  Handle<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(RenderPasses, GameCamerasGetThePassesAndPreviewsNone) {
  // Each pair is added in the reverse of its expected draw order, so insertion order can't pass
  // for sorting. The last three objects each miss the passes for one reason: layer, queue or being
  // disabled.
  Add("far", 3, 2000, 5);
  Add("near", 3, 2000, 1);
  Add("glass-near", 4, 3000, 1);
  Add("glass-far", 4, 3000, 5);
  Add("other-layer", 5, 2000, 0);
  Add("wrong-queue", 3, 3000, 0);
  Add("off", 3, 2000, 0)->SetEnabled(false);

  RenderPipeline pipeline(data);
  // Half the device size, rounded down: 1921 / 2 gives 960 and 1080 / 2 gives 540. The odd width
  // makes the rounding visible.
  EXPECT_EQ(feature->colorDepthPass()->textureDescriptor(), (RenderTextureDescriptor{960, 540}));
  ScriptableRenderContext context;
  pipeline.Render(context, camera, CameraType::Preview);
  EXPECT_TRUE(context.Executed().empty());

  pipeline.Render(context, camera);
  // Opaque objects go front to back, transparent ones back to front, and a pass publishes its
  // texture only after drawing.
  EXPECT_THAT(Summary(context), ElementsAre("begin ColorDepthRenderPass", "draw near far", "global _ColorDepth",
                                            "begin XRayRenderPass", "draw glass-far glass-near", "global _XRay"));
  const auto colorDepth = feature->colorDepthPass()->textureHandle();
  EXPECT_EQ(GlobalTexture("_ColorDepth"), colorDepth);
  EXPECT_EQ(colorDepth->Sampling().Name, "_TemporaryColorTexture");
  EXPECT_EQ(colorDepth->Sampling().Filter, FilterMode::Point);
  const auto clear = std::ranges::find(context.Executed(), CommandKind::ClearRenderTarget, &Command::Kind);
  ASSERT_NE(clear, context.Executed().end());
  EXPECT_EQ(clear->ClearColor, ui::Color(0, 0, 0, 0));
  const auto draw = std::ranges::find(context.Executed(), CommandKind::DrawRenderers, &Command::Kind);
  EXPECT_EQ(draw->Name, "Hidden/ColorDepth");

  // Later frames reuse the textures and buffers, and the light pass comes first once it runs.
  const auto textures = AllocatedTextureCount();
  const auto buffers = CommandBufferPool::Created();
  // The existing pipeline picks this up, with no rebuild.
  feature->lightSettings->isActive = true;
  context.Clear();
  pipeline.Render(context, camera);
  pipeline.Render(context, camera);
  EXPECT_EQ(Summary(context).at(0), "begin LightRenderPass");
  EXPECT_EQ(Summary(context).at(1), "draw") << "a pass without layers draws nothing";
  // Only the light pass is new. Its texture is made in the first of the two frames and reused in
  // the second, hence one more, not two.
  EXPECT_EQ(AllocatedTextureCount(), textures + 1);
  EXPECT_EQ(CommandBufferPool::Created(), buffers);
  EXPECT_EQ(feature->colorDepthPass()->textureHandle(), colorDepth);
  EXPECT_EQ(GlobalTexture("_Light"), feature->lightPass()->textureHandle());
}

TEST_F(RenderPasses, TheEndReleasesTheTexturesAndACustomRendererAddsNothing) {
  std::shared_ptr<RTHandle> texture;
  {
    RenderPipeline pipeline(data);
    ScriptableRenderContext context;
    pipeline.Render(context, camera);
    // This shared pointer outlives the pipeline, so the handle can still be asked whether it was
    // released.
    texture = feature->xRayPass()->textureHandle();
    EXPECT_FALSE(texture->IsReleased());
  }
  EXPECT_TRUE(texture->IsReleased());
  EXPECT_FALSE(feature->lightPass()->textureHandle()) << "never set up";

  RenderPipeline custom(std::make_shared<CustomRendererData>());
  ScriptableRenderContext context;
  custom.Render(context, camera);
  EXPECT_TRUE(context.Executed().empty());
}

TEST_F(RenderPasses, AFrameOfPassesAndGrassShowsLastFramesPushes) {
  const auto material = std::make_shared<Material>();
  const auto grass = InteractiveGrass2DSystem::Instance();
  // The system gets only a weak pointer; the local variable keeps the material alive through the
  // loop.
  grass->m_materials = std::vector<std::weak_ptr<Material>>{material};
  const Handle<Transform> pusher = SceneObject::Create("Pusher")->GetTransform();
  grass->SetMoveInfluencer(pusher, 2, 1, 0);
  RenderPipeline pipeline(data);
  ScriptableRenderContext context;
  const auto positions = PropertyIdOf("_InteractivePositions");

  std::vector<float> uploadedX;
  for (int frame = 0; frame < 3; ++frame) {
    // The pusher moves to 1, 2 and 3 while the uploads read 0, 1 and 2, so the third position is
    // never uploaded here.
    pusher->SetPosition({float(frame + 1), 0, 0});
    engine.Frame();
    pipeline.Render(context, camera);
    uploadedX.push_back(material->VectorArray(positions)[0].x);
  }
  EXPECT_THAT(uploadedX, ElementsAre(0, 1, 2)) << "each frame uploads the positions of the one before";
  EXPECT_EQ(material->Int(PropertyIdOf("_InteractiveCount")), 1);
}

}  // namespace
}  // namespace brinnet
