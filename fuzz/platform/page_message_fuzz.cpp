// An address that a page goes to, which the application takes for a message when it has a scheme of its own.
#include "fuzz/support/fuzz_host.h"
#include "orvalis/platform/web_view/page_message.h"

using namespace Orvalis;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const auto message = web::PageMessage::Parse(input);
  if (!message) return 0;
  if (message->RawMessage != input) __builtin_trap();
  for (const char letter : message->Scheme) {
    if (letter >= 'A' && letter <= 'Z') __builtin_trap();
  }
  for (const auto& [name, value] : message->Args) (void)message->Args.Find(name);
  return 0;
}
