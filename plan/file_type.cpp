/*
 * Chooses between the two file kinds for the dialog pattern and the remembered name, and checks a
 * path's length. Any type other than PaymentPlanFile is handled as a debt list.
 */
#include "plan/file_type.h"

#include "text/utf8_text.h"

namespace owezap {

const char* filePattern(FileType type) { return type == PaymentPlanFile ? "*.pln" : "*.dbt"; }

// The answer refers to the member itself, so a later remember or forget shows through it.
const std::optional<std::string>& RememberedFileNames::forType(FileType type) const
{
    return type == PaymentPlanFile ? paymentPlan_ : debtList_;
}

void RememberedFileNames::remember(FileType type, std::string fullPath)
{
    (type == PaymentPlanFile ? paymentPlan_ : debtList_) = std::move(fullPath);
}

void RememberedFileNames::forget(FileType type) { (type == PaymentPlanFile ? paymentPlan_ : debtList_).reset(); }

void RememberedFileNames::forgetAll()
{
    debtList_.reset();
    paymentPlan_.reset();
}

std::optional<std::string> fullPathProblem(const std::string& fullPath)
{
    std::size_t length = characterCount(fullPath);
    // A path of 79 characters passes; one of 80 is refused.
    if (length > maxFullPathCharacters)
        return "the full path is " + std::to_string(length) + " characters long; at most " +
               std::to_string(maxFullPathCharacters) + " are accepted";
    return std::nullopt;
}

}
