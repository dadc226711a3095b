#include "sandbox/backend/accounts/account_pages.h"

#include <openssl/evp.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvalis::sandbox {
namespace {

// Its own encoding, so that the client's decoding is checked against another implementation.
std::string Base64Url(std::string_view text) {
  // Four characters for each three bytes begun, and one for the zero that `EVP_EncodeBlock` puts
  // at the end: 5 bytes need 8 + 1. The returned length leaves that zero out.
  std::vector<unsigned char> encoded(4 * ((text.size() + 2) / 3) + 1);
  const int length = EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  std::string url(encoded.begin(), encoded.begin() + length);
  std::ranges::replace(url, '+', '-');
  std::ranges::replace(url, '/', '_');
  // Cuts the padding. For an empty text nothing is found, and `npos + 1` wraps to 0, which erases
  // from the start of a string that is empty anyway.
  url.erase(url.find_last_not_of('=') + 1);
  return url;
}

Reply Html(std::string document) { return {200, std::move(document), {{"Content-Type", "text/html; charset=utf-8"}}}; }

std::string Page(std::string_view title, std::string_view body) {
  return "<!DOCTYPE html><title>" + std::string(title) + "</title><h1>" + std::string(title) + "</h1>" +
         std::string(body) + R"(<p><a href="orvalis://close">Back</a></p>)";
}

// The inner query is not escaped, so "redirectTo" reaches up to the end of the address.
std::string RedirectTarget(const Request& request) {
  // "/loading?redirectTo=/bind-phone?a=1&b=2" gives "/bind-phone?a=1&b=2", and an address without
  // the key gives "/".
  constexpr std::string_view kKey = "redirectTo=";
  const std::size_t at = request.Target.find(kKey);
  return at == std::string::npos ? "/" : request.Target.substr(at + kKey.size());
}

}  // namespace

AccountPages::AccountPages(Server& server) {
  server.On("/loading", [](const Request& request) {
    // A target that begins with "//" would name another host, and one without a leading "/" could
    // be a full address, so both get a 400.
    const std::string target = RedirectTarget(request);
    // Only to a page of this site.
    return target.starts_with("/") && !target.starts_with("//") ? Reply::Redirect(target) : Reply{400};
  });
  // The handler keeps `this`, so the pages must live as long as the server can call them. It reads
  // the input at each request, so an `Enter` between two requests shows in the second.
  server.On("/bind-phone", [this](const Request&) { return Html(BindPage("phone", "phone", Entered().Phone)); });
  server.On("/bind-email", [this](const Request&) { return Html(BindPage("email", "email", Entered().Email)); });
  server.On("/new-logoff-account", [](const Request&) {
    return Html(Page("Delete your account", R"(<p>Your account and its saves will be deleted after 15 days.</p>)"
                                            R"(<p><a href="orvalis://logoff-finished">Delete my account</a> )"
                                            R"(<a href="orvalis://refresh-token">Sign in again</a></p>)"))
        .With("Content-Type", "text/html");
  });
  server.On("/logoff-account", [](const Request&) {
    return Html(Page("Delete your account", "<p>Open the game to delete your account.</p>"))
        .With("Content-Type", "text/html");
  });
}

void AccountPages::Enter(Input input) {
  const std::lock_guard lock(mutex_);
  input_ = std::move(input);
}

AccountPages::Input AccountPages::Entered() const {
  // Hands out a copy, so that pages are put together without holding the mutex.
  const std::lock_guard lock(mutex_);
  return input_;
}

std::string AccountPages::BindPage(const std::string& kind, const std::string& field, const std::string& value) const {
  const bool refused = Entered().Refused;
  // For the phone "13800138000" the link posts "bind-phone-success" with {"phone":"13800138000"}.
  // If refused, it posts "bind-phone-failure" with the reason instead. The data goes out in the
  // URL form of Base64, as its quotes and braces could not stand in a query.
  const std::string data = refused ? R"({"reason":"already taken"})" : R"({")" + field + R"(":")" + value + R"("})";
  const std::string action = "bind-" + kind + (refused ? "-failure" : "-success");
  return Page("Bind your " + kind, "<p>" + value + R"(</p><p><a href="orvalis://send-message?action-name=)" + action +
                                       "&amp;data=" + Base64Url(data) + R"(">Confirm</a> )" +
                                       R"(<a href="orvalis://refresh-token">Sign in again</a></p>)");
}

}  // namespace Orvalis::sandbox
