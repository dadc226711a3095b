/*
 * Loads JSON templates into dormant trees, clones them into the scene, and checks wiring, styles
 * and error messages. The fixture registers the component classes by name and supplies a theme;
 * Load combines both with a fixed file name, which also gives the root its name "login".
 * Components expose their loadable members through kFields, and handle fields are written as paths
 * in the template.
 */
#include "orvalis/platform/scene/template.h"

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/scene/transform.h"
#include "tests/platform/scene/scene_fixture.h"

namespace Orvalis::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Has no kFields: a template may list it and switch it off with "enabled", but giving it "size" is
// an error.
struct Marker : Component {};

struct Caption : Component {
  std::string Text, Color;
  int Size = 0;
  Vector2 Shadow{};

  static constexpr auto kFields =
      std::tuple{json::Field("text", &Caption::Text), json::Field("color", &Caption::Color),
                 json::Field("size", &Caption::Size), json::Field("shadow", &Caption::Shadow)};
};

struct Form : Component {
  // Reads through Title, so waking works only if the handle has been wired up before; TitleAtWake
  // keeps the proof.
  void OnWake() override { TitleAtWake = Title->Text; }

  Handle<Caption> Title;
  std::vector<Handle<SceneObject>> Nodes;
  std::string TitleAtWake;

  static constexpr auto kFields = std::tuple{json::Field("title", &Form::Title), json::Field("nodes", &Form::Nodes)};
};

class Templates : public SceneFixture {
 protected:
  // Registration must come before any Load, which looks component classes up by these names.
  Templates() {
    ComponentRegistry::Current().Register<Marker>("Marker");
    ComponentRegistry::Current().Register<Caption>("Caption");
    ComponentRegistry::Current().Register<Form>("Form");
  }

  Handle<SceneObject> Load(std::string_view text) { return LoadTemplate(text, "views/login.json", theme); }

  // "heading" builds on "label", and "loop" contains itself through its child. Parsing accepts the
  // loop; the error comes only when a node uses that style.
  Theme theme = Theme::Parse(R"({
    "colors": {"ink": "#111111", "accent": "#2F6FED"},
    "styles": {
      "label": {"Caption": {"size": 24, "color": "@ink"}},
      "loud": {"Caption": {"color": "@accent"}},
      "button": {"scale": 2, "Marker": {}, "children": [{"name": "Icon"}, {"name": "Text", "style": "label"}]},
      "heading": {"style": "label", "Caption": {"size": 36}},
      "loop": {"children": [{"name": "Again", "style": "loop"}]}}})",
                             "theme.json");
};

TEST_F(Templates, LoadAsADormantTreeWhoseClonesAreWiredUp) {
  const auto dormant = Load(R"({"note": "a sign-in form", "children": [
    {"name": "Body", "position": [1, 2], "rotation": [0, 0, 90], "scale": [2, 3],
     "Form": {"title": "../Head/Title", "nodes": [".", "/Head", "/", null]}},
    {"name": "Head", "active": false, "Marker": [{}, {"enabled": false}],
     "children": [{"name": "Title", "Caption": {"text": "登录", "shadow": [1, -1]}}]}]})");
  engine.Frame();
  // Still empty after a frame: the dormant form has not woken, and the engine does not find it
  // even when inactive objects are included.
  EXPECT_EQ(dormant->GetComponentInChildren<Form>()->TitleAtWake, "");
  EXPECT_FALSE(engine->Find("login") || engine->FindComponent<Form>(Inactive::Include));

  const auto view = Instantiate(dormant);
  // With the original destroyed, the checks below hold only if the clone's handles point into the
  // clone itself.
  dormant->Destroy();
  const auto body = engine->Find("/login/Body"), head = view->Find("Head");
  const auto form = body->GetComponent<Form>();
  EXPECT_EQ(form->TitleAtWake, "登录");
  EXPECT_EQ(form->Title->Shadow, Vector2(1, -1));
  // The paths in order: "." is the node that holds the form, "/Head" starts from the template's
  // root, "/" is that root, and null gives an empty handle.
  EXPECT_THAT(form->Nodes, ElementsAre(body, head, view, nullptr));
  // Two numbers are enough for a vector: the missing z becomes 0 in a position and 1 in a scale.
  EXPECT_EQ(body->GetTransform().LocalPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(body->GetTransform().LocalScale(), Vector3(2, 3, 1));
  EXPECT_NEAR(body->GetTransform().LocalAngles().z, 90, 1e-3);
  EXPECT_FALSE(head->IsActive() || head->GetComponents<Marker>().at(1)->IsEnabled());
}

