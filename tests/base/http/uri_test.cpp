/*
 * Checks how `Uri` parses, normalises and resolves URLs, and how `IpAddress` tells address
 * literals from host names. Most cases are rows of input and expected text, so a new case is one
 * more row. The first two tables compare printed forms, while the table of refusals compares the
 * whole message of the `FormatError`, so a change of wording there has to be made here as well.
 */
#include "orvalis/base/http/uri.h"

#include <gtest/gtest.h>

#include "orvalis/base/error.h"
#include "orvalis/base/http/address.h"

namespace Orvalis::http {
namespace {

using Row = std::pair<const char*, const char*>;

// From RFC 3986, section 5.4.
TEST(Uri, ResolvesReferences) {
  // The last segment of the base, `d;p`, gives way to a relative path: "g" is put after `/b/c/`
  // and gives `/b/c/g`. A reference with no path, such as "?y" or "#s", keeps that segment.
  const Uri base = Uri::Parse("http://a/b/c/d;p?q");
  for (const auto& [reference, expected] : std::initializer_list<Row>{
           {"g:h", "g:h"},
           {"g", "http://a/b/c/g"},
           {"./g/", "http://a/b/c/g/"},
           {"/g", "http://a/g"},
           {"//g", "http://g/"},
           {"?y", "http://a/b/c/d;p?y"},
           {"#s", "http://a/b/c/d;p?q#s"},
           {"", "http://a/b/c/d;p?q"},
           {".", "http://a/b/c/"},
           {"..", "http://a/b/"},
           {"../../../g", "http://a/g"},
           {"/./g", "http://a/g"},
           {"..g", "http://a/b/c/..g"},
           {"g;x=1/../y", "http://a/b/c/y"},
           {"g?y/../x", "http://a/b/c/g?y/../x"},
           {"g/h:i", "http://a/b/c/g/h:i"},
       }) {
    EXPECT_EQ(base.Resolve(reference).ToString(), expected) << reference;
  }
}

TEST(Uri, BringsTextIntoNormalForm) {
  // Port 443 is dropped for https, whose default it is, but kept for http. User info ends at the
  // last `@` and is not printed. In the last row `%41` is already an escape and stays, while the
  // `%` of `%4?` has no two hex digits after it and becomes `%25`.
  for (const auto& [text, expected] : std::initializer_list<Row>{
           {" HTTPS://Example.TEST:443\n", "https://example.test/"},
           {"http://example.test:443?a", "http://example.test:443/?a"},
           {"http://user:p@ss@example.test:/a//b", "http://example.test/a//b"},
           {"http://[0:0::1]:8080/", "http://[::1]:8080/"},
           {"http://h/a b/图\\%41%4?x=\r\ny", "http://h/a%20b/%E5%9B%BE%5C%41%254?x=%0D%0Ay"},
       }) {
    EXPECT_EQ(Uri::Parse(text).ToString(), expected);
  }
  // The brackets belong to the origin and not to the host, and the fragment is in neither of the
  // two parts printed below.
  const Uri uri = Uri::Parse("https://[::1]:17233/addr?game=g#f");
  EXPECT_EQ(uri.Host(), "::1");
  EXPECT_EQ(uri.Port(), 17233);
  EXPECT_EQ(uri.Origin(), "https://[::1]:17233");
  EXPECT_EQ(uri.PathAndQuery(), "/addr?game=g");
}

TEST(Uri, RefusesWhatNamesNoServerAndSaysWhy) {
  for (const auto& [text, reason] : std::initializer_list<Row>{
           {"", "it is empty"},
           {" \n", "it is empty"},
           {"/a", "it has no scheme, such as https"},
           {":80", "it has no scheme, such as https"},
           {"http:a", "it has no host"},
           {"http://", "it has no host"},
           {"http://:80/", "it has no host"},
           {"http://h:65536", "its port is no number from 0 to 65535"},
           {"http://h:-1", "its port is no number from 0 to 65535"},
           {"http://h:8x", "its port is no number from 0 to 65535"},
           // The user info and the query may hold passwords and tokens, and no reason quotes them.
           {"https://me:hunter2@h:8x/?key=hunter2", "its port is no number from 0 to 65535"},
           {"http://a b/", "its host holds a character that no host name may"},
           {"http://[::1", "its host is no IP address in brackets"},
           {"http://[::1]x", "its host is no IP address in brackets"},
           {"http://[h]/", "its host is no IP address in brackets"},
           {"http://a\\@b/", "its authority holds a backslash"},
       }) {
    try {
      Uri::Parse(text);
      // Without this, a text that parses would pass unnoticed, as no exception would reach the
      // check in the handler.
      ADD_FAILURE() << "parsed: " << text;
    } catch (const FormatError& error) {
      EXPECT_EQ(error.Message(), std::string("The URL is not valid: ") + reason + ".") << text;
    }
  }
}

TEST(IpAddress, TellsLiteralsFromNames) {
  EXPECT_TRUE(IpAddress::TryParse("10.0.0.5")->IsV4());
  // An IPv4 address mapped into IPv6 still counts as IPv6.
  EXPECT_FALSE(IpAddress::TryParse("::ffff:10.0.0.5")->IsV4());
  EXPECT_EQ(IpAddress::TryParse("[2001:DB8:0::1]")->ToString(), "2001:db8::1");
  // Near misses: a part above 255, a port, brackets round an IPv4 address, and `::` used twice.
  for (const char* text : {"", "example.test", "10.0.0", "10.0.0.256", "10.0.0.5:80", "[10.0.0.5]", "1::2::3"}) {
    EXPECT_FALSE(IpAddress::TryParse(text)) << text;
  }
}

}  // namespace
}  // namespace Orvalis::http
