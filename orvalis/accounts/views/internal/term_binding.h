#pragma once

#include <string>

#include "orvalis/platform/ui/graphics/text.h"

namespace Orvalis::Services::Accounts::Sdk::UI {

/// Keeps the text on its node on a term of the account module, in whichever language is current. Where no table has
/// the term, the text keeps what its template wrote, so a player never reads a bare key. Main thread only.
class TermBinding final : public Component {
 public:
  /// A second call replaces the term.
  static void Bind(const Handle<ui::Text>& text, std::string term);

  const std::string& Term() const { return term_; }

 private:
  void OnWake() override;
  void OnDestroy() override;
  void Refresh();

  Handle<ui::Text> text_;
  std::string term_;
  std::string fallback_;
};

}  // namespace Orvalis::Services::Accounts::Sdk::UI
