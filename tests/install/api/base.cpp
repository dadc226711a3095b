// What a game calls of base: its tasks, clock, texts, JSON and HTTP client.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "names.h"
#include "orvalis/base/async/combine.h"
#include "orvalis/base/async/event.h"
#include "orvalis/base/async/observable.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/base/async/task.h"
#include "orvalis/base/async/timer.h"
#include "orvalis/base/crypto/legacy/text_ciphers.h"
#include "orvalis/base/error.h"
#include "orvalis/base/http/address.h"
#include "orvalis/base/http/client.h"
#include "orvalis/base/http/network.h"
#include "orvalis/base/http/uri.h"
#include "orvalis/base/io/file.h"
#include "orvalis/base/json/field.h"
#include "orvalis/base/json/json.h"
#include "orvalis/base/json/parse.h"
#include "orvalis/base/json/print.h"
#include "orvalis/base/scope_exit.h"
#include "orvalis/base/text/ascii.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/enum.h"
#include "orvalis/base/text/format.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/regex.h"
#include "orvalis/base/text/strings.h"
#include "orvalis/base/text/unicode.h"
#include "orvalis/base/time/clock.h"
#include "orvalis/base/time/date_time.h"

namespace probe {

// A game's own record and enumeration, as base.md declares them.
ORVALIS_ENUM(Medal, std::int32_t, None, Bronze, Silver, Gold);

// Lives outside the Orvalis namespace, as a game's record would, so the JSON templates named in
// main must find its fields and its enumeration from there. Its members cover a text, a 64-bit
// integer, an enumeration and an optional.
struct Score {
  std::string Player;
  std::int64_t Points = 0;
  Medal Award = Medal::None;
  std::optional<std::string> Note;

  // Has to stay below the members: the initializer of a static member sees only what the class has
  // declared so far, so &Score::Player would not compile above Player. Being constexpr, it also
  // demands that Field, Required and OmitNull work in constant expressions.
  static constexpr auto kFields = std::tuple{
      Orvalis::json::Field("player", &Score::Player).Required(), Orvalis::json::Field("points", &Score::Points),
      Orvalis::json::Field("medal", &Score::Award), Orvalis::json::Field("note", &Score::Note).OmitNull()};
};

}  // namespace probe

