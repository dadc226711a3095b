#include "orvalis/base/error.h"

#include "orvalis/base/type_name.h"

namespace Orvalis {
namespace {

constexpr auto kForeignFailure = "unknown error";

}  // namespace

std::string MessageOf(const std::exception_ptr& error) {
  if (const auto* standard = ErrorAs<std::exception>(error)) return standard->what();
  return error ? kForeignFailure : "";
}

std::string Describe(const std::exception& error) {
  std::string text = FullTypeName(typeid(error)) + ": " + error.what();
  if (const auto* ours = dynamic_cast<const Error*>(&error); ours && ours->Cause()) {
    text += " ---> " + Describe(ours->Cause());
  }
  return text;
}

std::string Describe(const std::exception_ptr& error) {
  const auto* standard = ErrorAs<std::exception>(error);
  return standard ? Describe(*standard) : MessageOf(error);
}

}  // namespace Orvalis
