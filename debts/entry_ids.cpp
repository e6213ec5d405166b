/*
 * Maps each debt type to the edits that hold its terms and to the controls shown or hidden with
 * it. termControls searches one constant table, whose group spans point into the id arrays, so
 * those arrays must outlive it.
 */
#include "debts/entry_ids.h"

namespace owezap {

namespace {

using namespace EntryId;

constexpr int monthlyGroup[] = {MonthlyGroup, MonthlyPaymentLabel, MonthlyPaymentDollar,
                                MonthlyPayment, MonthlyDayLabel, MonthlyDay,
                                MonthlyNumberLabel, MonthlyNumberOfPayments};
constexpr int semiMonthlyGroup[] = {SemiMonthlyGroup, SemiMonthlyPaymentLabel,
                                    SemiMonthlyPaymentDollar, SemiMonthlyPayment,
                                    SemiMonthlyFirstDayLabel, SemiMonthlyFirstDay,
                                    SemiMonthlySecondDayLabel, SemiMonthlySecondDay,
                                    SemiMonthlyNumberLabel, SemiMonthlyNumberOfPayments};
constexpr int percentageGroup[] = {PercentageGroup, PercentageLabel, PercentagePercentSign,
                                   PercentOfBalance, PercentageDayLabel, PercentageDay,
                                   MinimumLabel, MinimumDollar, MinimumPayment,
                                   PercentageNumberLabel, PercentageNumberOfPayments};

// Values follow the member order of TermControls. The 0 in the percentage row's payment place, for
// example, means there is no such edit and must not be used as an id.
const TermControls termGroups[] = {
    {DebtType::FixedMonthly, MonthlyPayment, MonthlyDay, 0, MonthlyNumberOfPayments, 0, 0,
     monthlyGroup},
    {DebtType::FixedSemiMonthly, SemiMonthlyPayment, SemiMonthlyFirstDay, SemiMonthlySecondDay,
     SemiMonthlyNumberOfPayments, 0, 0, semiMonthlyGroup},
    {DebtType::PercentOfBalance, 0, PercentageDay, 0, PercentageNumberOfPayments,
     PercentOfBalance, MinimumPayment, percentageGroup},
};

}

const TermControls& termControls(DebtType type)
{
    for (const TermControls& group : termGroups)
        if (group.type == type)
            return group;
    // The reference must name some row, so a type without one gets the FixedMonthly row.
    return termGroups[0];
}

}