// Calls none of the library functions it lists; it only takes their addresses. That is enough to
// require a definition at link time, so a function that is declared but not exported by the
// installed library breaks the build. No runtime is made, no request sent and no file touched.
int main() {
  using namespace Orvalis;
  using probe::Medal;
  using probe::Score;

  // The runtime, which the host makes first, and the contexts that work runs on.
  names::Types<Runtime, RuntimeOptions, Context>();
  // A bare address works only while the name has a single overload. Adding a second Post, for
  // example, would make this line ambiguous until a static_cast picks one, as further down.
  names::Names(&Runtime::Current, &Runtime::TryCurrent, &Runtime::Post, &Runtime::RunMainQueue, &Runtime::StartThread,
               &Runtime::Ending, &Runtime::ReportError, &Runtime::SetErrorSink, &Runtime::GetClock,
               &Runtime::RandomBelow, &Runtime::RunDueTimers, &Runtime::UntilNextTimer, &Runtime::IsIdle,
               &CurrentContext, &IsRunningOn);

  // Tasks: coroutines, finishing by hand, joining, delays and timers.
  names::Types<Task<int>, Task<>, CompletionSource<int>, CompletionSource<>, SwitchTo, Timer>();
  // The cast on Wait selects the overload for lvalue tasks by its const& qualifier. WhenAll<int>
  // still needs one too, which picks the form that takes a vector of tasks and yields a vector of
  // results.
  names::Names(&Task<int>::IsDone, &Task<int>::Failure, &Task<int>::Forget, &Task<int>::Then,
               static_cast<int (Task<int>::*)() const&>(&Task<int>::Wait), &Task<int>::Completed<int>,
               &Task<int>::Failed, &CompletionSource<int>::GetTask, &CompletionSource<int>::SetResult<int>,
               &CompletionSource<int>::SetError, &CompletionSource<int>::SetCancelled, &ThrowIfStopped,
               static_cast<Task<std::vector<int>> (*)(std::vector<Task<int>>)>(&WhenAll<int>), &FinishesWithin<int>,
               &Delay, &Timer::Cancel);

  // Cold streams.
  names::Types<Observable<int>>();
  // Naming Observable<int> as a type declares its members without compiling their bodies. Taking
  // an address is what asks for each body.
  names::Names(&Observable<int>::Just, &Observable<int>::Subscribe, &Observable<int>::ToTask, &Observable<int>::Filter,
               &Observable<int>::Timeout);

  // Events and the delegates that can be taken out of them again.
  // A void event's `Raise` is named through a valued one: taking its address deduces the other overload's result.
  names::Types<Event<void(int)>, Event<int(int)>, Event<bool()>, Delegate<void(int)>>();
  // RaiseUntilTrue goes through a bool() event, whose handlers have an answer to stop on.
  names::Names(&Event<void(int)>::Add, &Event<void(int)>::Remove, &Event<void(int)>::Clear, &Event<void(int)>::Count,
               &Event<int(int)>::Raise, &Event<bool()>::RaiseUntilTrue, &Delegate<void(int)>::operator());

  // Failures, and what a game reads of them.
  names::Types<Error, ArgumentError, ArgumentOutOfRangeError, InvalidOperationError, InvalidCastError,
               NotSupportedError, KeyNotFoundError, FormatError, CancelledError, TimeoutError, ScopeExit<void (*)()>>();
  // Describe has one overload for an exception and one for an exception_ptr, so each is cast and
  // both must link.
  names::Names(&Error::Message, &Error::Cause, &ErrorAs<CancelledError>, &FindError<TimeoutError>, &MessageOf,
               static_cast<std::string (*)(const std::exception&)>(&Describe),
               static_cast<std::string (*)(const std::exception_ptr&)>(&Describe));

  // Records and enumerations in JSON.
  names::Types<json::Value, json::Object, json::Settings, json::Rules, json::Parser, json::Error, json::SyntaxError,
               json::ShapeError, json::Field<std::string Score::*>>();
  // A cast spells out the whole parameter list, and default arguments don't count in it. A
  // parameter added to Write with a default would leave ordinary calls compiling but fail here.
  names::Names(
      &json::Read<Score>,
      static_cast<std::string (*)(const Score&, json::Layout, const json::Settings&)>(&json::Write<Score>),
      &json::ToValue<Score>,
      static_cast<std::optional<Score> (*)(const json::Value&, const json::Settings&)>(&json::FromValue<Score>),
      &json::Fill<Score>, &json::Parse, &json::Print, &json::Parser::Feed, &json::Parser::Finish, &json::Value::Find,
      &json::Value::AsString, &json::Settings::None, &EnumName<Medal>, &ParseEnum<Medal>, &IsDefined<Medal>);

  // HTTP: the client, requests and replies, addresses and the settings that all clients share.
  names::Types<http::Client, http::ClientOptions, http::Request, http::Response, http::Uri, http::Endpoint,
               http::IpAddress, http::RequestError, http::TlsAuthenticationError, http::InsecureTransportError,
               http::TransportError, http::TransportFailure>();
  // Members and free functions share one list. The setters among them change settings for the
  // whole process when called, but here they are only named, so nothing is altered.
  names::Names(&http::Client::Send, &http::Client::Open, &http::Client::Get, &http::Client::RedirectTarget,
               &http::Client::Timeout, &http::Client::SetTimeout, &http::Client::DefaultHeaders,
               &http::Client::EditDefaultHeaders, &http::Request::Get, &http::Request::Post, &http::Response::Status,
               &http::Response::RequireSuccess, &http::Response::Location, &http::Response::ReadChunk,
               &http::Response::ReadAll, &http::Response::ReadText, &http::Response::SaveTo, &http::Uri::Parse,
               &http::Uri::TryParse, &http::Uri::Resolve, &http::Uri::Origin, &http::IpAddress::TryParse,
               &http::Endpoint::ToString, &http::SetTrustRoots, &http::MapHost, &http::SetDefaultCertificateValidator,
               &http::SetDefaultRedirectRule, &http::AllowSecretsOverPlainHttp, &http::MayCarrySecrets,
               &http::ResolveHost, &http::TransportFailureOf);

  // Texts: "{0}" patterns, numbers, UTF-8 and UTF-16, encodings and regular expressions.
  names::Types<text::Regex, text::RegexOptions, text::Match>();
  // ParseNumber is named for both int and double, because a template that compiles for one type
  // may still fail for the other.
  names::Names(
      &text::Format<int, std::string>, &text::ToText<double>, &text::ParseNumber<int>, &text::ParseNumber<double>,
      static_cast<std::string (*)(double)>(&text::FormatNumber), &text::FormatFixed, &text::ParseBool,
      static_cast<std::vector<std::string> (*)(std::string_view, std::string_view)>(&text::Split), &text::Replace,
      &text::Join<std::vector<std::string>>, static_cast<std::string (*)(std::string_view)>(&text::ToLower),
      &text::EqualsIgnoreCase, &text::TrimAscii, &text::Utf16Length, &text::Utf16Substring, &text::ToUtf16,
      &text::FromUtf16, &text::IsValidUtf8, &text::RepairUtf8, &text::Trim, &text::IsBlank, &text::DecodeText,
      &text::ToHex, &text::ParseHex, &text::PercentEncode, &text::PercentDecode, &text::Regex::IsMatch,
      &text::Regex::MatchesWhole, &text::Regex::Find, &text::Regex::FindAll, &text::Regex::Replace);

  // Time: readings of the clock, spans, offsets and the runtime's clock.
  names::Types<DateTime, DateTimeOffset, TimeSpan, DateTimeKind, DayOfWeek, Clock>();
  // The const in ToString's cast is part of the member's type; without it no overload would match.
  names::Names(&DateTime::UtcNow, &DateTime::Now, &DateTime::Parse, &DateTime::TryParse, &DateTime::TryParseIso,
               &DateTime::Year, &DateTime::AddMonths, &DateTime::ToLocalTime, &DateTime::ToUniversalTime,
               static_cast<std::string (DateTime::*)(std::string_view) const>(&DateTime::ToString),
               &DateTime::ToIsoString, &DateTimeOffset::UtcNow, &DateTimeOffset::FromUnixTimeSeconds,
               &DateTimeOffset::FromUnixTimeMilliseconds, &DateTimeOffset::ToUnixTimeSeconds,
               &DateTimeOffset::ToUnixTimeMilliseconds, &DateTimeOffset::TryParseHttp, &SystemClock);

  // Files that are replaced whole, and the old ciphers of packaged files.
  names::Types<io::IoError, io::InputFile, io::AtomicFile, io::FileAccess>();
  // The cast picks the ReplaceFile overload that takes the contents as a string_view together with
  // a FileAccess.
  names::Names(&io::IsFile, &io::ReadFile, &io::ReadTextFile, &io::ReadTextFileIfExists, &io::AppendToFile,
               static_cast<void (*)(const std::filesystem::path&, std::string_view, io::FileAccess)>(&io::ReplaceFile),
               &io::AtomicFile::Write, &io::AtomicFile::Commit, &io::IoError::IsNotFound, &crypto::XorScramble,
               &crypto::EncryptDesText, &crypto::DecryptDesText);

  // Report's result becomes the exit status, which is how whoever runs the program learns the
  // outcome.
  return names::Report("base");
}
