#include "sandbox/backend/services/consent.h"

namespace Orvalis::sandbox {

Consent ChineseConsent() {
  return {
      .Title = "用户协议与隐私保护",
      .Text =
          "欢迎来到本游戏！我们非常重视您的个人信息和隐私保护。在您开始游戏前，请仔细阅读《用户协议》和《隐私政策》，"
          "了解我们如何收集、使用和保护您的信息。我们与合作方共享信息的情况见《第三方信息共享清单》。\n"
          "点击“同意”即表示您已阅读并同意上述协议。",
      .AgreeButton = "同意",
      .ExitButton = "不同意并退出",
      .CancelButton = "关闭",
      .DisagreeButton = "撤回同意",
      .WarningTitle = "撤回同意",
      .WarningDesc = "撤回同意后，游戏将退出，下次启动时需要重新同意。确定要撤回吗？",
      .ResetAndExitButton = "撤回并退出",
      .Agreements =
          {{"《用户协议》", "/legal/zh/user-agreement",
            "<title>用户协议</title><h1>用户协议</h1><p>欢迎使用本游戏。本协议说明您在使用游戏服务时享有的权利"
            "和应当承担的义务。</p><h2>一、账号</h2><ul><li>请妥善保管您的账号和密码。<li>未成年人应在监护人"
            "的陪同下阅读本协议。</ul><p><a href=\"orvalis://close\">返回游戏</a></p>"},
           {"《隐私政策》", "/legal/zh/privacy-policy",
            "<title>隐私政策</title><h1>隐私政策</h1><p>我们只收集提供游戏服务所必需的信息，例如设备标识和"
            "游戏进度。</p><h2>一、我们如何保护信息</h2><p>您的信息经加密传输和存储，未经您的同意不会提供给"
            "他人。</p><p><a href=\"orvalis://close\">返回游戏</a></p>"},
           {"《第三方信息共享清单》", "/legal/zh/third-parties",
            "<title>第三方信息共享清单</title><h1>第三方信息共享清单</h1><p>渠道登录服务：用于账号登录，"
            "共享设备标识。</p><p><a href=\"orvalis://close\">返回游戏</a></p>",
            false}},
  };
}

Consent TraditionalChineseConsent() {
  return {
      .Title = "用戶協議與隱私保護",
      .Text =
          "歡迎來到本遊戲！我們非常重視您的個人資訊和隱私保護。在您開始遊戲前，請仔細閱讀《用戶協議》和《隱私政策》，"
          "了解我們如何收集、使用和保護您的資訊。我們與合作方共享資訊的情況見《第三方資訊共享清單》。\n"
          "點選「同意」即表示您已閱讀並同意上述協議。",
      .AgreeButton = "同意",
      .ExitButton = "不同意並退出",
      .CancelButton = "關閉",
      .DisagreeButton = "撤回同意",
      .WarningTitle = "撤回同意",
      .WarningDesc = "撤回同意後，遊戲將退出，下次啟動時需要重新同意。確定要撤回嗎？",
      .ResetAndExitButton = "撤回並退出",
      .Agreements =
          {{"《用戶協議》", "/legal/zh-TW/user-agreement",
            "<title>用戶協議</title><h1>用戶協議</h1><p>歡迎使用本遊戲。本協議說明您在使用遊戲服務時享有的權利"
            "和應當承擔的義務。</p><h2>一、帳號</h2><ul><li>請妥善保管您的帳號和密碼。<li>未成年人應在監護人"
            "的陪同下閱讀本協議。</ul><p><a href=\"orvalis://close\">返回遊戲</a></p>"},
           {"《隱私政策》", "/legal/zh-TW/privacy-policy",
            "<title>隱私政策</title><h1>隱私政策</h1><p>我們只收集提供遊戲服務所必需的資訊，例如裝置識別碼和"
            "遊戲進度。</p><h2>一、我們如何保護資訊</h2><p>您的資訊經加密傳輸和儲存，未經您的同意不會提供給"
            "他人。</p><p><a href=\"orvalis://close\">返回遊戲</a></p>"},
           {"《第三方資訊共享清單》", "/legal/zh-TW/third-parties",
            "<title>第三方資訊共享清單</title><h1>第三方資訊共享清單</h1><p>渠道登入服務：用於帳號登入，"
            "共享裝置識別碼。</p><p><a href=\"orvalis://close\">返回遊戲</a></p>",
            false}},
  };
}

Consent EnglishConsent() {
  return {
      .Title = "Terms and Privacy",
      .Text =
          "Welcome! Your privacy matters to us. Before you play, please read the User Agreement and the Privacy "
          "Policy, which explain how we collect, use and protect your information. Whom we share it with is "
          "listed in the Third-Party Sharing List.\nBy choosing Agree you accept them.",
      .AgreeButton = "Agree",
      .ExitButton = "Decline and exit",
      .CancelButton = "Close",
      .DisagreeButton = "Withdraw",
      .WarningTitle = "Withdraw your consent",
      .WarningDesc = "The game will close, and you will be asked to agree again at its next start. Withdraw now?",
      .ResetAndExitButton = "Withdraw and exit",
      .Agreements =
          {{"User Agreement", "/legal/en/user-agreement",
            "<title>User Agreement</title><h1>User Agreement</h1><p>Welcome to the game. This agreement says "
            "what you may expect of the game, and what we expect of you.</p><h2>Your account</h2><ul><li>Keep "
            "your password to yourself.<li>Players under age read this with a parent.</ul>"
            "<p><a href=\"orvalis://close\">Back to the game</a></p>"},
           {"Privacy Policy", "/legal/en/privacy-policy",
            "<title>Privacy Policy</title><h1>Privacy Policy</h1><p>We collect only what the game needs to "
            "run, such as a device id and your progress.</p><h2>How we protect it</h2><p>It travels and is "
            "stored enciphered, and reaches nobody else without your consent.</p>"
            "<p><a href=\"orvalis://close\">Back to the game</a></p>"},
           {"Third-Party Sharing List", "/legal/en/third-parties",
            "<title>Third-Party Sharing List</title><h1>Third-Party Sharing List</h1><p>Store sign-in: "
            "signs you in, and receives a device id.</p><p><a href=\"orvalis://close\">Back to the game</a></p>",
            false}},
  };
}

Consent VietnameseConsent() {
  return {
      .Title = "Điều khoản và quyền riêng tư",
      .Text =
          "Chào mừng bạn! Chúng tôi coi trọng quyền riêng tư của bạn. Trước khi chơi, vui lòng đọc Thỏa thuận người "
          "dùng và Chính sách quyền riêng tư để biết cách chúng tôi thu thập, sử dụng và bảo vệ thông tin của bạn. "
          "Những bên nhận thông tin được liệt kê trong Danh sách chia sẻ với bên thứ ba.\n"
          "Chọn Đồng ý nghĩa là bạn chấp nhận các điều khoản trên.",
      .AgreeButton = "Đồng ý",
      .ExitButton = "Từ chối và thoát",
      .CancelButton = "Đóng",
      .DisagreeButton = "Rút lại đồng ý",
      .WarningTitle = "Rút lại đồng ý",
      .WarningDesc = "Trò chơi sẽ đóng lại và bạn sẽ được hỏi lại vào lần khởi động sau. Rút lại ngay?",
      .ResetAndExitButton = "Rút lại và thoát",
      .Agreements =
          {{"Thỏa thuận người dùng", "/legal/vi/user-agreement",
            "<title>Thỏa thuận người dùng</title><h1>Thỏa thuận người dùng</h1><p>Chào mừng bạn đến với trò "
            "chơi. Thỏa thuận này nêu những gì bạn có thể mong đợi từ trò chơi và những gì chúng tôi mong đợi "
            "ở bạn.</p><h2>Tài khoản của bạn</h2><ul><li>Hãy giữ mật khẩu cho riêng mình.<li>Người chơi chưa "
            "đủ tuổi hãy đọc cùng cha mẹ.</ul><p><a href=\"orvalis://close\">Quay lại trò chơi</a></p>"},
           {"Chính sách quyền riêng tư", "/legal/vi/privacy-policy",
            "<title>Chính sách quyền riêng tư</title><h1>Chính sách quyền riêng tư</h1><p>Chúng tôi chỉ thu "
            "thập những gì trò chơi cần, như mã thiết bị và tiến trình chơi.</p><h2>Cách chúng tôi bảo vệ "
            "thông tin</h2><p>Thông tin được mã hóa khi truyền và lưu trữ, và không đến tay ai khác nếu "
            "không có sự đồng ý của bạn.</p><p><a href=\"orvalis://close\">Quay lại trò chơi</a></p>"},
           {"Danh sách chia sẻ với bên thứ ba", "/legal/vi/third-parties",
            "<title>Danh sách chia sẻ với bên thứ ba</title><h1>Danh sách chia sẻ với bên thứ ba</h1><p>Đăng "
            "nhập cửa hàng: giúp bạn đăng nhập và nhận mã thiết bị.</p>"
            "<p><a href=\"orvalis://close\">Quay lại trò chơi</a></p>",
            false}},
  };
}

}  // namespace Orvalis::sandbox
