/*
 * Receives response bodies whole or as a stream and checks decoding, size limits, time-outs, flow
 * control and saving to a file. Open hands over the response while its body may still be on the
 * way, whereas Send uses Get, which collects the body before its task completes. Several tests run
 * the same reply through both routes, because they must agree. Faults planted in the server's
 * replies cut or stall the body at known points.
 */
#include <random>

#include "orvalis/base/io/compression.h"
#include "orvalis/base/io/file.h"
#include "tests/base/http/http_fixture.h"
#include "tests/support/temp_folder.h"

namespace Orvalis::http {
namespace {

// The default seed repeats the same bytes on every run. Sixteen possible values leave 4 random
// bits per byte, so gzip can roughly halve the data but not collapse it.
std::string Noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::ranges::generate(bytes, [random = std::minstd_rand()]() mutable { return static_cast<char>(random() % 16); });
  return bytes;
}

class HttpBody : public HttpFixture {
 protected:
  Response Open(const Reply& reply) {
    server.Once("/body", reply);
    return runtime.Await(client.Open(Request::Get(server.Url("/body"))));
  }

  Task<Response> Send(const Reply& reply) {
    server.Once("/body", reply);
    return client.Get(server.Url("/body"));
  }

  std::string NextChunk(Response& reply) { return std::string(AsText(runtime.Await(reply.ReadChunk()))); }

  // The size limit bears on bodies collected in memory; SaveTo below writes 3,000,003 bytes
  // through this same client.
  Client client{{.Decode = Decoding::GzipAndDeflate, .MaxBodySize = 1'000'000}};
  test::TempFolder folder;
};

TEST_F(HttpBody, DecodesAndRemovesTheHeadersThatNoLongerHold) {
  // python3: zlib.compress(b"hello")
  const std::string deflated("\x78\x9c\xcb\x48\xcd\xc9\xc9\x07\x00\x06\x2c\x02\x15", 13);
  const std::string large = Noise(900'000);
  for (const auto& [sent, expected] : std::initializer_list<std::pair<Reply, std::string>>{
           {Reply::Text(large).Gzipped(), large},
           {Reply::Text(deflated).With("content-encoding", "Deflate"), "hello"},
           {Reply{304}.With("Content-Encoding", "gzip"), ""},
       }) {
    for (const bool streamed : {false, true}) {
      Response reply = streamed ? Open(sent) : runtime.Await(Send(sent));
      // Both headers describe the compressed form and would mislead a reader of the decoded body.
      EXPECT_FALSE(reply.Headers().Contains("Content-Encoding") || reply.Headers().Contains("Content-Length"));
      EXPECT_EQ(reply.HasBody(), sent.Status == 200);
      // Comparing inside EXPECT_TRUE keeps 900,000 bytes out of the failure message.
      EXPECT_TRUE(runtime.Await(reply.ReadText()) == expected);
    }
  }
  EXPECT_EQ(server.LastRequest().Header("Accept-Encoding"), "gzip, deflate");
}

TEST_F(HttpBody, FailsOnBadOrOversizedGzip) {
  Reply truncated = Reply::Text("some text").Gzipped();
  // Removes the length field that ends a gzip stream: the data can still be unpacked, yet the
  // stream is incomplete.
  truncated.Body.resize(truncated.Body.size() - 4);
  for (const Reply& sent : {truncated, Reply::Text("not gzip").With("Content-Encoding", "gzip")}) {
    EXPECT_THROW(runtime.Await(Send(sent)), io::CompressionError);
    Response streamed = Open(sent);
    EXPECT_THROW(runtime.Await(streamed.ReadAll()), io::CompressionError);
  }
  // Compresses to a tiny fraction of the limit, so the decoded size has to be what counts.
  const Reply bomb = Reply::Text(std::string(1'000'001, 'x')).Gzipped();
  EXPECT_EQ(RequestFailureOf(Send(bomb)), TransportFailure::TooLarge);
  EXPECT_EQ(RequestFailureOf(Open(bomb).ReadAll()), TransportFailure::TooLarge);
}

TEST_F(HttpBody, OutlivesItsTokenAndTheTimeOutWhileItMoves) {
  client.SetTimeout(10s);
  server.On("/slow", Reply::Text("first-rest..").With(Fault::StallMidBody));
  std::stop_source stop;
  Response reply = runtime.Await(client.Open(Request::Get(server.Url("/slow")), stop.get_token()));
  // The token governs the request up to the response; once Open has returned, stopping it no
  // longer affects the body.
  stop.request_stop();
  // No read is pending during this hour, so the 10 s limit does not run.
  runtime.Advance(1h);
  EXPECT_EQ(NextChunk(reply), "first-");

  const Task<std::string> rest = reply.ReadText();
  // One second short of the limit, so the pending read survives until the server goes on.
  runtime.Advance(9s);
  server.Release();
  EXPECT_EQ(runtime.Await(rest), "rest..");
  // An empty chunk marks the end of the body.
  EXPECT_EQ(NextChunk(reply), "");
}

TEST_F(HttpBody, TimesOutWhenItStalls) {
  client.SetTimeout(10s);
  Response reply = Open(Reply::Text("first-rest..").With(Fault::StallMidBody));
  EXPECT_EQ(NextChunk(reply), "first-");
  const Task<Bytes> rest = reply.ReadAll();
  // Unlike the idle hour above, a read is waiting now, so the limit applies.
  runtime.Advance(10s);
  EXPECT_TRUE(TimesOut(rest));
  EXPECT_TRUE(server.WaitUntilDisconnected());
}

TEST_F(HttpBody, ComesOnlyAsFastAsItIsReadAndStopsWhenDropped) {
  {
    // 64 KiB repeated 2^20 times is 64 GiB, far too much to buffer or to finish.
    Response endless = Open(Reply::Binary(Noise(1 << 16)).Repeated(1 << 20));
    for (int i = 0; i < 5; ++i) {
      // Other requests get through meanwhile, which also gives the body time to pile up.
      for (int j = 0; j < 10; ++j) EXPECT_EQ(TextOf(Client().Get(server.Url("/ok"))), "fine");
      // Had the unread body piled up during the other requests, a chunk could exceed 1 MiB.
      EXPECT_THAT(NextChunk(endless).size(), testing::AllOf(testing::Gt(0), testing::Le(1 << 20)));
    }
  }
  // The response was destroyed at the end of the block above, and that alone must close the
  // connection.
  EXPECT_TRUE(server.WaitUntilDisconnected());
}

TEST_F(HttpBody, ReplacesAFileOnlyWithAWholeBody) {
  const std::string content = Noise(3'000'003);
  const auto file = folder / "new/patch";
  for (const Reply& sent : {Reply::Binary(content), Reply::Binary(content).Gzipped()}) {
    // Removing the folder makes SaveTo create the missing parent as well.
    std::filesystem::remove_all(folder / "new");
    runtime.Await(Open(sent).SaveTo(file));
    EXPECT_TRUE(io::ReadTextFile(file) == content);
  }

  io::ReplaceFile(file, "old");
  EXPECT_EQ(RequestFailureOf(Open(Reply::Binary(content).With(Fault::CutMidBody)).SaveTo(file)),
            TransportFailure::Closed);
  // The body broke off halfway, so the old content must still be there: the target may be replaced
  // only after the last byte has arrived.
  EXPECT_EQ(io::ReadTextFile(file), "old");
}

}  // namespace
}  // namespace Orvalis::http
