#pragma once

#include <filesystem>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/time/date_time.h"
#include "orvalis/launcher/internal/patch_terms.h"

namespace Launch {

/// What a conditional request asks with for a file that is not there, or whose time is later than the device's now:
/// the earliest file time, 1601-01-01 UTC.
Orvalis::DateTime EarliestFileTime();

/// Brings the stored patch `file` up to date with one GET of `url`, which asks only for a patch newer than the file.
///
/// A 200 streams into a draft beside the file, which replaces it only once every byte has arrived and the whole meets
/// `terms`: signed, for their game and version, no larger than they allow, and not older than the newest patch
/// accepted, which it then becomes. The file takes the server's Last-Modified as its time, unless that is later than
/// the device's now: such a time would have every later request answered "not modified", so the file takes the earliest
/// time and the next request asks for the whole patch. A folder in the place of the file, which no rename could
/// replace, is set aside beside it (see `io::SetAside`) once the new patch is whole, and logged. Any other status, a
/// failure or a bad patch leaves the file as it was, and is logged; a draft is removed as soon as its patch is refused.
/// So the task never fails, and it completes on the caller's context. The client is a new one of default settings, so
/// the process-wide certificate check applies to it.
ORVALIS_API Orvalis::Task<> DownloadPatch(std::string url, std::filesystem::path file, PatchTerms terms);

}  // namespace Launch
