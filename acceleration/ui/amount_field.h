// The extra amount per month in the acceleration's dialogs. It opens with the amount
// the acceleration last kept; while it differs from the amount last evaluated, Enter
// evaluates, and once evaluated Enter goes to the button that keeps the result.
#pragma once

#include "platform/platform.h"

#include <string>

namespace owezap {

class AmountField {
public:
    AmountField(int16_t amountId, int16_t evaluateId, int16_t keepId)
        : amountId(amountId), evaluateId(evaluateId), keepId(keepId)
    {
    }

    // Shows the kept amount; evaluatedAmount is what counts as evaluated already.
    void open(platform::Handle hDlg, const std::string& evaluatedAmount);
    // For the amount's text-changed notice.
    void changed(platform::Handle hDlg);
    void evaluated(platform::Handle hDlg, const std::string& amount);
    std::string typed(platform::Handle hDlg) const;
    const std::string& lastEvaluated() const { return evaluatedAmount; }

    // The amount kept by the acceleration's OK, as the field shows it.
    static std::string keptAmount();

private:
    void chooseDefault(platform::Handle hDlg);

    int16_t amountId, evaluateId, keepId;
    std::string evaluatedAmount;
};

}
