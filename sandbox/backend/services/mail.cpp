#include "sandbox/backend/services/mail.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "sandbox/backend/call.h"

namespace Orvalis::sandbox {

namespace {

using Held = MailboxService::Held;
using Mailbox = std::vector<Held>;

boost::json::object Describe(const Held& mail) {
  boost::json::array attachments;
  for (const auto& [id, count] : mail.Letter.Attachments) {
    attachments.push_back(boost::json::object{{"id", id}, {"count", count}});
  }
  boost::json::object content{{"mailBoxId", mail.Id},
                              {"title", mail.Letter.Title},
                              {"content", mail.Letter.Content},
                              {"sender", mail.Letter.Sender},
                              {"sendTime", mail.SentAt.ToIsoString()},
                              {"attachments", std::move(attachments)}};
  if (mail.Letter.ExpiresAt) content["expiredAt"] = mail.Letter.ExpiresAt->ToIsoString();
  return {{"mailBox", std::move(content)}, {"isRead", mail.IsRead}, {"isAccepted", mail.IsAccepted}, {"tag", mail.Tag}};
}

const boost::json::array& IdsOf(const Call& call) {
  const boost::json::value* ids = call.Body.if_contains("mailBoxIds");
  if (!ids || !ids->is_array()) throw Refusal{Refusal::kInvalidInput, "mailBoxIds is required"};
  return ids->get_array();
}

Mailbox::iterator Find(Mailbox& mailbox, const boost::json::value& id) {
  return std::ranges::find_if(mailbox, [&](const Held& mail) { return id == boost::json::string(mail.Id); });
}

/// 0 when all went well, 2 when nothing did, else 1.
int ErrCode(const Call& call, std::size_t failures) {
  if (failures == 0) return 0;
  return failures == IdsOf(call).size() ? 2 : 1;
}

Reply List(Mailbox& mailbox, const Call&) {
  boost::json::array mails;
  for (const Held& mail : mailbox) mails.push_back(Describe(mail));
  return Ok(boost::json::object{{"mails", std::move(mails)}});
}

/// `apply` tells whether it could be done to that mail.
Reply ApplyToEach(Mailbox& mailbox, const Call& call, const auto& apply) {
  boost::json::array failed;
  for (const boost::json::value& id : IdsOf(call)) {
    const auto mail = Find(mailbox, id);
    if (mail == mailbox.end() || !apply(mail)) failed.push_back(id);
  }
  return Ok(boost::json::object{{"errCode", ErrCode(call, failed.size())}, {"failedMailBoxIds", failed}});
}

Reply Read(Mailbox& mailbox, const Call& call) {
  return ApplyToEach(mailbox, call, [](auto mail) { return mail->IsRead = true; });
}

Reply Accept(Mailbox& mailbox, const Call& call) {
  return ApplyToEach(mailbox, call, [](auto mail) { return !std::exchange(mail->IsAccepted, true); });
}

Reply Delete(Mailbox& mailbox, const Call& call) {
  return ApplyToEach(mailbox, call, [&](auto mail) {
    mailbox.erase(mail);
    return true;
  });
}

/// A request without a tag removes it.
Reply Tag(Mailbox& mailbox, const Call& call) {
  const boost::json::value* tag = call.Body.if_contains("tag");
  boost::json::array results;
  std::size_t failures = 0;
  for (const boost::json::value& id : IdsOf(call)) {
    if (const auto mail = Find(mailbox, id); mail != mailbox.end()) {
      mail->Tag = tag ? tag->as_int64() : 0;
      results.push_back(boost::json::object{{"mail", Describe(*mail)}, {"errorCode", 0}});
    } else {
      ++failures;
      results.push_back(boost::json::object{{"errorCode", Refusal::kNotFound}, {"errorMessage", "no such mail"}});
    }
  }
  return Ok(boost::json::object{{"errCode", ErrCode(call, failures)}, {"updateResults", std::move(results)}});
}

}  // namespace

MailboxService::MailboxService(Site& site) : site_(site) {
  const auto serve = [this](const char* path, Reply (*answer)(Mailbox&, const Call&)) {
    site_.On("POST", path, Access::SignedIn,
             [this, answer](const Call& call) { return answer(mailboxes_[call.Uid], call); });
  };
  serve("/Mail/GetMails", List);
  serve("/Mail/ReadMails", Read);
  serve("/Mail/AcceptAttachments", Accept);
  serve("/Mail/DeleteMails", Delete);
  serve("/Mail/TagMails", Tag);
  serve("/Mail/UnTagMails", Tag);
}

std::string MailboxService::Deliver(std::int64_t uid, Letter letter) {
  const auto lock = site_.Lock();
  return mailboxes_[uid].emplace_back(Held{site_.NewId(), std::move(letter), site_.Now()}).Id;
}

}  // namespace Orvalis::sandbox
