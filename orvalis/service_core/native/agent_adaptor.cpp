#include "orvalis/service_core/native/agent_adaptor.h"

#include <exception>
#include <utility>

#include "orvalis/base/text/format.h"
#include "orvalis/platform/device/console.h"
#include "orvalis/platform/scene/engine.h"

namespace Orvalis::Services::Core {
namespace {

using NotReady = AgentAdaptor::EnsureAgentHubInitializedRetryException;

constexpr int kPolls = 30;
constexpr TimeSpan kPause = TimeSpan::FromMilliseconds(500);

bool Poll() {
  const bool isReady = CoreKit::AgentHub::Inited();
  console::Info(text::Format("Called and retrying... {0}", isReady));
  if (!isReady) {
    console::Error(text::Format("agentHub not ready... {0}", isReady));
    console::Info("retrying... " + NotReady().Message());
  }
  return isReady;
}

/// Main thread only.
Task<> Pause() {
  const CompletionSource<> over;
  Engine::Current().CallLater(kPause, [over] { over.SetResult(); });
  return over.GetTask();
}

Task<> PollUntilReady(Observer<bool> out) {
  try {
    for (int failures = 1; out.IsOpen() && !Poll(); ++failures) {
      if (failures == kPolls) throw NotReady();
      co_await SwitchTo(Context::Main);
      co_await Pause();
    }
    out.Complete(true);
  } catch (...) {
    console::Exception(std::current_exception());
    out.Complete(false);
  }
}

}  // namespace

Observable<bool> AgentAdaptor::EnsureInitialized() const {
  return Observable<bool>::Create([](Observer<bool> out) { PollUntilReady(std::move(out)).Forget(); });
}

void AgentAdaptor::Login() const { console::Info("Login"); }

}  // namespace Orvalis::Services::Core
