#pragma once

#include <memory>
#include <string>

#include "sandbox/server/server.h"

namespace Orvalis::sandbox {

/// A folder on a content server, with a "manifest.json" that always lists what it holds. A request whose If-None-Match
/// is the upper-case MD5 of what it asks for gets a 304. Safe from any thread, and the server may outlive it.
///
///   ContentFolder rules(server, "/game/RealName");
///   rules.Put("rules.bytes", content);
class ContentFolder {
 public:
  /// `path` has no closing "/".
  ContentFolder(Server& server, const std::string& path);

  /// Adds or replaces a file. The manifest spells `name` as it is given, so it may hold "\" or "../".
  void Put(std::string name, std::string content);
  void Remove(const std::string& name);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace Orvalis::sandbox
