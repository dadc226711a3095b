/*
 * Lists the ids that broadcasts and listeners share, and two plain structs that can travel with
 * them as payloads. An id does not fix its payload, so sender and listener must agree on it:
 * Messenger matches types exactly, and a broadcast of a MsgSwap does not reach a handler that
 * takes two ints. MSG_END closes the list, and the messenger's table takes its value plus one as
 * the size of its directly indexed part. A new id therefore belongs before it; an id with a higher
 * value still works, but through the hash map.
 */
#pragma once

#include <cstdint>

#include "orvalis/base/api.h"
#include "orvalis/base/text/enum.h"

namespace brinnet {

/// The game's messages. The developer options send those that begin with "MSG_GM"; the payloads of the others are up to
/// the game logic.
ORVALIS_ENUM(MessageDef, std::int32_t, MSG_ChangeHero, MSG_FakeChangeHero, MSG_ShowTeammate, MSG_HideTeammate,
             MSG_SelectNewMap, MSG_TeamMemberChange, MSG_BattleStartError, MSG_TeammateUrgeYouToGetReady,
             MSG_TeammateReady, MSG_TeammateHeroChange, MSG_TeammateStateChange, MSG_CaptainBeginMatching,
             MSG_WalletUpdate, MSG_SelfInfoUpdate, MSG_FollowerStateChange, MSG_UpdateHeroSkillChosen, MSG_SignFetched,
             MSG_Warehouse_CellClick, MSG_NickNameChanged, MSG_AvatarChanged, MSG_NewEmail, MSG_NetDisconnect,
             MSG_NetOk, MSG_TurnOnMinimapCamera, MSG_TurnOffMinimapCamera, MSG_SyncActivationTime,
             MSG_GameStartCountDown, MSG_UpdateBuff, MSG_UpdateSpeedScale, MSG_UpdateShrinkCircleTime,
             MSG_UpdateMainPlayerEnergy, MSG_LootView_Pick, MSG_DestroyRoom, MSG_AddOneKill, MSG_AddSpecialKill,
             MSG_ThumbUpOnKillInfo, MSG_BattleEnd, MSG_OnPlayerJoin, MSG_RefreshLeaderBoardInfo, MSG_LeaderHide,
             MSG_PlayerFirstSpawn, MSG_PlayerBecomeGhost, MSG_PlayerRevived, MSG_PlayerFalldown, MSG_PlayerDisconnect,
             MSG_PlayerReconnect, MSG_PlayerHpLow, MSG_PlayerHpHigh, MSG_PlayerEnterSafezone, MSG_PlayerExitSafezone,
             MSG_PlayerEnterGrass, MSG_PlayerExitGrass, MSG_PlayerQuitRoomOrCompletelyDie, MSG_MainPlayerDealDamage,
             MSG_TeammateChanged, MSG_SafeareaChanged, MSG_NextSafeareaChanged, MSG_TeammatePlaceBeacon,
             MSG_TeammateHasLanded, MSG_EnablePlayerGrenade, MSG_EnablePlayerMove, MSG_EnablePlayerFire,
             MSG_EnablePlayerChangeWeapon, MSG_SyncPlaneInfo, MSG_SinglePortalDestSet, MSG_PlayerLanded, MSG_EmojiSent,
             MSG_BattleStatUpdate, MSG_BuffUIHide, MSG_RoomDestroyedOnServer, MSG_NeedToChangeObTarget,
             MSG_ObTargetChanged, MSG_TurnOffTutorial, MSG_NewMVPGenerated, MSG_AutoMpPotionTriggered,
             MSG_InteractBtnPressed, MSG_PlayerCashChange, MSG_CaptainRetire, MSG_RefreshWeaponOnBack,
             MSG_SetSecondarySkillActive, MSG_EnablePotionUse, MSG_CannotAffordWarning, MSG_OnArmorDurabilityChanged,
             MSG_SevereFireBuffOn, MSG_HawkEyeOn, MSG_SnipeViewOn, MSG_PlayerPassiveSkillChange,
             MSG_OnVariableItemNeedUpgrade, MSG_OnChestStateChange, MSG_OnServiceAreaChestAppear,
             MSG_OnServiceAreaChestDisappear, MSG_OnMajorMapIconHide, MSG_SendChatBubble, MSG_SendEmojiBubble,
             MSG_LocalEventNextStep, MSG_SetTaskState, MSG_CoachGoToPos, MSG_CoachPlayAnim, MSG_AutoGoToReviveSite,
             MSG_OnPricePoolSync, MSG_OnGuideItemRemoved, MSG_OnVariableItemRemoved, MSG_OnWorldActivated,
             MSG_MissionRewardClaimed, MSG_LightVFXSwitched, MSG_PostProcessSwitched, MSG_HideUpperRightUI,
             MSG_ShowUpperRightUI, MSG_ForceHideSkillSelectUI, MSG_HideScreenAdaptor, MSG_ON_OBMODE,
             MSG_UIBackpackOpened, MSG_UIWorldMapOpened, MSG_UIBuffSelectOpened, MSG_UIBadgeInfoUpdate,
             MSG_UISocialUpdate, MSG_ShowStorePurchaseInfo, MSG_BecomeStronger, MSG_SelfProfileCardUpdate,
             MSG_SelfBattleSettingUpdate, MSG_PanelHeroUIStateChange, MSG_UsePotionBtnDown, MSG_Backpack_Swap,
             MSG_Backpack_Stack, MSG_Backpack_Drop, MSG_PlayerBackpackUpdate, MSG_OnSkillBtnDn, MSG_OnSkillBtnUp,
             MSG_OnBackpackOff, MSG_ChangeWeaponResp, MSG_PlayerAliveUpdate, MSG_TouchLayoutUpdated, MSG_GMSpawnAI,
             MSG_GMSpawnItem, MSG_GMSpawnPassive, MSG_GMPostMail, MSG_GMBattle, MSG_GMCheat, MSG_END);

/// The payload of a swap of two slots.
struct ORVALIS_API MsgSwap {
  // Signed and 32 bits wide, so it can hold slot numbers above 255, which the 8-bit fields of
  // MsgStack cannot.
  std::int32_t From = 0;
  // Both ends start at 0, so a payload left unfilled names slot 0 twice; no value here marks a
  // field as unset.
  std::int32_t To = 0;
};

/// The payload of stacking one slot onto another.
struct ORVALIS_API MsgStack {
  // Braces without names fill the fields in this order: {3, 5, 7, 2} gives From 3, FromNum 5, To 7
  // and ToNum 2. Reordering them would change what such a sender means without a compile error, as
  // all four share one type.
  std::uint8_t From = 0;
  // Holds 0 to 255; an int of 300 cast to it becomes 44.
  std::uint8_t FromNum = 0;
  std::uint8_t To = 0;
  // An int variable needs a cast to go into these fields by braces, as C++ rejects the narrowing
  // there.
  std::uint8_t ToNum = 0;
};

}  // namespace brinnet
