// What a game calls of common: the results of service calls, the dispatchers, the retry and state helpers, the common
// configuration, the messenger, the UI hooks, the input checks, the data tables and the folder sync.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "names.h"
#include "orvalis/common/ciphers/text_ciphers.h"
#include "orvalis/common/config/common_config.h"
#include "orvalis/common/config/common_wrapper.h"
#include "orvalis/common/dispatch/async_util.h"
#include "orvalis/common/dispatch/loom.h"
#include "orvalis/common/dispatch/loom_helper.h"
#include "orvalis/common/input/email_util.h"
#include "orvalis/common/input/regex_util.h"
#include "orvalis/common/log/log_helper.h"
#include "orvalis/common/messenger/event_system.h"
#include "orvalis/common/results/api_exception.h"
#include "orvalis/common/results/failure.h"
#include "orvalis/common/results/result.h"
#include "orvalis/common/retry/re_action.h"
#include "orvalis/common/retry/redundancy_manager.h"
#include "orvalis/common/state/state.h"
#include "orvalis/common/storage/data_helper.h"
#include "orvalis/common/storage/sdk_cache.h"
#include "orvalis/common/sync/file_sync.h"
#include "orvalis/common/tables/dict_serialize_util.h"
#include "orvalis/common/ui_hooks/common_ui_util.h"

