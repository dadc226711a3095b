/*
 * Turns preference entries into checksummed text and back. Encoding builds the heading and entry
 * lines first, then appends a digest of exactly those bytes. Decoding checks the digest before it
 * parses a line, and gives either the whole map or none.
 */
#include "orvalis/platform/device/internal/preference_file.h"

#include <fmt/core.h>

#include "orvalis/base/crypto/digest.h"
#include "orvalis/base/text/encoding.h"
#include "orvalis/base/text/number.h"
#include "orvalis/base/text/strings.h"

namespace Orvalis::preferences::internal {
namespace {

constexpr std::string_view kHeading = "orvalis-preferences 1\n";
constexpr std::string_view kChecksumLabel = "sha256 ";

std::string ChecksumLine(std::string_view body) {
  return fmt::format("{}{}\n", kChecksumLabel,
                     text::ToHex(crypto::Digest(crypto::DigestAlgorithm::Sha256, AsBytes(body))));
}

// Decode splits on newlines and spaces, so neither may appear raw in a key or a text;
// percent-encoding sees to that.
std::string EncodeLine(std::string_view key, const Value& value) {
  const auto line = [key](std::string_view kind, const auto& content) {
    return fmt::format("{} {} {}\n", kind, text::PercentEncode(key), content);
  };
  if (const auto* number = std::get_if<std::int32_t>(&value)) return line("int", *number);
  if (const auto* number = std::get_if<float>(&value)) return line("float", text::FormatNumber(*number));
  return line("text", text::PercentEncode(std::get<std::string>(value)));
}

std::optional<Value> DecodeValue(std::string_view kind, std::string_view content) {
  if (kind == "int") return text::ParseNumber<std::int32_t>(content);
  if (kind == "float") return text::ParseNumber<float>(content);
  if (kind == "text") return text::PercentDecode(content);
  return std::nullopt;
}

/// What stands between the heading and the checksum, if both are right.
std::optional<std::string_view> VerifiedLines(std::string_view content) {
  // Without a label, the body is the whole content, and the empty rest fails the comparison below.
  const std::string_view body = content.substr(0, content.rfind(kChecksumLabel));
  if (!body.starts_with(kHeading) || content.substr(body.size()) != ChecksumLine(body)) return std::nullopt;
  return body.substr(kHeading.size());
}

std::string Body(const Entries& entries) {
  std::string body(kHeading);
  for (const auto& [key, value] : entries) body += EncodeLine(key, value);
  return body;
}

}  // namespace

std::string Encode(const Entries& entries) {
  const std::string body = Body(entries);
  return body + ChecksumLine(body);
}

std::optional<std::string> Encode(const Entries& entries, std::size_t length) {
  std::string body = Body(entries);
  // A checksum line is equally long for any body, so an empty one serves to measure it. With no
  // entries, least is 22 + 72 = 94, and a length of 100 gets 6 newlines.
  const std::size_t least = body.size() + ChecksumLine({}).size();
  if (least > length) return std::nullopt;
  // The padding must go in before the digest is taken, since the digest covers it too.
  body.append(length - least, '\n');
  return body + ChecksumLine(body);
}

std::optional<Entries> Decode(std::string_view content) {
  const auto lines = VerifiedLines(content);
  if (!lines) return std::nullopt;

  Entries entries;
  for (const std::string& line : text::Split(*lines, '\n')) {
    if (line.empty()) continue;
    const auto words = text::Split(line, ' ');
    // One line of an unknown kind, or without exactly three words, rejects the whole content.
    auto value = words.size() == 3 ? DecodeValue(words[0], words[2]) : std::nullopt;
    if (!value) return std::nullopt;
    entries.insert_or_assign(text::PercentDecode(words[1]), std::move(*value));
  }
  return entries;
}

}  // namespace Orvalis::preferences::internal
