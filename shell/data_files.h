// Loading and saving the plan and the debt list as files. Every failure comes back
// as a reason in words; the data in memory are then as they were before.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "debts/debt_list.h"
#include "shell/payment_plan.h"
#include "shell/plan_file.h"

namespace owezap {

struct PlanLoad {
    std::optional<std::string> failure;   // the file could not be read at all
    PlanReadResult read;
};
// Adds the file's entries to the plan.
PlanLoad loadPlanFile(const std::filesystem::path& path, PaymentPlan& plan);

// Reads every debt of the file; only when the whole file reads are they put into the
// list, after its debts (addToExisting) or in their place. The count of lines passed
// over for a key the reader does not know goes to linesNotUnderstood when given.
std::optional<std::string> loadDebtListFile(const std::filesystem::path& path, DebtList& list, bool addToExisting,
                                            int* linesNotUnderstood = nullptr);

// The message for a debt list with lines that were not understood, or none.
std::optional<std::string> debtListReadWarning(const std::string& fileName, int linesNotUnderstood);

// Replace the file atomically; on success the data count as saved.
std::optional<std::string> savePlanFile(const std::filesystem::path& path, PaymentPlan& plan);
std::optional<std::string> saveDebtListFile(const std::filesystem::path& path, DebtList& list);

// The message for a plan file with lines that were not read, or none.
std::optional<std::string> planReadWarning(const std::string& fileName, const PlanReadResult& read);

}
