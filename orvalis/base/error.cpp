#include "orvalis/base/error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Orvalis {
namespace {

constexpr auto kForeignFailure = "unknown error";

std::string NameOf(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return name ? name.get() : type.name();
}

}  // namespace

std::string MessageOf(const std::exception_ptr& error) {
  if (const auto* standard = ErrorAs<std::exception>(error)) return standard->what();
  return error ? kForeignFailure : "";
}

std::string Describe(const std::exception& error) {
  std::string text = NameOf(typeid(error)) + ": " + error.what();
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
