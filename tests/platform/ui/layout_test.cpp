#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/layout/grid_layout.h"
#include "tests/platform/ui/ui_test.h"

namespace Orvalis::ui {
namespace {

using Layout = UiTest;

TEST_F(Layout, RectanglesFollowTheirAnchorsWhenTheScreenTurns) {
  Show(R"({"name": "Margins", "style": "fill", "Rectangle": {"size": [-40, -20]}, "children": [
            {"name": "Corner", "style": "top-right", "position": [-5, -5], "Rectangle": {"size": [50, 30]}}]})");
  EXPECT_EQ(AreaOf("Margins"), (Rect{20, 10, 1240, 700}));
  EXPECT_EQ(AreaOf("Margins/Corner"), (Rect{1205, 675, 50, 30}));

  engine.Device().Resize(720, 1280);
  EXPECT_EQ(AreaOf("Margins/Corner"), (Rect{645, 1235, 50, 30}));

  Get<Rectangle>("Margins")->SetLowerLeftOffset({30, 138});
  EXPECT_EQ(AreaOf("Margins"), (Rect{30, 138, 670, 1132}));
}

TEST_F(Layout, TheScalerKeepsWidthHeightOrArea) {
  Show(R"({"name": "Box", "Rectangle": {"size": [100, 100]}})");
  engine.Device().Resize(1280 * 4, 720);
  for (const auto [match, side] : {std::pair{0.f, 400.f}, {1.f, 100.f}, {0.5f, 200.f}}) {
    Get<CanvasScaler>(".")->SetMatch(match);
    EXPECT_EQ(AreaOf("Box").Width, side);
    EXPECT_EQ(AreaOf("."), (Rect{0, 0, 1280 * 4, 720}));
  }
}

TEST_F(Layout, StacksSkipHiddenAndFloatingChildrenAndShareSpareRoom) {
  Show(R"({"name": "Column", "style": ["column", "top"], "VerticalLayout": {"spacing": 10, "padding": [20, 0, 5, 15]},
           "children": [
             {"name": "First", "Rectangle": {"size": [1, 50]}},
             {"name": "Badge", "style": ["top-right", "floating"], "Rectangle": {"size": [8, 8]}},
             {"name": "Row", "style": "row", "HorizontalLayout": {"spacing": 10}, "children": [
               {"name": "Fixed", "Rectangle": {"size": [90, 1]}},
               {"name": "Rest", "style": "grow", "Rectangle": {}}]}]})");
  EXPECT_EQ(AreaOf("Column/First"), (Rect{400, 665, 500, 50}));
  EXPECT_EQ(AreaOf("Column/Row/Rest"), (Rect{500, 587, 400, 68}));
  EXPECT_EQ(AreaOf("Column/Badge"), (Rect{892, 712, 8, 8}));

  // The new height is there for a routine that waits for the end of the frame.
  canvas->Find("Column/First")->SetActive(false);
  float height = 0;
  engine->StartRoutine([](Handle<Rectangle> column, float* seen) -> Routine {
    co_await Wait::EndOfFrame();
    *seen = column->ExtraSize().y;
  }(Get<Rectangle>("Column"), &height));
  engine.Frame();
  EXPECT_EQ(height, 5 + 68 + 15);
}

TEST_F(Layout, ABackdropCoversWhatItsStackHoldsWithThePaddingAround) {
  Show(R"({"name": "Window", "style": "fill", "VerticalLayout": {"padding": [30, 20, 10, 40], "spacing": 10,
             "alignment": "Center", "stretch": false},
           "children": [
             {"name": "Card", "style": "floating", "LayoutItem": {"backdrop": true}, "Rectangle": {"size": [1, 1]}},
             {"name": "Title", "Rectangle": {"size": [400, 50]}},
             {"name": "Text", "style": "body", "Rectangle": {"size": [300, 0]}, "Text": {"text": "n"}}]})");
  const Rect title = AreaOf("Window/Title");
  const Rect text = AreaOf("Window/Text");
  EXPECT_EQ(AreaOf("Window/Card"),
            (Rect{title.X - 30, text.Y - 40, title.Width + 50, title.Max().y - text.Y + 10 + 40}));
  Get<Text>("Window/Text")->SetText(std::string(200, 'n'));
  EXPECT_EQ(AreaOf("Window/Card").Y, AreaOf("Window/Text").Y - 40);
}