int main() {
  using namespace Orvalis;

  // What the facades' calls hand back: a result holding a reply or a failure, and the errors of the service calls.
  using Services::Core::Failure;
  using Services::Core::Errors::ApiException;
  using Services::Core::Errors::CommonErrorCodes;
  using Services::Core::Errors::ErrorResponse;
  using Reply = Services::Core::Result<std::string, Failure<CommonErrorCodes>>;
  names::Types<Reply, Reply::ResultException, Failure<CommonErrorCodes>, ErrorResponse, CommonErrorCodes,
               ApiException>();
  names::Names(&Reply::Ok, &Reply::Err, &Reply::IsOk,
               static_cast<const std::string& (Reply::*)() const&>(&Reply::Unwrap), &Reply::UnwrapOr, &Reply::Data,
               &Reply::Error, &Reply::ResultException::Error, &Failure<CommonErrorCodes>::ToString,
               &Failure<CommonErrorCodes>::Detail, &ErrorResponse::Detail, &ApiException::StatusCode,
               &ApiException::Response, &ApiException::Headers, &ApiException::Result, &ApiException::ToString);

  // The main-thread dispatcher, its interface and facade, and the ways to wait for a task on the main thread.
  using HostCommon::Utils::Loom;
  names::Types<Loom, Utils::ILoom, Utils::LoomHelper, Utils::AsyncUtil>();
  names::Names(&Loom::Initialize, &Loom::Current, &Loom::QueueOnMainThread, &Loom::RunAsync, &Loom::Dispatcher,
               &Loom::RunOnMainThread, &Loom::RunAsyncThread, &Loom::AddTask, &Loom::StartTask, &Loom::AddTaskAndStart,
               &Loom::CancelTask, &Loom::ClearAllTask, &Utils::LoomHelper::Inject, &Utils::LoomHelper::RunOnMainThread,
               &Utils::LoomHelper::RunAsyncThread, &Utils::AsyncUtil::SetMainContent,
               &Utils::AsyncUtil::SafeFireAndForget<int>, &Utils::AsyncUtil::RunAndReturnMainThread<int>);

  // Actions that run again by tag, and the manager that keeps them.
  using Utils::NetReAction;
  using Utils::NetReCallback;
  using Utils::RedundancyManager;
  names::Types<Utils::IReAction, Utils::IReCallback, NetReAction, NetReCallback, Utils::IRedundancyManager,
               RedundancyManager>();
  names::Names(&NetReAction::Create, &NetReAction::RunAction, &NetReAction::Invoke, &NetReCallback::Callback,
               &RedundancyManager::Instance, &RedundancyManager::AddAction, &RedundancyManager::SetCallback,
               &RedundancyManager::Take, &RedundancyManager::Store, &RedundancyManager::CleanUp,
               &RedundancyManager::Clear);

  // The state pattern: a context and the states that a game derives. The lambda makes the link find the destructor.
  names::Types<Utils::IState, Utils::IContext, Utils::State, Utils::Context>();
  names::Names(
      +[] { Utils::Context context; }, &Utils::Context::State, &Utils::Context::SetState, &Utils::Context::Update,
      &Utils::State::Context, &Utils::State::Request);

  // The common configuration and the device record, which a game may install before the hub starts, and the log
  // agent it may install.
  using Common::CommonConfig;
  using Common::CommonWrapper;
  names::Types<CommonConfig, CommonWrapper, Log::ILog, Log::LogHelper>();
  names::Names(&CommonConfig::Config, &CommonConfig::SetConfig, &CommonConfig::GetDefaultConfig,
               &CommonConfig::SetChannelName, &CommonConfig::SetGameName, &CommonConfig::SetGameVersion,
               &CommonConfig::Snapshot, &CommonWrapper::Wrapper, &CommonWrapper::SetWrapper,
               &CommonWrapper::IsNetworkReachability, &CommonWrapper::ToString, &Log::LogHelper::Instance,
               &Log::LogHelper::Init, &Log::LogHelper::SetIsShowLog);

  // The storage agents, which a game may install before the hub starts.
  names::Types<Data::DataHelper, Data::IDataAgent, Data::IFileAgent>();
  names::Names(&Data::DataHelper::Instance, &Data::DataHelper::Init, &Data::DataHelper::IsInit);

  // The login account and password that the service core's cache keeps for the game.
  using Services::Core::SdkCache;
  names::Types<SdkCache>();
  names::Names(&SdkCache::LastLoginSuccessAccount, &SdkCache::SetLastLoginSuccessAccount,
               &SdkCache::LastLoginSuccessPassword, &SdkCache::SetLastLoginSuccessPassword);

  // Both messengers: listening, broadcasting now or on the main thread, and the dispatcher for the latter.
  using Utils::EventSystem;
  using AccountEvents = Services::Accounts::Utils::EventSystem;
  names::Types<EventSystem, AccountEvents, EventSystem::ListenerException, EventSystem::BroadcastException,
               EventSystem::LoomException, Common::EventKey, Utils::Delivery>();
  names::Names(
      &EventSystem::SetLoom, &EventSystem::Loom, &EventSystem::AddListener<std::string>,
      &EventSystem::RemoveListener<std::string>,
      static_cast<void (*)(Common::EventKey, std::string)>(&EventSystem::Broadcast<std::string>),
      static_cast<void (*)(Common::EventKey, Utils::Delivery, std::string)>(&EventSystem::Broadcast<std::string>),
      &AccountEvents::SetLoom, &AccountEvents::AddListener<>, &AccountEvents::RemoveListener<>,
      static_cast<void (*)(Common::EventKey)>(&AccountEvents::Broadcast<>));

  // The UI hooks that only a game raises: the code-resend countdown, an address to open, a check on regaining focus,
  // and the filters of the texts of toasts and dialogs.
  using UI::CommonUiUtil;
  names::Types<CommonUiUtil>();
  names::Names(&CommonUiUtil::SetWaitSmsText, &CommonUiUtil::OpenUlr, &CommonUiUtil::AddFocusCheckAction,
               &CommonUiUtil::FixMsgTextEvent, &CommonUiUtil::FixDialogTextEvent, &CommonUiUtil::FixNewDialogTextEvent);

  // Checks of what players type into forms, and the mailbox of an address.
  names::Types<Utils::RegexUtil, Common::PasswordCheck, Utils::EmailUtil>();
  names::Names(&Utils::RegexUtil::IsPhoneNumber, &Utils::RegexUtil::IsEmail, &Utils::RegexUtil::IsSixNumber,
               &Utils::RegexUtil::EmailToLowerCase, &Utils::RegexUtil::ValidatePassword,
               &Utils::EmailUtil::GetEmailMainUrl);

  // The account module's copies of the text ciphers, which nothing in the library calls.
  using Services::Accounts::Utils::DESCrypt;
  using Services::Accounts::Utils::RSACrypt;
  using Services::Accounts::Utils::XORCrypt;
  names::Types<DESCrypt, RSACrypt, XORCrypt>();
  names::Names(&DESCrypt::Instance, &DESCrypt::Encrypt, &DESCrypt::Decrypt, &RSACrypt::Instance, &RSACrypt::Encrypt,
               &RSACrypt::Decrypt, &XORCrypt::Instance, &XORCrypt::Encrypt, &XORCrypt::Decrypt);

  // Data tables kept as JSON files, one for each type.
  using HostCommon::Utils::DictSerializer::DictSerializeUtil;
  using Table = std::map<std::string, std::string>;
  names::Types<DictSerializeUtil, HostCommon::Utils::DictSerializer::NameAttribute,
               HostCommon::Utils::DictSerializer::ResourceFieldAttribute>();
  names::Names(&DictSerializeUtil::Instance, &DictSerializeUtil::GetData<Table>, &DictSerializeUtil::SetData<Table>,
               &DictSerializeUtil::Load<Table>, &DictSerializeUtil::Save<Table>, &DictSerializeUtil::GetFilePath<Table>,
               &DictSerializeUtil::CreateInstacne<Table>, &DictSerializeUtil::CreateKeyInstacne<Table>);

  // A local folder kept in step with a content server's manifest.
  using HostCommon::Utils::FileSync;
  names::Types<FileSync>();
  names::Names(
      &FileSync::kClientRootDir, &FileSync::RefreshUseSvrFolder, &FileSync::Download,
      &FileSync::downloadFileIfMD5NotMatch,
      static_cast<std::string (*)(const std::string&, const std::string&)>(&FileSync::Combine),
      static_cast<std::string (*)(const std::string&, const std::string&, const std::string&)>(&FileSync::Combine));

  return names::Report("common");
}
