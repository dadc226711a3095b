#include "tests/support/foreign_host.h"

#include "orvalis/base/http/network.h"

namespace Orvalis::test {

ForeignHost::ForeignHost(const sandbox::Authority& root) : Server(root.Issue({kHost})) {
  On("*", sandbox::Reply::Json("{}"));
  Connect();
}

void ForeignHost::Connect() const { http::MapHost({kHost, 443}, {"127.0.0.1", Port()}); }

}  // namespace Orvalis::test
