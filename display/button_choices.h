// A group of radio buttons and the value each one stands for, in one table beside
// the dialog's control ids, so that no value doubles as a control id in the code:
//     inline constexpr std::array<ButtonChoice<FileType>, 2> typeSelButtons{{
//         {TypeSelId::DebtList, DebtListFile}, {TypeSelId::PaymentPlan, PaymentPlanFile}}};
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace owezap {

template <class Value>
struct ButtonChoice {
    int16_t button;
    Value value;
};

// The value of the button, or none when the id is no button of the group.
template <class Value, std::size_t N>
constexpr std::optional<Value> valueOfButton(const std::array<ButtonChoice<Value>, N>& group, int id)
{
    for (const ButtonChoice<Value>& choice : group)
        if (choice.button == id)
            return choice.value;
    return std::nullopt;
}

// The button of the value; the group's first button for a value it has none for.
template <class Value, std::size_t N>
constexpr int16_t buttonOfValue(const std::array<ButtonChoice<Value>, N>& group, Value value)
{
    for (const ButtonChoice<Value>& choice : group)
        if (choice.value == value)
            return choice.button;
    return group.front().button;
}

}
