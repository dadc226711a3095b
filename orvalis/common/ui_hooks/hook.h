#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "orvalis/base/async/event.h"
#include "orvalis/base/text/format.h"
#include "orvalis/common/log/log_helper.h"

/// What every table of hooks is made of. The logic raises a hook without knowing the views; whoever owns a UI fills it.
namespace Orvalis::Common {

/// Lets the game rewrite a text before it is shown. Each handler gets the text as it came, and the last answer counts.
using TextFilter = Event<std::string(std::string text)>;

inline std::string Filtered(const TextFilter& filter, const std::string& text) {
  return filter.Raise(text).value_or(text);
}

/// Runs `raise`. What it throws goes to the family's log as "<name> Get Err:...", and never to the caller.
template <class Family>
void RaiseGuarded(std::string_view name, const auto& raise) {
  try {
    raise();
  } catch (...) {
    LogOf<Family>().LogError(text::Format("{0} Get Err:{1}", name, std::current_exception()));
  }
}

}  // namespace Orvalis::Common
