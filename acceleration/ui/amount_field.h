// The extra amount per month in the acceleration's dialogs. It opens with the amount
// the acceleration last kept; while it differs from the amount last evaluated, Enter
// evaluates, and once evaluated Enter goes to the button that keeps the result.
#pragma once

#include "platform/platform.h"

#include <optional>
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
    // The typed amount as readAccelerationAmount reads it; one it refuses is told in
    // a message box over the dialog, and the field gets the focus.
    std::optional<double> read(platform::Handle hDlg) const;
    // The typed text was evaluated as this amount.
    void evaluated(platform::Handle hDlg, double amount);
    std::string typed(platform::Handle hDlg) const;
    double lastEvaluated() const { return evaluatedExtra; }

    // The amount kept by the acceleration's OK, as the field shows it.
    static std::string keptAmount();

private:
    void chooseDefault(platform::Handle hDlg);

    int16_t amountId, evaluateId, keepId;
    std::string evaluatedAmount;
    double evaluatedExtra = 0.0;
};

}
