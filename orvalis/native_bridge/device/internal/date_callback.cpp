#include "orvalis/native_bridge/device/internal/date_callback.h"

#include <utility>

#include "orvalis/native_bridge/agents/main_thread_dispatcher.h"
#include "orvalis/platform/device/console.h"

namespace CoreKit {

using namespace Orvalis;

native::Object DateCallback::MakeProxy() const {
  const auto onDateSet = [action = onDateSet_](const native::Object& /*view*/, int year, int monthOfYear,
                                               int dayOfMonth) {
    OrvalisMainThreadDispatcher::ExecuteUpdate([=] {
      console::Info("[MT] onDateSet Executed on main thread");
      if (const Action once = std::exchange(*action, nullptr)) once(DateTime(year, monthOfYear + 1, dayOfMonth));
    });
  };
  return native::MakeProxy("android.app.DatePickerDialog$OnDateSetListener", {{"onDateSet", onDateSet}});
}

}  // namespace CoreKit
