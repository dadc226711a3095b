#pragma once

#include "orvalis/platform/hot_update/module.h"

/// Defines a module's entry point. It runs once, on the main thread, when the module is loaded:
///
///     ORVALIS_MODULE_ENTRY() { ComponentRegistry::Current().Register<Board>("Board"); }
///
/// Build the module with the default visibility. The library's single instances live in statics of its inline
/// templates, and a module of hidden visibility can keep copies of its own, which the host never started.
#define ORVALIS_MODULE_ENTRY() extern "C" __attribute__((visibility("default"))) void OrvalisModuleMain()
