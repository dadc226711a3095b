#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "orvalis/base/json/field.h"

namespace Orvalis::sandbox {

/// What a game hands the sandbox to publish: announcements, mail for players it knows, and the people whom the
/// identity check knows. Every member may be left out; a member that is not one of these is an error.
///
///     {"announcements": [{"title": "Server upkeep", "body": "Thursday, 2 to 4 am.", "kind": 2, "sinceDays": -1}],
///      "mail": [{"uid": 100001, "title": "Welcome", "content": "A gift.", "attachments": {"gem": 100}}],
///      "people": [{"idNumber": "11010519900101007X", "name": "林大山", "born": "1990-01-01"}]}
struct Publication {
  struct Announcement {
    std::string Title;
    std::string Body;
    /// What the game sorts by.
    int Kind = 0;
    /// 0 text, 1 link, 2 HTML, 3 HTML page.
    int Format = 0;
    /// When it begins and ends, in days from the start of the sandbox; without an end it stays.
    int SinceDays = 0;
    std::optional<int> UntilDays;

    static constexpr auto kFields = std::tuple{json::Field("title", &Announcement::Title).Required(),
                                               json::Field("body", &Announcement::Body),
                                               json::Field("kind", &Announcement::Kind),
                                               json::Field("format", &Announcement::Format),
                                               json::Field("sinceDays", &Announcement::SinceDays),
                                               json::Field("untilDays", &Announcement::UntilDays)};
  };

  struct Letter {
    /// The player's id, as the sign-in gives it.
    std::int64_t Uid = 0;
    std::string Title;
    std::string Content;
    std::string Sender = "System";
    /// How many of each item.
    std::map<std::string, std::int64_t> Attachments;

    static constexpr auto kFields =
        std::tuple{json::Field("uid", &Letter::Uid).Required(), json::Field("title", &Letter::Title).Required(),
                   json::Field("content", &Letter::Content), json::Field("sender", &Letter::Sender),
                   json::Field("attachments", &Letter::Attachments)};
  };

  struct Person {
    std::string IdNumber;
    std::string Name;
    /// "YYYY-MM-DD".
    std::string Born;
    /// How the check answers: "verified", "pending" or "refused".
    std::string Check = "verified";

    static constexpr auto kFields =
        std::tuple{json::Field("idNumber", &Person::IdNumber).Required(), json::Field("name", &Person::Name).Required(),
                   json::Field("born", &Person::Born).Required(), json::Field("check", &Person::Check)};
  };

  std::vector<Announcement> Announcements;
  std::vector<Letter> Mail;
  std::vector<Person> People;

  /// Throws `FormatError`, naming the file and what is wrong, and `io::IoError` if it cannot be read.
  static Publication Read(const std::filesystem::path& file);

  static constexpr auto kFields =
      std::tuple{json::Field("announcements", &Publication::Announcements), json::Field("mail", &Publication::Mail),
                 json::Field("people", &Publication::People)};
};

}  // namespace Orvalis::sandbox
