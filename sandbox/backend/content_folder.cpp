#include "sandbox/backend/content_folder.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "orvalis/base/json/json.h"
#include "orvalis/base/text/ascii.h"

namespace Orvalis::sandbox {
namespace {

std::string Md5(std::string_view content) {
  std::array<unsigned char, MD5_DIGEST_LENGTH> digest{};
  EVP_Digest(content.data(), content.size(), digest.data(), nullptr, EVP_md5(), nullptr);
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string WithSlashes(std::string name) {
  std::ranges::replace(name, '\\', '/');
  return name;
}

}  // namespace

struct ContentFolder::State {
  struct File {
    std::string ListedAs;
    std::string Content;
  };

  std::string Manifest() const {
    std::vector<std::string> entries;
    entries.reserve(files.size());
    for (const auto& [name, file] : files) {
      entries.push_back(fmt::format(R"({{"path":{},"md5":"{}"}})", json::Write(file.ListedAs), Md5(file.Content)));
    }
    return fmt::format(R"({{"files":[{}]}})", fmt::join(entries, ","));
  }

  Reply Answer(const std::string& name, const std::optional<std::string>& tag) {
    const std::scoped_lock lock(mutex);
    const bool isManifest = name == "manifest.json";
    if (!isManifest && !files.contains(name)) return {404};
    std::string content = isManifest ? Manifest() : files.at(name).Content;
    return tag == text::ToUpper(Md5(content)) ? Reply{304} : Reply::Binary(std::move(content));
  }

  std::mutex mutex;
  std::map<std::string, File> files;
};

ContentFolder::ContentFolder(Server& server, const std::string& path) : state_(std::make_shared<State>()) {
  server.On(path + "/*", [state = state_, nameStart = path.size() + 1](const Request& request) {
    return state->Answer(request.Path.substr(nameStart), request.Header("If-None-Match"));
  });
}

void ContentFolder::Put(std::string name, std::string content) {
  const std::scoped_lock lock(state_->mutex);
  state_->files[WithSlashes(name)] = {name, std::move(content)};
}

void ContentFolder::Remove(const std::string& name) {
  const std::scoped_lock lock(state_->mutex);
  state_->files.erase(WithSlashes(name));
}

}  // namespace Orvalis::sandbox
