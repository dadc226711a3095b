// A bundle, as a stored patch or packaged content: opened from its file and read, unsigned and signed, and checked as a
// download streams in, in pieces cut where the input's first byte says.
#include "fuzz/support/fuzz_host.h"
#include "orvalis/base/error.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/platform/assets/content/bundle.h"

using namespace Orvalis;

namespace {

// The public half of the key that signed the seeds, which make_seeds.py writes here.
constexpr std::string_view kPublicKey = "ab3cea31a2bdd0a96f200db60f93124c0f93de6fe98a2fb8afe8ccff7a75aadc";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartHost();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteView input = fuzz::AsBytes(data, size);
  const auto file = fuzz::WriteInput("bundle", input);
  try {
    const assets::Bundle bundle(file);
    for (const std::string_view address : {"a.txt", "Assets/b.bytes", ""}) {
      if (const auto asset = bundle.Read(address)) (void)asset->Content();
    }
  } catch (const Error&) {
  }

  static const Bytes publicKey = *text::ParseHex(kPublicKey);
  // Rules that the seeds meet, so that the input reaches past them.
  const assets::SignedBundleRules rules{
      .MaxSize = 1 << 20, .Floor = assets::BundleStamp{1, Bytes(32)}, .Target = assets::BundleTarget{"fuzz", "1.0"}};
  try {
    (void)assets::Bundle(file, publicKey, rules).Read("a.txt");
  } catch (const Error&) {
  }
  try {
    assets::SignedBundleCheck check("download", publicKey, rules);
    const std::size_t cut = size ? data[0] % (size + 1) : 0;
    check.Add(input.first(cut));
    check.Add(input.subspan(cut));
    check.Finish();
  } catch (const Error&) {
  }
  return 0;
}
