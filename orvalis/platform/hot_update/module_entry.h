#pragma once

#include "orvalis/platform/hot_update/module.h"

/// Defines a module's entry point. It runs once, on the main thread, when the module is loaded:
///
///     ORVALIS_MODULE_ENTRY() { ComponentRegistry::Current().Register<Board>("Board"); }
///
/// Build the module with hidden visibility, so that this function is all that it exports.
#define ORVALIS_MODULE_ENTRY() extern "C" __attribute__((visibility("default"))) void OrvalisModuleMain()
