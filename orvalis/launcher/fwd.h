#pragma once

// The room's types that other headers name without using them: a header that only holds them by pointer or reference,
// or names them in a signature, includes this in place of their own headers.

namespace Generated::OrvalisSdkClient {

class OrvalisService;

}  // namespace Generated::OrvalisSdkClient
