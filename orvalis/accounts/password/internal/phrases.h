#pragma once

#include "orvalis/accounts/ui_hooks/notices.h"

/// What the password flows tell the player.
namespace Orvalis::Services::Accounts::phrases {

// Input that is refused before anything is sent.
inline constexpr Phrase kAccountInvalid{"cloudsave/account_invalid", "账号格式不正确"};
inline constexpr Phrase kPhoneInvalid{"cloudsave/phone_format_invalid", "手机号格式不正确，请输入正确的手机号格式"};
inline constexpr Phrase kPhoneUnchanged{"cloudsave/change_phonenumber_different", "请修改不同的手机号"};
inline constexpr Phrase kEmailInvalid{"cloudsave/email_format_invalid", "邮箱格式不正确，请输入正确的邮箱格式"};
inline constexpr Phrase kCodeEmailInvalid{"Err/Email_format_err", "邮箱格式错误，请输入正确的邮箱格式"};
inline constexpr Phrase kNewEmailUnusable{"cloudsave/email_already_in_use", "邮箱已被使用",
                                          "cloudsave/email_already_in_use/unusable"};
inline constexpr Phrase kCodeNotSixDigits{"cloudsave/input_six_number_smscode", "请输入您收到的六位数字验证码"};
inline constexpr Phrase kPasswordEmpty{"Err/Passwd_format_err", "密码不能为空"};
inline constexpr Phrase kPasswordBlank{"cloudsave/password_cannot_contain_blank", "密码格式错误，请确保密码中不含空格"};
inline constexpr Phrase kPasswordShort{"cloudsave/pass_short", "密码长度过短，至少需要6位"};
inline constexpr Phrase kPasswordLong{"cloudsave/pass_long", "密码长度过长，不能超过32位"};
inline constexpr Phrase kPasswordsDiffer{"cloudsave/different_password", "两次输入密码不一致，请检查密码"};
inline constexpr Phrase kTooOften{"cloudsave/operate_too_ofen", "操作频繁，请稍后重试"};
inline constexpr Phrase kNotLoggedIn{"cloudsave/not_login", "您尚未登录，请先登录"};

// Login.
inline constexpr Phrase kNoStoredLogin{"cloudsave/no_cache_data", "默认登录失败：没有缓存数据"};
inline constexpr Phrase kBindPhoneGuide{"cloudsave/guide_bind",
                                        "请在30天内绑定实际使用的手机号，若超期未绑定导致账号无法登录，请玩家自行负责"};

// Registration.
inline constexpr Phrase kRegistered{"cloudsave/reg_success", "注册成功"};
inline constexpr Phrase kRegistrationMailSent{"cloudsave/confirm_email_registe",
                                              "验证邮件已发送到邮箱：{0}，请在1h内点击邮件中的链接完成注册"};
inline constexpr Phrase kRegistrationFailed{"cloudsave/reg_fail", "注册失败"};
inline constexpr Phrase kRegistrationNotOffered{"cloudsave/config_not_support_registeType",
                                                "当前配置不支持此账号类型进行注册"};
inline constexpr Phrase kAlreadyRegistered{"cloudsave/email_registed", "该账号已经被注册了"};
inline constexpr Phrase kServerError{"cloudsave/server_error", "无法连接到服务器，请稍后重试"};

// Verification codes.
inline constexpr Phrase kConfirmPhone{"cloudsave/confirm_phone_number", "确认手机号码"};
inline constexpr Phrase kCodeGoesTo{"cloudsave/goto_send_smdcode", "我们将发送验证码短信到这个号码 +86 {0}"};
inline constexpr Phrase kSendingCancelled{"cloudsave/user_cancel", "取消发送"};
inline constexpr Phrase kCodeSent{"cloudsave/send_sms_succes", "验证码已发送"};
inline constexpr Phrase kMailSent{"cloudsave/email_sent", "已发送邮件到绑定的邮箱，请在邮箱中确认修改操作"};
inline constexpr Phrase kCodeRight{"cloudsave/verify_sms_success", "验证成功"};
inline constexpr Phrase kCodeWrong{"cloudsave/verify_sms_fail_retry", "验证码错误，请重新获取验证码"};

// A new password.
inline constexpr Phrase kPasswordChanged{"cloudsave/change_password_success", "密码修改成功"};
inline constexpr Phrase kResetFailed{"cloudsave/change_password_fail", "重置密码失败"};
inline constexpr Phrase kNotRegistered{"cloudsave/account_not_registe_try_after_registe", "该账号未注册，请注册后重试"};
inline constexpr Phrase kResetMailUndeliverable{"cloudsave/email_sent_fail_unreachable",
                                                "重置密码失败：系统邮件无法送达到该邮箱，请联系客服人员"};
inline constexpr Phrase kResetCodeWrong{"cloudsave/change_password_fail_smsCode_invalid", "重置密码失败：验证码错误"};
inline constexpr Phrase kResetByPhoneFailed{"cloudsave/phone_account_change_password_fail", "手机重置密码失败"};

// A new phone number or address.
inline constexpr Phrase kAccountChanged{"cloudsave/change_account_success", "账户修改成功"};
inline constexpr Phrase kChangeFailed{"cloudsave/change_account_fail", "修改账户失败"};
inline constexpr Phrase kChannelAccountFixed{"cloudsave/uid_account_cannot_change_account", "渠道账号不允许修改账户"};
inline constexpr Phrase kPhoneBound{"cloudsave/bind_phone_success", "手机号绑定成功"};
inline constexpr Phrase kBindFailed{"cloudsave/bind_phone_fail", "绑定手机号失败"};
inline constexpr Phrase kPhoneTaken{"cloudsave/phone_already_in_use", "该手机号被占用，请更换手机号"};
inline constexpr Phrase kEmailTaken{"cloudsave/email_already_in_use", "该邮箱被占用，请更换邮箱",
                                    "cloudsave/email_already_in_use/taken"};
inline constexpr Phrase kPasswordWrong{"Err/Passwd_err", "密码错误"};

/// The title of a dialog that reports a success.
inline constexpr Phrase kNotice{"cloudsave/msg", "通知"};

}  // namespace Orvalis::Services::Accounts::phrases
