/*
 * Holds the latest code and the latest link for each address, and prints each message as it is
 * sent. The checks compare expiry times with the site's clock, and nothing is cleared away by time
 * alone. Methods call one another with the site's lock held, so it must be one that a thread can
 * take again.
 */
#include "sandbox/backend/accounts/inboxes.h"

#include <fmt/core.h>

#include <cstdint>
#include <cstdio>
#include <utility>

#include "orvalis/base/crypto/random.h"

namespace Orvalis::sandbox {
namespace {

std::string SixDigits() {
  std::string digits;
  // A byte of 137 gives "7". The code is text, so leading zeros count.
  for (const std::uint8_t byte : crypto::RandomBytes(6)) digits += static_cast<char>('0' + byte % 10);
  return digits;
}

void Show(const std::string& address, const std::string& text) {
  fmt::print("[{} to {}] {}\n", address.find('@') == std::string::npos ? "SMS" : "Mail", address, text);
  std::fflush(stdout);
}

}  // namespace

std::string Inboxes::Code(const std::string& address) const {
  const auto lock = site_.Lock();
  return codes_.at(address).Digits;
}

bool Inboxes::FollowLink(const std::string& address) {
  const auto lock = site_.Lock();
  // Taken out before its action runs, so a link works once, and the action may send a new one to
  // the same address. A link that is too old is dropped here as well.
  const auto link = links_.extract(address);
  if (!link || link.mapped().Expires <= site_.Now()) return false;
  link.mapped().Action();
  return true;
}

void Inboxes::FollowLinksAtOnce() {
  const auto lock = site_.Lock();
  followsAtOnce_ = true;
}

void Inboxes::SendCode(const std::string& address) {
  const auto lock = site_.Lock();
  codes_[address] = {SixDigits(), site_.Now() + kCodeLifetime};
  Show(address, fmt::format("Your verification code is {}. It is valid for {} minutes.", Code(address),
                            kCodeLifetime.Minutes()));
}

bool Inboxes::IsValidCode(const std::string& address, const std::string& code) const {
  const auto lock = site_.Lock();
  const auto sent = codes_.find(address);
  return sent != codes_.end() && sent->second.Digits == code && site_.Now() < sent->second.Expires;
}

bool Inboxes::UseCode(const std::string& address, const std::string& code) {
  const auto lock = site_.Lock();
  if (!IsValidCode(address, code)) return false;
  // Voided by its expiry and not erased, so that `Code` can still give its digits.
  codes_.at(address).Expires = {};
  return true;
}

void Inboxes::SendLink(const std::string& address, const std::string& purpose, std::function<void()> action) {
  const auto lock = site_.Lock();
  links_[address] = {std::move(action), site_.Now() + kLinkLifetime};
  Show(address, fmt::format("Follow this link to {}.{}", purpose, followsAtOnce_ ? " (Followed for you.)" : ""));
  // Must come after the link is stored, where `FollowLink` looks for it. The action has then run
  // before this method returns.
  if (followsAtOnce_) FollowLink(address);
}

}  // namespace Orvalis::sandbox
