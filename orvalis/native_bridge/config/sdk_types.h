#pragma once

#include <cstdint>

#include "orvalis/base/text/enum.h"

// The numbers and the names both stand in configuration files, so neither may change.
namespace CoreKit::Config {

/// The library-wide kind of login or SDK. The configuration file holds it as a number, account records as a name.
ORVALIS_ENUM(UniversalSdkType, std::int32_t, Unknown = 0, AccountName = 1, Phone = 2, Email = 3, Carrier = 4, SMS = 5,
             HuLuXia = 6, Google = 8, AppleGameCenter = 9, Steam = 10, Guest = 11, Apple = 12, BiliBili = 13,
             ShangYou = 14, Game4399 = 15, GooglePlay = 16, TapTap = 17, SamSung = 18, LianYun233 = 19, MoMoYu = 20,
             KuaiShou = 21, XiaoMi = 22, UC = 23, HeZi4399 = 24, ByteDance = 25, Game7723 = 26, BaiDu = 27,
             FaceBook = 29, HuaWeiOVS = 30);

/// The store or channel that a build is made for.
ORVALIS_ENUM(ChannelType, std::int32_t, None = 0, IOS = 100, GooglePlay = 200, KuaiShou = 700, BiliBili = 800,
             SamSung = 1000, Gourd = 1100, ShangYou = 1200, Game4399 = 1300, Steam = 1400, LianYun233 = 1500,
             MoMoYu = 1600, XiaoMi = 1700, Uc = 1800, HeZi4399 = 1900);

/// The behaviour tags that every game has.
ORVALIS_ENUM(BaseChannelTag, std::int32_t, ShowDebugLog = 0, Polymerize = 1, International = 2);

ORVALIS_ENUM(AdType, std::int32_t, RewardVideo = 0, Interstitial = 1, Banner = 2, Splash = 3);

// The names of the next three are those of classes in `CoreKit::Agent`, not all of which exist on every platform.

ORVALIS_ENUM(HostAccountAgent, std::int32_t, AndroidAccountAgent = 0, IOSAccountAgent = 1, EmptyAccountAgent = 2,
             GooglePlayAccountAgent = 3, ShangYouAccountAgent = 4, TapTapAccountAgent = 5, SteamAccountAgent = 6,
             FaceBookAccountAgent = 7);

ORVALIS_ENUM(HostAdAgent, std::int32_t, AndroidAdAgent = 0, EmptyAdAgent = 1, TradPlusIOSAdAgent = 2,
             TradPlusGooglePlayAdAgent = 3, ToBidIOSAdAgent = 4, ToBidAndroidAdAgent = 5, ToBidGooglePlayAdAgent = 6,
             ToBidIOSGlobalAdAgent = 7, ShangYouAdAgent = 8, Game4399AdAgent = 9, TradPlusAndroidAdAgent = 10);

ORVALIS_ENUM(HostSpecialAgent, std::int32_t, AndroidSpecialAgent = 0, EmptySpecialAgent = 1, iOSSpecialAgent = 2,
             GooglePlaySpecialAgent = 3);

/// A native agent. The name forms that of its native class.
ORVALIS_ENUM(AndroidAgentType, std::int32_t, None = 0, IOS = 100, GoogleAccount = 201, GooglePlaySpecial = 203,
             TapTapAccount = 301, TapTapSpecial = 303, KuaiShouAccount = 701, KuaiShouSpecial = 703,
             BiliBiliAccount = 801, BiliBiliSpecial = 803, GamePop = 900, SamSungAccount = 1001, SamSungAd = 1003,
             SamSungSpecial = 1004, GourdAccount = 1101, GourdSpecial = 1103, ShangYouAccount = 1201,
             ShangYouSpecial = 1203, ShangYouAd = 1204, Game4399Account = 1301, Game4399Special = 1303,
             Game4399Ad = 1304, HuaWeiOVSAccount = 1401, HuaWeiOVSAd = 1403, HuaWeiOVSSpecial = 1404,
             LianYun233Account = 1501, LianYun233Special = 1503, MoMoYuAccount = 1601, MoMoYuSpecial = 1603,
             XiaoMiAccount = 1701, XiaoMiSpecial = 1703, XiaoMiAd = 1704, HeZi4399Account = 1801,
             HeZi4399Special = 1803, HeZi4399Ad = 1804, UCAccount = 1901, UCSpecial = 1903, UCAd = 1904,
             ByteDanceAccount = 2001, Game7723Account = 2101, Game7723Special = 2103, BaiDuAccount = 2201,
             BaiDuSpecial = 2203);

/// A wrapper SDK.
ORVALIS_ENUM(HostSdkType, std::int32_t, None = 0, Bugly = 1, TradPlusGooglePlay = 2, GooglePlayGames = 4,
             IOSAccount = 5, TradPlusAndroid = 6, TradPlusIOS = 7, ThinkingAnalytics = 8, KTPlay = 9,
             ToBidAndroidCN = 10, ToBidAndroidGlobal = 11, ToBidiOS = 12, TapTap = 13, SteamAccount = 14,
             NewPrivacy = 16, BytedanceAnalyse = 17, PDNS = 18, AndroidOAID = 19, ToBidiOSGlobal = 20, UMP = 21,
             FaceBookAgent = 22, FaceBook = 23, FirebaseCrashlytics = 24, GTPush = 25);

}  // namespace CoreKit::Config
