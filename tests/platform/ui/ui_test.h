#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>
#include <string>

#include "orvalis/platform/assets/resources.h"
#include "orvalis/platform/scene/template.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "sandbox/player/player.h"
#include "tests/support/test_engine.h"

namespace Orvalis::ui {

inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << '(' << rect.X << ", " << rect.Y << ") " << rect.Width << " x " << rect.Height;
}

/// Takes the screen's 1280 x 720 pixels as its units.
class UiTest : public testing::Test {
 protected:
  void TearDown() override { EXPECT_THAT(engine.Console().Errors(), testing::IsEmpty()); }

  /// Instantiates a template, which may use the shared theme.
  static Handle<SceneObject> Build(const std::string& node, const Handle<SceneObject>& parent = {}) {
    const auto theme = Theme::Parse(assets::LoadResource<assets::TextAsset>("theme")->Text(), "theme.json");
    return Instantiate(LoadTemplate(node, "Root.json", theme), parent);
  }

  /// Replaces `canvas` by one with these children.
  void Show(const std::string& children) {
    if (canvas) canvas->Destroy();
    canvas = Build(R"({"style": "canvas", "children": [)" + children + "]}");
    engine.Frame();
  }

  template <class T>
  Handle<T> Get(std::string_view path) const {
    return canvas->Find(path)->GetComponent<T>();
  }

  /// On the screen, in whole pixels.
  Rect AreaOf(std::string_view path) const {
    UpdateLayout();
    const Rect area = Get<Rectangle>(path)->ScreenBounds();
    return {std::round(area.X), std::round(area.Y), std::round(area.Width), std::round(area.Height)};
  }

  test::TestEngine engine;
  sandbox::Player player{[this] { engine.Frame(); }};
  Handle<SceneObject> canvas;
};

}  // namespace Orvalis::ui
