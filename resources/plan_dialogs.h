// The control ids of the plan and file dialogs: "TodoEdit", "TypeSel" and "OpenFile".
#pragma once

#include <array>
#include <cstdint>

#include "display/button_choices.h"
#include "plan/file_type.h"

namespace owezap::TodoId {
constexpr int16_t Ok = 1;
constexpr int16_t Cancel = 2;
constexpr int16_t DueDate = 132;
constexpr int16_t Text = 133;
}

namespace owezap::TypeSelId {
constexpr int16_t Ok = 1;
constexpr int16_t Cancel = 2;   // Escape's command; the dialog has no Cancel button
constexpr int16_t DebtList = 13;
constexpr int16_t PaymentPlan = 14;
}

namespace owezap {
// The file type each radio button of "TypeSel" stands for.
inline constexpr std::array<ButtonChoice<FileType>, 2> typeSelButtons{{
    {TypeSelId::DebtList, DebtListFile},
    {TypeSelId::PaymentPlan, PaymentPlanFile},
}};
}

namespace owezap::OpenFileId {
constexpr int16_t Ok = 1;
constexpr int16_t Cancel = 2;
constexpr int16_t FileName = 10;
constexpr int16_t Directory = 11;
constexpr int16_t Files = 12;
constexpr int16_t AddToExisting = 20;
}
