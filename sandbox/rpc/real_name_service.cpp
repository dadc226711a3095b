#include "sandbox/rpc/real_name_service.h"

#include "sandbox/rpc/fields.h"

namespace Orvalis::sandbox {
namespace {

enum OpCode : std::uint16_t {
  kHeartBeat = 135,
  kSet = 162,
  kGet = 163,
  kGetPlayed = 164,
  kSetPlayed = 165,
  kCopy = 166,
};

enum Code : std::uint16_t {
  kSuccess = 1,
  kNotFound = 4,
  kChangeTimesMax = 143,
  kTryAgain = 146,
  kNotMatch = 150,
};

RpcReply Code(std::uint16_t code) { return {Packer().U16(code)}; }

/// The person's tag: a hash of the number, which tells two people apart without naming them.
std::uint32_t Tag(const std::string& number) {
  std::uint32_t hash = 2166136261U;
  for (const char c : number) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619U;
  return hash;
}

}  // namespace

RealNameService::RealNameService(RpcServer& sdk) {
  link_->service = this;
  sdk.OnCall(kHeartBeat, Through(&RealNameService::HeartBeat));
  sdk.OnCall(kSet, Through(&RealNameService::Set));
  sdk.OnCall(kGet, Through(&RealNameService::Get));
  sdk.OnCall(kGetPlayed, Through(&RealNameService::GetPlayed));
  sdk.OnCall(kSetPlayed, Through(&RealNameService::SetPlayed));
  sdk.OnCall(kCopy, Through(&RealNameService::Copy));
}

RealNameService::~RealNameService() {
  // Waits for a call in progress; later ones find the service gone.
  const std::scoped_lock lock(link_->mutex);
  link_->service = nullptr;
}

RpcServer::CallHandler RealNameService::Through(Operation operation) const {
  return [link = link_, operation](const RpcCall& call) {
    const std::scoped_lock lock(link->mutex);
    return link->service ? (link->service->*operation)(call) : Code(kNotFound);
  };
}

void RealNameService::Know(const std::string& number, Person person) {
  const std::scoped_lock lock(mutex_);
  people_[number] = std::move(person);
}

void RealNameService::Decide(const std::string& number, Verdict verdict) {
  const std::scoped_lock lock(mutex_);
  if (auto person = people_.find(number); person != people_.end()) person->second.Answer = verdict;
  for (auto record = records_.begin(); record != records_.end();) {
    if (record->second.Number != number || !record->second.Pending) {
      ++record;
    } else if (verdict == Verdict::Refused) {
      record = records_.erase(record);
    } else {
      record->second.Pending = verdict == Verdict::Pending;
      ++record;
    }
  }
}

void RealNameService::SetRecord(const std::string& id, Record record) {
  const std::scoped_lock lock(mutex_);
  records_[id] = std::move(record);
}

std::optional<RealNameService::Record> RealNameService::RecordOf(const std::string& id) const {
  const std::scoped_lock lock(mutex_);
  const auto found = records_.find(id);
  return found == records_.end() ? std::nullopt : std::optional(found->second);
}

void RealNameService::SetPlayedTime(const std::string& id, PlayedTime played) {
  const std::scoped_lock lock(mutex_);
  played_[id] = played;
}

std::optional<RealNameService::PlayedTime> RealNameService::PlayedTimeOf(const std::string& id) const {
  const std::scoped_lock lock(mutex_);
  const auto found = played_.find(id);
  return found == played_.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> RealNameService::HeartBeats() const {
  const std::scoped_lock lock(mutex_);
  return heartBeats_;
}

RpcReply RealNameService::HeartBeat(const RpcCall& call) {
  Unpacker body(call.Body);
  const std::string id = body.Text();
  body.Text();  // The game.
  const std::scoped_lock lock(mutex_);
  heartBeats_.push_back(id);
  return Code(kSuccess);
}

RpcReply RealNameService::Set(const RpcCall& call) {
  Unpacker body(call.Body);
  const std::string number = body.Text();
  const std::string name = body.Text();
  const std::string id = body.Text();
  const bool force = body.Bool();
  body.Text();

  const std::scoped_lock lock(mutex_);
  const auto existing = records_.find(id);
  if (existing != records_.end() && !existing->second.Pending && !force && existing->second.RemainModifyTimes == 0) {
    return {Packer().U16(kChangeTimesMax).U8(0)};
  }
  const auto person = people_.find(number);
  if (person == people_.end() || person->second.Name != name || person->second.Answer == Verdict::Refused) {
    return Code(kNotMatch);
  }
  const std::uint8_t remain =
      existing == records_.end() ? kChanges : static_cast<std::uint8_t>(existing->second.RemainModifyTimes - !force);
  if (person->second.Answer == Verdict::Pending) {
    records_[id] = {0, remain, Tag(number), true, number};
    return Code(kTryAgain);
  }
  const Record record{person->second.BirthUnix, remain, Tag(number), false, number};
  records_[id] = record;
  return {Packer().U16(kSuccess).I64(record.BirthUnix).U8(record.RemainModifyTimes).U32(record.Hash).Text(name)};
}

RpcReply RealNameService::Get(const RpcCall& call) {
  const std::string id = Unpacker(call.Body).Text();
  const std::scoped_lock lock(mutex_);
  const auto found = records_.find(id);
  if (found == records_.end()) return Code(kNotFound);
  const Record& record = found->second;
  const auto person = people_.find(record.Number);
  const std::string name = person == people_.end() ? "" : person->second.Name;
  const std::int64_t birth =
      record.Pending ? 0 : (person == people_.end() ? record.BirthUnix : person->second.BirthUnix);
  return {
      Packer().U16(kSuccess).I64(birth).U8(record.RemainModifyTimes).U32(record.Hash).Text(name).Bool(record.Pending)};
}

RpcReply RealNameService::Copy(const RpcCall& call) {
  Unpacker body(call.Body);
  const std::string from = body.Text();
  const std::string to = body.Text();
  const std::scoped_lock lock(mutex_);
  const auto found = records_.find(from);
  if (found == records_.end() || found->second.Pending) return Code(kNotFound);
  records_[to] = found->second;
  return {Packer().U16(kSuccess).I64(found->second.BirthUnix).U8(found->second.RemainModifyTimes).Text("")};
}

RpcReply RealNameService::GetPlayed(const RpcCall& call) {
  const std::string id = Unpacker(call.Body).Text();
  const std::scoped_lock lock(mutex_);
  const auto found = played_.find(id);
  if (found == played_.end()) return Code(kNotFound);
  return {Packer()
              .U16(kSuccess)
              .I32(found->second.DayIndex)
              .I32(found->second.Seconds)
              .Float(found->second.Spending.value_or(0))};
}

RpcReply RealNameService::SetPlayed(const RpcCall& call) {
  Unpacker body(call.Body);
  PlayedTime played;
  const std::string id = body.Text();
  played.DayIndex = body.I32();
  played.Seconds = body.I32();
  body.Text();
  if (body.Rest().size() >= 4) played.Spending = body.Float();
  const std::scoped_lock lock(mutex_);
  played_[id] = played;
  return Code(kSuccess);
}

}  // namespace Orvalis::sandbox
