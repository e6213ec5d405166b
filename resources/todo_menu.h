// The ids of the main window's menu commands and of its plan list box: the numbers of
// the menu "TodoMenu" and the accelerator table "Owezap".
#pragma once

#include <cstdint>

namespace owezap::MenuId {

constexpr uint16_t Exit = 101;
constexpr uint16_t New = 102;
constexpr uint16_t Open = 103;
constexpr uint16_t Save = 104;
constexpr uint16_t SaveAs = 105;
constexpr uint16_t EditPlanEntry = 106;
constexpr uint16_t InsertPlanEntry = 107;
constexpr uint16_t DeletePlanEntry = 108;
constexpr uint16_t About = 109;
constexpr uint16_t InformationEntry = 110;
constexpr uint16_t InformationModify = 111;
constexpr uint16_t SelectType = 114;
constexpr uint16_t Amortization = 115;
constexpr uint16_t Acceleration = 116;
constexpr uint16_t TutorialBegin = 117;
constexpr uint16_t TutorialToggle = 118;
constexpr uint16_t Order = 119;
constexpr uint16_t Export = 120;
constexpr uint16_t CompareMethods = 121;
// File's list of the files last opened or saved: the commands RecentFile to
// RecentFile + maxRecentFiles - 1, put before Exit while the program runs.
constexpr uint16_t RecentFile = 131;
constexpr uint16_t maxRecentFiles = 4;
// The plan list box: its notifications come as commands with this id.
constexpr uint16_t PlanList = 140;

}
