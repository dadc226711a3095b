#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/platform/ui/graphics/image.h"
#include "orvalis/platform/ui/graphics/text.h"
#include "orvalis/platform/ui/widgets/button.h"
#include "orvalis/view_kit/views/base_ui_view.h"
#include "orvalis/view_kit/views/kits.h"

namespace Orvalis::view_kit {

/// Which buttons a dialog has; the numbers are those of the modules' hook tables.
ORVALIS_ENUM(DialogOption, std::int32_t, Both = 0, OnlyDisAgreeBtn = 1, OnlyAgreeBtn = 2);

/// Where a text lies in its box, in nine places.
ORVALIS_ENUM(TextAnchor, std::int32_t, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
             LowerLeft, LowerCenter, LowerRight);

/// A button's caption and what it does; either may be empty.
struct ORVALIS_API DialogButton {
  std::string Text;
  std::function<void()> Action{};
};

/// A modal dialog with a title, a text and two buttons, each of which runs its action and then closes the dialog; an
/// action that throws leaves it open. Every call makes another over those that are open. It never joins the stack.
///
/// Its template has "DialogContent" (the background) with "Title" (whose child "Image" is the title image), "Content"
/// and "Btns/AgreeBtn" and "Btns/DisAgreeBtn", each with a text below it; the real-name kit's large dialog gives each
/// button an "Image" and a "Text". Main thread only.
template <class Kit>
class ORVALIS_API UIWindowDialog final : public BaseUIView<Kit> {
 public:
  static constexpr std::string_view kViewName = "UIWindowDialog";

  /// A text written as backslash and "n" breaks the line there. A content of fewer than 29 UTF-16 units is centred,
  /// a longer one aligned left. The buttons keep their template's captions. Throws `KeyNotFoundError` without the
  /// template and `MissingObjectError` without a parent.
  static Handle<UIWindowDialog> ShowDialog(const Handle<SceneObject>& parent, const std::string& title,
                                           const std::string& content, std::function<void()> onConfirm,
                                           std::function<void()> onCancel,
                                           DialogOption hideConfirmOrCancel = DialogOption::Both);

  /// A dialog whose buttons have captions of their own.
  ///
  /// The account kit uses the dialog's own template, aligns as `ShowDialog` does, shows a button only if its caption is
  /// not empty, ignores `option`, and throws without its template. The real-name kit uses its large dialog, centres the
  /// content, lets `option` choose the buttons, keeps a button's image for an empty caption, and shows nothing and
  /// returns none without its template.
  static Handle<UIWindowDialog> ShowNewDialog(const Handle<SceneObject>& parent, const std::string& title,
                                              const std::string& content, DialogButton confirm, DialogButton cancel,
                                              DialogOption option = DialogOption::Both);

  /// The alignment for an anchor; anything else gives the centre.
  static ui::Alignment GetTMPAlignment(TextAnchor anchor);
  /// An empty caption leaves the button as its template made it; another hides its "Image" and shows its "Text".
  static void DealBtnImageText(const Handle<ui::Button>& button, const std::string& text);

  void OnClickConfirm();
  void OnClickCancel();

  // For the game, on a shown dialog. These set texts as they are, without line breaks for backslash and "n".

  UIWindowDialog& SetTitleImage(std::shared_ptr<const ui::Sprite> sprite, bool imageActive);
  UIWindowDialog& SetBackground(std::shared_ptr<const ui::Sprite> sprite);
  UIWindowDialog& SetTitleActive(bool imageActive);
  UIWindowDialog& SetTitleText(const std::string& text, float lineSpace = 1);
  UIWindowDialog& SetContentText(const std::string& text, float lineSpace = 1);
  UIWindowDialog& SetContentAnchor(TextAnchor anchor);
  UIWindowDialog& SetBgWidth(float width = 800);

  Handle<ui::Button> AgreeBtn() const { return agreeBtn_; }
  Handle<ui::Button> DisAgreeBtn() const { return disAgreeBtn_; }
  Handle<ui::Text> ContentText() const { return contentText_; }
  /// Title images that the template offers for an error and for a plain notice.
  const std::shared_ptr<const ui::Sprite>& ErrSprite() const { return errSprite_; }
  const std::shared_ptr<const ui::Sprite>& NormalSprite() const { return normalSprite_; }

  void InitView() override;
  /// Closes the dialog.
  void HideView(const ViewArguments& objects = {}) override;

 private:
  static Handle<UIWindowDialog> Open(const Handle<SceneObject>& parent, const Handle<SceneObject>& source,
                                     const std::string& title, const std::string& content, bool alignByLength);

  Handle<ui::Image> titleImage_;
  Handle<ui::Text> titleText_;
  Handle<ui::Text> contentText_;
  std::function<void()> onConfirm_;
  std::function<void()> onCancel_;
  Handle<ui::Button> agreeBtn_;
  Handle<ui::Button> disAgreeBtn_;
  Handle<ui::Image> background_;
  std::shared_ptr<const ui::Sprite> errSprite_;
  std::shared_ptr<const ui::Sprite> normalSprite_;

 public:
  /// The two sprites are for the game; the kit shows neither by itself.
  static constexpr auto kFields = std::tuple{json::Field("ErrSprite", &UIWindowDialog::errSprite_),
                                             json::Field("NormalSprite", &UIWindowDialog::normalSprite_)};
};

extern template class UIWindowDialog<AccountKit>;
extern template class UIWindowDialog<RealNameKit>;

}  // namespace Orvalis::view_kit
