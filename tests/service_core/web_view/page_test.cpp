#include "sandbox/web_view/page.h"

#include <gmock/gmock.h>

#include <string>

#include "orvalis/platform/web_view/page_message.h"

namespace Orvalis {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(PageMessage, IsReadFromAnyAddressThatNamesNoDocument) {
  const auto message = web::PageMessage::Parse("Game://send-message/?a=1&flag&a=%E6%98%A5&data=x+y==&&bad=%FF#top");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->Scheme, "game");
  EXPECT_EQ(message->Path, "send-message");
  EXPECT_THAT(message->Args,
              ElementsAre(Pair("a", "春"), Pair("flag", ""), Pair("data", "x+y=="), Pair("bad", "\uFFFD")));

  for (const char* address : {"HTTPS://close", "file:///close", "mailto:a@b.test", "next?to=game://close", "://", ""}) {
    EXPECT_FALSE(web::PageMessage::Parse(address)) << address;
  }
}

TEST(SandboxPage, KeepsTitleTextAndLinksOfAnUntidyDocument) {
  using Span = sandbox::Page::Span;
  const auto page = sandbox::Page::Read(R"(<HEAD><Title> Q&amp;A </title><style>p > a {}</style></head>
    <!-- <p>hidden</p> --><script>if (a<b) write("<p>")</script>
    <h1>One  two</h1> 1 < 2 &#x6625;&#22825; &unknown; <A title="a > b" HREF='/x?a=1&amp;b=2'>a link</a>
    <br>end<script>never closed)");
  EXPECT_EQ(page.Title, "Q&A");
  EXPECT_THAT(page.Spans, ElementsAre(Span{"One two", true}, Span{"\n\n1 < 2 春天 &unknown; "},
                                      Span{"a link", false, "/x?a=1&b=2"}, Span{"\nend"}));
}

}  // namespace
}  // namespace Orvalis