TEST_F(Templates, NodesAreLaidOverTheirStyles) {
  const auto root = Load(R"({"children": [
    {"name": "Title", "style": ["heading", "loud"], "Caption": {"text": "@@home"}},
    {"name": "Ok", "style": "button", "children": [{"name": "Text", "Caption": {"text": "OK"}}, {"name": "Dot"}, {"name": "Dot"}]},
    {"name": "Bare", "style": "button", "Marker": null}]})");
  const auto describe = [&](std::string_view path) {
    const auto caption = root->Find(path)->GetComponent<Caption>();
    return caption->Text + " " + caption->Color + " " + std::to_string(caption->Size);
  };
  // "heading" raises the label's size from 24 to 36, "loud" then replaces the ink colour with the
  // accent, and "@@" stands for a plain "@".
  EXPECT_EQ(describe("Title"), "@home #2F6FED 36");
  EXPECT_EQ(describe("Ok/Text"), "OK #111111 24");
  EXPECT_EQ(describe("Bare/Text"), " #111111 24");
  // Icon and Text come from the style, and the node's own Text is merged into the latter by name.
  // The two Dots share a name but stay separate, which makes four.
  EXPECT_EQ(root->Find("Ok")->ChildCount(), 4);
  EXPECT_EQ(root->Find("Ok")->GetTransform().LocalScale(), Vector3(2));
  EXPECT_TRUE(root->Find("Ok")->GetComponent<Marker>());
  // A null member removes the component that the style would bring.
  EXPECT_FALSE(root->Find("Bare")->GetComponent<Marker>());
}

TEST_F(Templates, AMistakeIsReportedWithFileAndNode) {
  // Each pair is a faulty member and a part of the message it must cause; the member is placed in
  // node B, two levels below the root.
  const std::pair<std::string, std::string> cases[] = {
      {R"("Captoin": {})", "no component class \"Captoin\""},
      {R"("Caption": {"txet": "a"})", "txet"},
      {R"("Caption": {"size": []})", "size"},
      {R"("Caption": {"color": "@pink"})", "no colour \"pink\""},
      {R"("Caption": 3)", "\"Caption\""},
      {R"("Marker": {"size": 1})", "no fields"},
      {R"("Form": {"title": "Nowhere"})", "no node \"Nowhere\""},
      {R"("Form": {"title": ".."})", "no component of the field's type"},
      {R"("position": [1])", "\"position\""},
      {R"("active": "yes")", "\"active\""},
      {R"("style": "fancy")", "no style \"fancy\""},
      {R"("style": "loop")", "contains itself"},
      {R"("children": [{"active": true}])", "no name"},
      {R"("children": {})", "must be a list"},
  };
  for (const auto& [member, problem] : cases) {
    const std::string text = R"({"children": [{"name": "A", "children": [{"name": "B", )" + member + "}]}]}";
    EXPECT_THAT([&] { Load(text); }, testing::ThrowsMessage<TemplateError>(testing::AllOf(
                                         HasSubstr("views/login.json, node \"login/A/B"), HasSubstr(problem))));
  }
  // Broken both as a template and as a theme: empty text, a list instead of an object, text cut
  // off, and an unknown member.
  for (const char* text : {"", "[]", "{\"name\": ", "{\"colours\": {}}"}) {
    EXPECT_THAT([&] { Load(text); }, testing::ThrowsMessage<TemplateError>(HasSubstr("views/login.json")));
    EXPECT_THAT([&] { Theme::Parse(text, "theme.json"); },
                testing::ThrowsMessage<TemplateError>(HasSubstr("theme.json")));
  }
}

}  // namespace
}  // namespace Orvalis::test
