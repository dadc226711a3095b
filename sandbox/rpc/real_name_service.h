#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/rpc/rpc_server.h"

namespace Orvalis::sandbox {

/// The real-name operations of an SDK server: heartbeats, identities, their copies and the played time. It reads and
/// writes the packets with its own code. Safe from any thread. It may end before the server: calls that arrive after
/// it, such as a late report that nobody waits for, are answered as unknown.
///
/// A document number that it has not been told of is refused as not matching its name.
class RealNameService {
 public:
  /// How the identity check answers a document number.
  enum class Verdict { Verified, Pending, Refused };

  struct Person {
    std::string Name;
    /// Unix seconds of the birth date.
    std::int64_t BirthUnix = 0;
    Verdict Answer = Verdict::Verified;
  };

  /// What the server keeps for an account or a device.
  struct Record {
    std::int64_t BirthUnix = 0;
    std::uint8_t RemainModifyTimes = 0;
    std::uint32_t Hash = 0;
    bool Pending = false;
    std::string Number;
  };

  struct PlayedTime {
    std::int32_t DayIndex = 0;
    std::int32_t Seconds = 0;
    std::optional<float> Spending;
  };

  /// How many changes a new record allows.
  static constexpr std::uint8_t kChanges = 1;

  explicit RealNameService(RpcServer& sdk);
  ~RealNameService();
  RealNameService(const RealNameService&) = delete;
  RealNameService& operator=(const RealNameService&) = delete;

  /// Makes the identity check know a person.
  void Know(const std::string& number, Person person);
  /// Ends the pending checks of a number with `verdict`.
  void Decide(const std::string& number, Verdict verdict);

  void SetRecord(const std::string& id, Record record);
  std::optional<Record> RecordOf(const std::string& id) const;
  void SetPlayedTime(const std::string& id, PlayedTime played);
  std::optional<PlayedTime> PlayedTimeOf(const std::string& id) const;

  /// The ids whose heartbeats arrived, oldest first.
  std::vector<std::string> HeartBeats() const;

 private:
  RpcReply Set(const RpcCall& call);
  RpcReply Get(const RpcCall& call);
  RpcReply Copy(const RpcCall& call);
  RpcReply GetPlayed(const RpcCall& call);
  RpcReply SetPlayed(const RpcCall& call);
  RpcReply HeartBeat(const RpcCall& call);

  /// What the server's handlers reach the service through, so that they never outlive it.
  struct Link {
    std::mutex mutex;
    RealNameService* service = nullptr;
  };
  using Operation = RpcReply (RealNameService::*)(const RpcCall&);
  RpcServer::CallHandler Through(Operation operation) const;

  std::shared_ptr<Link> link_ = std::make_shared<Link>();
  mutable std::mutex mutex_;
  std::map<std::string, Person> people_;
  std::map<std::string, Record> records_;
  std::map<std::string, PlayedTime> played_;
  std::vector<std::string> heartBeats_;
};

}  // namespace Orvalis::sandbox
