#include "sandbox/device/system_services.h"

#include <algorithm>

#include "orvalis/base/text/strings.h"

namespace Orvalis::sandbox {
namespace {

constexpr std::int32_t kDialogTheme = 1;

void ScriptFacts(NativeSide& side, const SystemFacts& facts) {
  side.Activity().Class()->Answer("getAndroidID", facts.PlatformId);
  if (!facts.FilesFolder.empty()) {
    side.Activity().Answer("getFilesDir",
                           &side.NewObject("java.io.File").Answer("toString", facts.FilesFolder.string()));
  }
  side.Class("java.util.Locale")
      .Answer("getDefault", &side.NewObject("java.util.Locale").Answer("getCountry", facts.Country));

  side.Class("com.orvalissdk.sdkbridge.util.PermissionUtil")
      .Define("checkPermissions", [granted = facts.GrantedPermissions](const std::string& names) {
        return std::ranges::all_of(text::Split(names, ';'), [&](const auto& name) { return granted.contains(name); });
      });

  if (!facts.IsStoreBuild) return;
  side.Class("com.orvalis.sdk.agent.GooglePlaySpecialAgent")
      .Answer("isGooglePlayServicesAvailable", facts.HasStoreServices)
      .Answer("isGooglePlayGamesInstalled", facts.HasStoreGames);
}

}  // namespace

SystemServices& SystemServices::Install(NativeSide& side, SystemFacts facts) {
  ScriptFacts(side, facts);
  side.Activity().Define("runOnUiThread", [&side](NativeObject* runnable) { side.CallProxy(runnable, "run"); });

  const std::shared_ptr<SystemServices> services(new SystemServices(side));
  side.Class("android.R$style").SetField("Theme_DeviceDefault_Light_Dialog_Alert", kDialogTheme);
  side.Class("android.app.DatePickerDialog")
      .Define(NativeObject::kConstructor,
              [services](NativeObject* activity, int theme, NativeObject* listener, int year, int month, int day) {
                if (!activity || theme != kDialogTheme)
                  throw native::Failure("A dialog needs an activity and a theme.");
                return services->NewPicker(listener, DateTime(year, month + 1, day));
              });
  return *services;
}

NativeObject* SystemServices::NewPicker(NativeObject* listener, DateTime openedAt) {
  NativeObject& dialog = side_.NewObject("android.app.DatePickerDialog");
  return &dialog.Define("show", [this, picker = Picker{&dialog, listener, openedAt}] {
    const std::scoped_lock lock(mutex_);
    shown_.push_back(picker);
  });
}

std::optional<DateTime> SystemServices::ShownDate() const {
  const std::scoped_lock lock(mutex_);
  return shown_.empty() ? std::nullopt : std::optional(shown_.back().OpenedAt);
}

SystemServices::Picker SystemServices::ClosePicker() {
  const std::scoped_lock lock(mutex_);
  if (shown_.empty()) throw native::Failure("No date picker shows.");
  const Picker picker = shown_.back();
  shown_.pop_back();
  return picker;
}

void SystemServices::PickDate(DateTime date) {
  const Picker picker = ClosePicker();
  side_.CallProxy(picker.Listener, "onDateSet", {picker.Dialog, date.Year(), date.Month() - 1, date.Day()});
}

}  // namespace Orvalis::sandbox
