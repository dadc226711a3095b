/*
 * Builds a window with a title, a text and up to two buttons from a kit's template, and answers a
 * click through one of two callbacks. ShowDialog and ShowNewDialog choose the template, let Open
 * copy it under the parent and fill in the texts, then store the callbacks and settle which
 * buttons are seen. A click runs its callback and then HideView, which destroys the copy, so a
 * dialog serves once. The setters return the dialog so that calls can be chained, and pass over a
 * part that the template lacks.
 */
#include "orvalis/view_kit/windows/dialog.h"

#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/platform/scene/parts.h"
#include "orvalis/platform/ui/layout/rectangle.h"
#include "orvalis/view_kit/views/kits.h"
#include "orvalis/view_kit/views/templates.h"
#include "orvalis/view_kit/widgets/internal/term_text.h"

namespace Orvalis::view_kit {
namespace {

// Turns a backslash followed by the letter n into a real line break, so a text can carry its
// breaks as plain characters.
std::string WithLineBreaks(std::string_view text) { return text::Replace(text, "\\n", "\n"); }

/// A caption that code gives wins over the template's term.
void SetLabel(const Handle<ui::Text>& label, const std::string& text) {
  if (!label) return;
  // Left in place, the TermText would write its term over the caption when it is next enabled or
  // the terms change.
  if (const auto term = label->Object().GetComponent<TermText>()) term->Destroy();
  label->SetText(text);
}

void SetCaption(const Handle<ui::Button>& button, const std::string& text) {
  if (button) SetLabel(button->Object().GetComponentInChildren<ui::Text>(Inactive::Include), text);
}

void SetShown(const Handle<ui::Button>& button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

/// Gives `button` the colours of `model`: of its face, its caption, its picture and its focus ring.
void Dress(const Handle<ui::Button>& button, const Handle<ui::Button>& model) {
  if (!button || !model) return;
  const auto paint = [](const SceneObject* from, const SceneObject* to) {
    const Handle<ui::Graphic> source = from ? from->GetComponent<ui::Graphic>() : Handle<ui::Graphic>();
    const Handle<ui::Graphic> target = to ? to->GetComponent<ui::Graphic>() : Handle<ui::Graphic>();
    // A colour is copied only where both nodes exist and both carry a graphic; otherwise the
    // button keeps its own.
    if (source && target) target->SetColor(source->GetColor());
  };
  paint(&model->Object(), &button->Object());
  for (const char* part : {"Text", "Image"}) {
    paint(model->Object().Find(part).Get(), button->Object().Find(part).Get());
  }
  button->SetFocusColor(model->FocusColor());
}

}  // namespace

template <class Kit>
void UIWindowDialog<Kit>::InitView() {
  // What a template lacks, such as the large dialog's title image, stays empty.
  static constexpr auto kParts =
      std::tuple{Part("DialogContent", &UIWindowDialog::background_).Optional(),
                 Part("DialogContent/Title", &UIWindowDialog::titleText_).Optional(),
                 Part("DialogContent/Title/Image", &UIWindowDialog::titleImage_).Optional(),
                 Part("DialogContent/Content", &UIWindowDialog::contentText_).Optional(),
                 Part("DialogContent/Btns/AgreeBtn", &UIWindowDialog::agreeBtn_).Optional(),
                 Part("DialogContent/Btns/DisAgreeBtn", &UIWindowDialog::disAgreeBtn_).Optional()};
  // Must come before the clicks are hooked up, since it fills the button handles that the next
  // lines test.
  BindParts(*this, kParts);
  if (agreeBtn_) agreeBtn_->Clicked += {Handle(this), &UIWindowDialog::OnClickConfirm};
  if (disAgreeBtn_) disAgreeBtn_->Clicked += {Handle(this), &UIWindowDialog::OnClickCancel};
  BaseUIView<Kit>::InitView();
}

template <class Kit>
void UIWindowDialog<Kit>::HideView(const ViewArguments&) {
  this->Switch(false, false);
  // The object is gone after this, so a caller must not keep the dialog in order to show it again.
  this->Object().Destroy();
}

template <class Kit>
Handle<UIWindowDialog<Kit>> UIWindowDialog<Kit>::Open(const Handle<SceneObject>& parent,
                                                      const Handle<SceneObject>& source, const std::string& title,
                                                      const std::string& content, bool alignByLength) {
  // Checked before copying, so a failed call leaves no stray window behind.
  if (!parent) throw MissingObjectError("A dialog needs a parent.");
  const Handle<SceneObject> copy =
      Instantiate(source, parent, [](SceneObject& node) { node.SetName("UIWindowDialog"); });
  // A template that does not carry this component gets it added here.
  const Handle<UIWindowDialog> dialog = copy->GetOrAddComponent<UIWindowDialog>();

  const std::string shownContent = WithLineBreaks(content);
  if (dialog->titleText_) dialog->titleText_->SetText(WithLineBreaks(title));
  if (dialog->contentText_) {
    dialog->contentText_->SetText(shownContent);
    // Short texts are centred and longer ones read from the left: 28 UTF-16 units are centred, 29
    // are not. The length is taken after the line breaks are replaced, so a break counts as one
    // unit, not two. Without `alignByLength` the text is centred whatever its length.
    const bool isShort = !alignByLength || text::Utf16Length(shownContent) < 29;
    dialog->contentText_->SetAlignment(isShort ? ui::Alignment::Center : ui::Alignment::Left);
  }
  Transform& transform = copy->GetTransform();
  // The copy sits at its parent's origin at full scale, whatever position and scale the template
  // was saved with.
  transform.SetLocalPosition(Vector3(0));
  transform.SetLocalScale(Vector3(1));
  return dialog;
}

template <class Kit>
Handle<UIWindowDialog<Kit>> UIWindowDialog<Kit>::ShowDialog(const Handle<SceneObject>& parent, const std::string& title,
                                                            const std::string& content, std::function<void()> onConfirm,
                                                            std::function<void()> onCancel,
                                                            DialogOption hideConfirmOrCancel) {
  const auto dialog = Open(parent, KitTemplates<Kit>::Require(KitWindow::Dialog), title, content, true);
  dialog->onConfirm_ = std::move(onConfirm);
  dialog->onCancel_ = std::move(onCancel);
  // Any other option leaves both buttons as the template has them.
  if (hideConfirmOrCancel == DialogOption::OnlyAgreeBtn) SetShown(dialog->disAgreeBtn_, false);
  if (hideConfirmOrCancel == DialogOption::OnlyDisAgreeBtn) SetShown(dialog->agreeBtn_, false);
  return dialog;
}

template <class Kit>
Handle<UIWindowDialog<Kit>> UIWindowDialog<Kit>::ShowNewDialog(const Handle<SceneObject>& parent,
                                                               const std::string& title, const std::string& content,
                                                               DialogButton confirm, DialogButton cancel,
                                                               DialogOption option) {
  // The kit decides at compile time how the buttons are chosen. In the first branch `option` says
  // which are shown, and an empty caption only keeps the template's look. In the second the
  // captions decide, and `option` is not read.
  if constexpr (Kit::kBigDialog) {
    const Handle<SceneObject> source = KitTemplates<Kit>::Find(KitWindow::BigDialog);
    // A kit without this template gives an empty handle, so callers have to test the result before
    // they chain setters on it.
    if (!source) return {};
    const auto dialog = Open(parent, source, title, content, false);
    dialog->onConfirm_ = std::move(confirm.Action);
    dialog->onCancel_ = std::move(cancel.Action);
    // A button that is about to be hidden is left as the template has it.
    if (option != DialogOption::OnlyDisAgreeBtn) DealBtnImageText(dialog->agreeBtn_, confirm.Text);
    if (option != DialogOption::OnlyAgreeBtn) DealBtnImageText(dialog->disAgreeBtn_, cancel.Text);
    // The second button is the way on, and its template looks so; alone, the first is, and takes that look.
    if (option == DialogOption::OnlyAgreeBtn) Dress(dialog->agreeBtn_, dialog->disAgreeBtn_);
    SetShown(dialog->agreeBtn_, option != DialogOption::OnlyDisAgreeBtn);
    SetShown(dialog->disAgreeBtn_, option != DialogOption::OnlyAgreeBtn);
    return dialog;
  } else {
    const auto dialog = Open(parent, KitTemplates<Kit>::Require(KitWindow::BigDialog), title, content, true);
    dialog->onConfirm_ = std::move(confirm.Action);
    dialog->onCancel_ = std::move(cancel.Action);
    SetCaption(dialog->agreeBtn_, confirm.Text);
    SetCaption(dialog->disAgreeBtn_, cancel.Text);
    // An empty caption hides its button: "OK" with an empty cancel text leaves only the agree
    // button.
    SetShown(dialog->agreeBtn_, !confirm.Text.empty());
    SetShown(dialog->disAgreeBtn_, !cancel.Text.empty());
    return dialog;
  }
}

template <class Kit>
ui::Alignment UIWindowDialog<Kit>::GetTMPAlignment(TextAnchor anchor) {
  // The nine anchors and the nine alignments lie in the same order.
  const auto index = static_cast<int>(anchor);
  // Index 0 to 8 is cast straight across; a value outside that, such as -1 or 9, falls back to the
  // centre. Reordering either enum would break the cast.
  return index >= 0 && index < 9 ? static_cast<ui::Alignment>(index) : ui::Alignment::Center;
}

template <class Kit>
void UIWindowDialog<Kit>::DealBtnImageText(const Handle<ui::Button>& button, const std::string& text) {
  // An empty text keeps the picture that the template put on the button.
  if (!button || text.empty()) return;
  const SceneObject& node = button->Object();
  // The picture and the text take each other's place, so the picture is hidden and the text node
  // is switched on, in case the template keeps it off.
  if (const auto image = node.Find("Image")) image->SetActive(false);
  if (const auto label = node.Find("Text")) {
    SetLabel(label->GetComponent<ui::Text>(), text);
    label->SetActive(true);
  }
}

template <class Kit>
void UIWindowDialog<Kit>::OnClickConfirm() {
  // The callback runs while the dialog still exists, so it can still use it; the dialog is
  // destroyed afterwards. A callback that throws skips HideView and leaves the dialog open.
  if (onConfirm_) onConfirm_();
  HideView();
}

template <class Kit>
void UIWindowDialog<Kit>::OnClickCancel() {
  // Same order as in OnClickConfirm: the callback first, then the dialog goes.
  if (onCancel_) onCancel_();
  HideView();
}

template <class Kit>
UIWindowDialog<Kit>& UIWindowDialog<Kit>::SetTitleImage(std::shared_ptr<const ui::Sprite> sprite, bool imageActive) {
  if (titleImage_) {
    // The sprite is set even when `imageActive` is false, so the image can be prepared while
    // hidden.
    titleImage_->SetSprite(std::move(sprite));
    titleImage_->Object().SetActive(imageActive);
  }
  return *this;
}

template <class Kit>
UIWindowDialog<Kit>& UIWindowDialog<Kit>::SetBackground(std::shared_ptr<const ui::Sprite> sprite) {
  if (background_) background_->SetSprite(std::move(sprite));
  return *this;
}

template <class Kit>
UIWindowDialog<Kit>& UIWindowDialog<Kit>::SetTitleActive(bool imageActive) {
  // The title image is a child of this node, so hiding the title hides the image with it.
  if (titleText_) titleText_->Object().SetActive(imageActive);
  return *this;
}

template <class Kit>
UIWindowDialog<Kit>& UIWindowDialog<Kit>::SetTitleText(const std::string& text, float lineSpace) {
  if (titleText_) {
    // Taken as it stands: unlike the title given to Open, a backslash and n are not turned into a
    // line break here.
    titleText_->SetText(text);
    titleText_->SetLineSpacing(lineSpace);
  }
  return *this;
}

template <class Kit>
UIWindowDialog<Kit>& UIWindowDialog<Kit>::SetContentText(const std::string& text, float lineSpace) {
  if (contentText_) {
    // Neither line breaks nor alignment are worked out again. A short text replaced by a long one
    // stays centred until SetContentAnchor is called.
    contentText_->SetText(text);
    contentText_->SetLineSpacing(lineSpace);
  }
  return *this;
}

template <class Kit>
UIWindowDialog<Kit>& UIWindowDialog<Kit>::SetContentAnchor(TextAnchor anchor) {
  // Replaces the alignment that Open chose from the text's length.
  if (contentText_) contentText_->SetAlignment(GetTMPAlignment(anchor));
  return *this;
}

template <class Kit>
UIWindowDialog<Kit>& UIWindowDialog<Kit>::SetBgWidth(float width) {
  if (background_) background_->Object().template GetComponent<ui::Rectangle>()->SetWidth(width);
  return *this;
}

// These two lines emit the member functions for both kits; a new kit needs a line of its own here.
template class UIWindowDialog<AccountKit>;
template class UIWindowDialog<RealNameKit>;

}  // namespace Orvalis::view_kit
