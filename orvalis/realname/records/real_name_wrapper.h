#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "orvalis/base/api.h"
#include "orvalis/base/async/event.h"
#include "orvalis/realname/records/account_id.h"

namespace Orvalis::RealName {

/// How the real-name module reaches the game's accounts and the channel: the game derives its own, installs one before
/// the module starts, and raises the notifications. Main thread only, except that any thread may subscribe.
class ORVALIS_API RealNameWrapper {
 public:
  using Action = std::function<void()>;

  virtual ~RealNameWrapper() = default;

  /// The installed wrapper, never null. When there is none it logs a notice and installs this base.
  static std::shared_ptr<RealNameWrapper> Wrapper();

  /// A second wrapper is refused, with an error in the log, unless it is forced.
  static void SetWrapper(std::shared_ptr<RealNameWrapper> wrapper, bool force = false);

  /// The maker's account; empty while none is signed in.
  virtual std::string Uid() const { return uid_; }
  virtual void SetUid(std::string uid) { uid_ = std::move(uid); }
  virtual bool OrvalisAccountHasLogin() const { return !Uid().empty(); }

  virtual bool ChannelHasLogin() const { return !ChannelUid().empty(); }
  virtual std::string ChannelUid() const { return channelUid_; }
  virtual void SetChannelUid(std::string uid) { channelUid_ = std::move(uid); }
  /// The common configuration's channel name, "_" and the channel's uid.
  virtual std::string ChannelName_ChannelUid() const;

  /// Must end, sooner or later, in `OnFetchChannelRealNameDataSuccess`. The base does nothing.
  virtual void RequesetChannelRealName() {}
  /// Offered to the game's own wrapper; the module never calls it. The base does nothing.
  virtual void CallChannelLogin(Action afterLoginSuccessAction, Action afterLoginFailAction) {
    (void)afterLoginSuccessAction;
    (void)afterLoginFailAction;
  }

  bool IsHasChannelRealNameData() const { return isHasChannelRealNameData_; }
  void SetIsHasChannelRealNameData(bool has) { isHasChannelRealNameData_ = has; }

  // What the game tells the module. Its handlers run in the raiser, and what they throw reaches it.

  static Event<void(std::string uid)>& OnAccountLoginSuccess();
  static Event<void()>& OnDownloadSuccess();
  static Event<void(std::string channelUid)>& OnChannelLoginSuccess();
  static Event<void(bool verified, std::string name, std::int64_t birthUnix)>& OnFetchChannelRealNameDataSuccess();
  static Event<void()>& OnChannelVisitorAddition();
  static Event<void(std::int32_t playedSecondsToday)>& OnChannelPlayedTime();

  /// Raised by the module when the identity that keys the records changes.
  static Event<void(Sundry::AccountIdentity previous, Sundry::AccountIdentity current)>& OnSwitchAccount();

 private:
  std::string uid_;
  std::string channelUid_;
  bool isHasChannelRealNameData_ = false;
};

}  // namespace Orvalis::RealName