TEST_F(Layout, AGridFillsFromItsCornerAlongItsAxis) {
  const struct {
    const char* Fields;
    Vector2 Cell;
    Vector2 Size{80, 80};
  } cases[] = {
      {R"("constraint": "None")", {0, 1}},
      {R"("constraint": "Columns", "count": 2)", {1, 1}},
      {R"("constraint": "Columns", "count": 0)", {0, 3}},
      {R"("constraint": "Columns", "count": 2, "startCorner": "BottomRight")", {0, 0}},
      {R"("constraint": "Rows", "count": 3, "startAxis": "Vertical")", {1, 0}},
      {R"("constraint": "Rows", "count": 1, "alignment": "Bottom")", {2.5, 2}},
      {R"("constraint": "Columns", "count": 3, "stretchLastLine": true)", {0, 1}, {280, 80}},
      {R"("constraint": "Rows", "count": 3, "startAxis": "Vertical", "startCorner": "BottomRight",
          "stretchLastLine": true)",
       {0, 0},
       {80, 280}},
      {R"("constraint": "Columns", "count": 2, "stretchLastLine": true)", {1, 1}},
  };
  for (const auto& [fields, cell, size] : cases) {
    SCOPED_TRACE(fields);
    Show(R"({"name": "Grid", "Rectangle": {"size": [280, 280]},
             "GridLayout": {"cellSize": [80, 80], "spacing": [20, 20], )" +
         std::string(fields) + R"(}, "children": [{"name": "A", "Rectangle": {}}, {"name": "B", "Rectangle": {}},
                                                  {"name": "C", "Rectangle": {}}, {"name": "D", "Rectangle": {}}]})");
    EXPECT_EQ(AreaOf("Grid/D"), (Rect{500 + cell.x * 100, 500 - cell.y * 100 - size.y, size.x, size.y}));
  }
}

TEST_F(Layout, ADialogGrowsWithItsTextUntilItHasToScroll) {
  Show(R"({"name": "Dialog", "style": "panel", "children": [
            {"name": "View", "style": "scroll-view", "FitContent": {"maxHeight": 200}, "children": [
              {"name": "Viewport", "children": [{"name": "Content", "children": [{"name": "Text", "style": "body"}]}]}]},
            {"name": "Ok", "style": "button"}]})");
  const auto text = Get<Text>("Dialog/View/Viewport/Content/Text");
  const auto heightWith = [&](std::size_t letters) {
    text->SetText(std::string(letters, 'n'));
    EXPECT_EQ(AreaOf("Dialog/View").Y - AreaOf("Dialog/Ok").Max().y, 18);
    return AreaOf("Dialog").Height;
  };
  const float oneLine = heightWith(3);
  EXPECT_GT(heightWith(80), oneLine + 25);
  EXPECT_EQ(heightWith(2000), 32 + 200 + 18 + 68 + 36);
  EXPECT_EQ(heightWith(3), oneLine);
}

TEST_F(Layout, ComesToRestWhenAParentStretchesWhatAChildFits) {
  Show(R"({"name": "Column", "style": "column", "children": [
            {"name": "Toast", "style": "toast", "children": [{"name": "Text", "Text": {"text": "Saved"}}]},
            {"name": "Row", "style": "row", "children": [{"name": "Text", "style": ["body", "grow"]}]}]})");
  struct Counter : Component, LayoutStep {
    void BeforeChildren() override { ++Passes; }
    int Passes = 0;
  };
  const auto counter = canvas->AddComponent<Counter>();
  engine.Frames(5);
  EXPECT_EQ(counter->Passes, 1);
  EXPECT_LT(AreaOf("Column/Toast").Width, 200);
}

}  // namespace
}  // namespace Orvalis::ui
