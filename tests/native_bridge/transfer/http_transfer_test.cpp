/*
 * Exercises single-file downloads and form uploads against a sandbox server. Downloads must report
 * failure by their return value and leave the target as it was, while uploads give back the
 * reply's text and throw on failure.
 */
#include "orvalis/native_bridge/transfer/http_transfer.h"

#include <gmock/gmock.h>

#include "orvalis/base/http/errors.h"
#include "sandbox/server/server.h"
#include "tests/support/folder_content.h"
#include "tests/support/test_engine.h"

namespace Orvalis::test {
namespace {

using namespace testing;
using namespace std::string_literals;
using CoreKit::Util::HttpDownload;
using CoreKit::Util::HttpUpload;
using sandbox::Reply;

struct HttpTransfer : Test {
  TempFolder folder;
  sandbox::Server server;
  TestEngine engine;
};

TEST_F(HttpTransfer, DownloadsWithinItsAttemptsAndNeverDamagesTheFile) {
  const Reply whole = Reply::Text("new content").Gzipped();
  const struct {
    Reply Failure;
    int Retry;
    std::size_t Attempts;
  } cases[] = {{Reply{404}, 0, 1}, {Reply{304}, 1, 1}, {whole.With(sandbox::Fault::CutMidBody), 3, 3}};
  io::ReplaceFile(folder / "file", "old");
  for (const auto& [failure, retry, attempts] : cases) {
    SCOPED_TRACE(retry);
    const std::string path = "/" + std::to_string(retry);
    server.On(path, failure);
    EXPECT_FALSE(HttpDownload::Download(server.Url(path), folder / "file", false, retry).Wait());
    EXPECT_THAT(server.Requests(path), SizeIs(attempts));
    EXPECT_THAT(FolderContent(folder.Path()), ElementsAre(Pair("file", "old")));
  }

  server.On("/file", whole);
  EXPECT_TRUE(HttpDownload::Download(server.Url("/file"), folder / "file", false).Wait());
  EXPECT_EQ(io::ReadTextFile(folder / "file"), "new content");
  // With false as the third argument the header is absent altogether, not sent empty.
  EXPECT_EQ(server.LastRequest().Header("If-None-Match"), std::nullopt);
}

TEST_F(HttpTransfer, UploadsOneFileAsAForm) {
  const std::string boundary = "8DC3C429E3BE000";  // The ticks of 2024-03-04 12:00.
  const std::pair<std::string, std::string> names[] = {{"a.bin", folder / "a.bin"},
                                                       {"dir\\\"a\"\r\nb", "%22a%22%0D%0Ab"}};
  server.On("/upload", Reply::Text("收到"));
  for (const auto& [name, sentAs] : names) {
    // The s suffix matters here and in the expected body: without it the text would end at the
    // zero byte.
    io::ReplaceFile(folder / name, "\0\xFF{}"s);
    EXPECT_EQ(HttpUpload::Upload(server.Url("/upload"), folder / name), "收到");
    EXPECT_EQ(server.LastRequest().Header("Content-Type"), "multipart/form-data;charset=utf-8;boundary=" + boundary);
    EXPECT_EQ(server.LastRequest().Body,
              "\r\n--" + boundary + "\r\nContent-Disposition:form-data;name=\"file\";filename=\"" + sentAs +
                  "\"\r\nContent-Type:application/octet-stream\r\n\r\n\0\xFF{}\r\n--"s + boundary + "--\r\n");
  }

  // A refused request and an unreadable file throw different types, so a caller can tell them
  // apart.
  EXPECT_THROW(HttpUpload::Upload(server.Url("/unknown"), folder / "a.bin"), http::RequestError);
  EXPECT_THROW(HttpUpload::Upload(server.Url("/upload"), folder / "missing"), io::IoError);
}

}  // namespace
}  // namespace Orvalis::test
