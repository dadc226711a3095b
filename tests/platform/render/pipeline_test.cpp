#include <gmock/gmock.h>

#include "orvalis/platform/options/option_panel.h"
#include "orvalis/platform/render/camera.h"
#include "orvalis/platform/render/pipeline/scriptable.h"
#include "orvalis/platform/render/visibility.h"
#include "orvalis/platform/scene/engine_event.h"
#include "orvalis/platform/simulation/triggers.h"
#include "tests/support/test_engine.h"

namespace Orvalis::render {
namespace {

using testing::ElementsAre;

struct Noting final : ScriptableRenderPass {
  Noting(std::string name, RenderPassEvent event, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
    renderPassEvent = event;
  }
  void Execute(ScriptableRenderContext&, const RenderingData& data) override {
    log_.push_back(name_ + " " + std::to_string(data.CullResults.VisibleRenderers.size()));
  }
  std::string name_;
  std::vector<std::string>& log_;
};

struct Enqueuing final : ScriptableRendererFeature {
  explicit Enqueuing(std::vector<std::shared_ptr<ScriptableRenderPass>> passes) : passes_(std::move(passes)) {}
  void Create() override { ++created; }
  void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override {
    for (const auto& pass : passes_) renderer.EnqueuePass(pass);
  }
  void Dispose(bool) override { ++disposed; }
  std::vector<std::shared_ptr<ScriptableRenderPass>> passes_;
  int created = 0, disposed = 0;
};

struct Data final : ScriptableRendererData {
  struct Plain final : ScriptableRenderer {
    void Setup(ScriptableRenderContext&, RenderingData&) override {}
  };
  std::unique_ptr<ScriptableRenderer> Create() override { return std::make_unique<Plain>(); }
};

TEST(RenderPipeline, RunsPassesByInjectionPointThenInTheOrderEnqueuedOverWhatIsSeen) {
  test::TestEngine engine;
  std::vector<std::string> log;
  const auto late = std::make_shared<Noting>("late", RenderPassEvent::AfterRendering, log);
  const auto first = std::make_shared<Noting>("first", RenderPassEvent::BeforeRenderingOpaques, log);
  const auto second = std::make_shared<Noting>("second", RenderPassEvent::BeforeRenderingOpaques, log);
  const auto feature =
      std::make_shared<Enqueuing>(std::vector<std::shared_ptr<ScriptableRenderPass>>{late, first, second});
  const auto data = std::make_shared<Data>();
  data->rendererFeatures = {feature};
  SceneObject::Create("Seen")->AddComponent<Renderer>();
  SceneObject::Create("Off")->AddComponent<Renderer>()->SetEnabled(false);
  const auto hidden = SceneObject::Create("Hidden");
  hidden->AddComponent<Renderer>();
  hidden->SetActive(false);
  {
    RenderPipeline pipeline(data);
    ScriptableRenderContext context;
    pipeline.Render(context, SceneObject::Create("Camera")->AddComponent<Camera>());
    EXPECT_EQ(feature->created, 1);
  }
  EXPECT_THAT(log, ElementsAre("first 1", "second 1", "late 1"));
  EXPECT_EQ(feature->disposed, 1);
}

TEST(RenderPipeline, ATextureIsReallocatedOnlyWhenItsShapeOrSamplingChanges) {
  test::TestEngine engine;
  std::shared_ptr<RTHandle> handle;
  const RenderTextureDescriptor shape{.Width = 4, .Height = 2};
  EXPECT_TRUE(ReAllocateIfNeeded(handle, shape, {.Name = "a"}));
  const auto kept = handle;
  EXPECT_FALSE(ReAllocateIfNeeded(handle, shape, {.Name = "a"}));
  EXPECT_EQ(handle, kept);
  EXPECT_TRUE(ReAllocateIfNeeded(handle, shape, {.Filter = FilterMode::Point, .Name = "a"}));
  EXPECT_TRUE(kept->IsReleased());
  handle->Release();
  EXPECT_TRUE(ReAllocateIfNeeded(handle, shape, {.Filter = FilterMode::Point, .Name = "a"}));

  const auto buffer = CommandBufferPool::Get();
  buffer->BeginSample("x");
  CommandBufferPool::Release(buffer);
  EXPECT_EQ(CommandBufferPool::Get(), buffer);
  EXPECT_TRUE(buffer->Commands().empty());
}

struct Listener final : Component, simulation::TriggerHandler2D, VisibilityHandler {
  void OnTriggerEnter2D(simulation::Collider2D& other) override {
    if (fails) throw Error("broken");
    heard.push_back("in " + other.Object().Name());
  }
  void OnTriggerExit2D(simulation::Collider2D&) override { heard.push_back("out"); }
  void OnBecameVisible() override { heard.push_back("seen"); }
  void OnBecameInvisible() override { heard.push_back("unseen"); }
  std::vector<std::string> heard;
  bool fails = false;
};

TEST(Notifications, ReachEnabledHandlersAndOneFailureStopsNoOther) {
  test::TestEngine engine;
  const auto object = SceneObject::Create("Trigger");
  const auto trigger = object->AddComponent<simulation::Collider2D>();
  const auto renderer = object->AddComponent<Renderer>();
  const auto broken = object->AddComponent<Listener>();
  broken->fails = true;
  const auto listener = object->AddComponent<Listener>();
  const auto off = object->AddComponent<Listener>();
  off->SetEnabled(false);
  const auto ball = SceneObject::Create("Ball")->AddComponent<simulation::Collider2D>();
  simulation::EnterTrigger2D(*trigger, *ball);
  simulation::ExitTrigger2D(*trigger, *ball);
  ReportVisibility(*renderer, true);
  ReportVisibility(*renderer, false);
  EXPECT_THAT(listener->heard, ElementsAre("in Ball", "out", "seen", "unseen"));
  EXPECT_TRUE(off->heard.empty());
  EXPECT_THAT(engine.Console().Errors(), ElementsAre(testing::HasSubstr("broken")));

  EngineEvent<int, std::string> pressed;
  std::string calls;
  const Delegate<void(int, const std::string&)> once = [&](int n, const std::string& s) {
    calls += std::to_string(n) + s;
  };
  pressed.AddListener(once);
  pressed.AddListener(once);
  pressed.RemoveListener(once);
  pressed.Invoke(1, "a");
  EXPECT_EQ(calls, "1a");
  EXPECT_EQ(pressed.ListenerCount(), 1u);
}

TEST(OptionPanel, ListsCategoriesBytewiseAndKeyedButtonsFirst) {
  test::TestEngine engine;
  options::OptionPanel& panel = options::OptionPanel::Current();
  std::string pressed;
  const auto add = [&](std::string category, std::string label, std::optional<int> key) {
    panel.Add({category, label, key, [&pressed, label] { pressed += label; }});
  };
  add("10.b", "late", std::nullopt);
  add("9.a", "nine", std::nullopt);
  add("10.b", "second", 2);
  add("10.b", "first", 1);
  EXPECT_THAT(panel.Categories(), ElementsAre("10.b", "9.a")) << "bytewise, not by number";
  std::vector<std::string> labels;
  for (const options::Option* option : panel.Listed()) labels.push_back(option->Label);
  EXPECT_THAT(labels, ElementsAre("first", "second", "late", "nine"));
  EXPECT_TRUE(panel.Press("9.a", "nine"));
  EXPECT_FALSE(panel.Press("9.a", "late"));
  EXPECT_EQ(pressed, "nine");
}

}  // namespace
}  // namespace Orvalis::render
