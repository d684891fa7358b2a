// Every key of the preferences store and the names and resource paths that several parts of the game
// share. The key strings are the stored file format: never change one.
#pragma once

#include <string_view>

namespace torvane::UConst {

inline constexpr std::string_view Key_HightScore = "hightscore";
inline constexpr std::string_view Key_HightKShieldLevel = "hightkshieldlevel";
inline constexpr std::string_view Key_MaxShieldLevel = "maxshieldlevel";
inline constexpr std::string_view Key_MaxStepCount = "maxstepcount";
inline constexpr std::string_view Key_MaxSpearLevel = "maxspearlevel";
inline constexpr std::string_view Key_MaxCoinLevel = "maxcoinlevel";
inline constexpr std::string_view Key_MaxKCoinLevel = "maxkcoinlevel";
inline constexpr std::string_view Key_AchievementNew = "achievementNew";
inline constexpr std::string_view Key_AchievementIsComplete = "{0}achievemComplete";  // {0}: achievement number
inline constexpr std::string_view Key_TotalScore = "totalscore";
inline constexpr std::string_view Key_CardCollect = "cardcollect{0}{1}";  // {0}: card kind name, {1}: level
inline constexpr std::string_view Key_ShowGuide = "showGuide";
inline constexpr std::string_view Key_Show_Privacy = "showPrivacy";
inline constexpr std::string_view EnterGameNumber = "EnterGameNumber_u";

inline constexpr std::string_view TipDataImagePath = "UI/Art/AdsImage/";
inline constexpr std::string_view ZelkGameIconPath = "UI/Art/ICON/";
inline constexpr std::string_view AdsPanel_PrefabName = "AdsPanel";
inline constexpr std::string_view MessageBoxUI_PrefabName = "MessageBoxUI";
inline constexpr std::string_view MessageTipUI_PrefabName = "MessageTipUI";
inline constexpr std::string_view Item_ZelkGameItem = "ZelkGameItem";
inline constexpr std::string_view Event_HYKBLogicFinish = "HYKB_LogicFinish";
inline constexpr std::string_view UM_Event_RewardVideo_VendorAds = "RewardVideo_VendorAds";
inline constexpr std::string_view UM_Event_RewardVideo_Admob = "RewardVideo_Admob";
inline constexpr std::string_view UM_Event_RewardVideo_GDT = "RewardVideo_GDT";
inline constexpr std::string_view APP_ID = "";

}  // namespace torvane::UConst
