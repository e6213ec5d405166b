// Loading and saving the plan and the debt list as files. Every failure comes back
// as a reason in words; the data in memory are then as they were before.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "debts/debt_list.h"
#include "plan/payment_plan.h"
#include "plan/plan_file.h"

namespace owezap {

// Why the path names no file to read ("it is a directory", "it is not a regular
// file"); none for a file or for nothing at all, which opening then reports.
std::optional<std::string> notAFile(const std::filesystem::path& path);

// Opens a regular file for reading; otherwise says why not ("it is a directory",
// "it is not a regular file", "cannot open it: No such file or directory").
std::optional<std::string> openForReading(const std::filesystem::path& path, std::ifstream& in);

struct PlanLoad {
    // The file could not be read, or a line of it is no plan line; then nothing was read.
    std::optional<std::string> failure;
    PlanReadResult read;
};
// Adds the file's entries to the plan.
PlanLoad loadPlanFile(const std::filesystem::path& path, PaymentPlan& plan);
// "Cannot read PATH: REASON.", as the main window and owezap-cli tell a failed load.
std::string planLoadFailureMessage(const std::string& path, const std::string& reason);

// Why a debt list was not read: a reason that follows "Cannot read PATH: ", or, for a
// file that ends inside a debt, a whole message that names the file itself.
struct DebtListRefusal {
    std::string reason;
    bool isWholeMessage = false;
    friend bool operator==(const DebtListRefusal&, const DebtListRefusal&) = default;
};
// The message for the path: the whole message, or lead, the path, ": ", the reason and
// tail ("Cannot read ", path, ". The debt list is as it was.").
std::string refusalText(const DebtListRefusal& refusal, const std::string& lead, const std::string& path,
                        const std::string& tail = "");

// Reads every debt of the file; only when the whole file reads are they put into the
// list, after its debts (addToExisting) or in their place. The count of lines passed
// over for a key the reader does not know goes to linesNotUnderstood when given.
std::optional<DebtListRefusal> loadDebtListFile(const std::filesystem::path& path, DebtList& list, bool addToExisting,
                                                int* linesNotUnderstood = nullptr);

// The message for a debt list with lines that were not understood, or none.
std::optional<std::string> debtListReadWarning(const std::string& fileName, int linesNotUnderstood);

// Replace the file atomically; on success the data count as saved.
std::optional<std::string> savePlanFile(const std::filesystem::path& path, PaymentPlan& plan);
std::optional<std::string> saveDebtListFile(const std::filesystem::path& path, DebtList& list);

// The message for a plan file with texts that were shortened, or none.
std::optional<std::string> planReadWarning(const std::string& fileName, const PlanReadResult& read);

}
