/*
 * Enters the UI's component classes in the current `ComponentRegistry`, so that a template key
 * such as "Button" or "Text" leads `TreeBuilder` to the class and to the reader of its fields.
 */
#include "orvalis/platform/ui/components.h"

#include "orvalis/platform/scene/component_registry.h"
#include "orvalis/platform/ui/graphics/clip.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/rich_text.h"
#include "orvalis/platform/ui/layout/canvas.h"
#include "orvalis/platform/ui/layout/fit_content.h"
#include "orvalis/platform/ui/layout/grid_layout.h"
#include "orvalis/platform/ui/layout/stack_layout.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/platform/ui/widgets/dropdown.h"
#include "orvalis/platform/ui/widgets/input_field.h"
#include "orvalis/platform/ui/widgets/scroll_view.h"
#include "orvalis/platform/ui/widgets/toggle.h"

namespace Orvalis::ui {

void RegisterComponents() {
  // A new UI component needs a line here before templates can name it. The string is independent
  // of the C++ name: renaming a class leaves templates working as long as its string stays the
  // same. Several classes, such as `CanvasGroup` and `LayoutItem`, arrive through headers named
  // after other classes, so an include that looks unrelated may still be needed.
  ComponentRegistry& registry = ComponentRegistry::Current();
  registry.Register<Button>("Button");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<Clip>("Clip");
  registry.Register<Dropdown>("Dropdown");
  registry.Register<FieldText>("FieldText");
  registry.Register<FitContent>("FitContent");
  registry.Register<GridLayout>("GridLayout");
  registry.Register<HorizontalLayout>("HorizontalLayout");
  registry.Register<Image>("Image");
  registry.Register<InputField>("InputField");
  registry.Register<LayoutItem>("LayoutItem");
  registry.Register<Rectangle>("Rectangle");
  registry.Register<RichText>("RichText");
  registry.Register<ScrollView>("ScrollView");
  registry.Register<Text>("Text");
  registry.Register<Toggle>("Toggle");
  registry.Register<VerticalLayout>("VerticalLayout");
}

}  // namespace Orvalis::ui
