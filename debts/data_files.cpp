/*
 * Moves payment plans and debt lists between files and memory and puts failures into words. Both
 * loads go through openForReading, which first has notAFile turn away what is not a regular file.
 * A debt list is read into a list of its own and copied to the caller's only when the whole file
 * was good, while a plan is handed straight to readPlan. Saves go through saveAtomically, and the
 * data count as saved only once it reports no failure. The message texts are built apart from the
 * loading, so callers can choose the words around a reason.
 */
#include "debts/data_files.h"

#include "plan/file_kind.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "debts/debt_file.h"
#include "storage/atomic_file.h"

namespace owezap {

std::optional<std::string> notAFile(const std::filesystem::path& path)
{
    std::error_code status;
    // With the error code given, a path that cannot be examined does not throw. A missing file
    // fails both tests below and is left for the opening to report.
    std::filesystem::file_status file = std::filesystem::status(path, status);
    if (std::filesystem::is_directory(file))
        return "it is a directory";
    // A device or a pipe may never end; only files are read.
    if (std::filesystem::exists(file) && !std::filesystem::is_regular_file(file))
        return "it is not a regular file";
    return std::nullopt;
}

std::optional<std::string> openForReading(const std::filesystem::path& path, std::ifstream& in)
{
    if (std::optional<std::string> failure = notAFile(path))
        return failure;
    // Cleared because a failed open need not set errno; a value left by an earlier call would be
    // told as the reason.
    errno = 0;
    in.open(path, std::ios::binary);
    if (!in)
        return std::string("cannot open it: ") + (errno != 0 ? std::strerror(errno) : "unknown error");
    return std::nullopt;
}

PlanLoad loadPlanFile(const std::filesystem::path& path, PaymentPlan& plan)
{
    PlanLoad load;
    std::ifstream in;
    load.failure = openForReading(path, in);
    if (load.failure)
        return load;
    load.read = readPlan(in, plan);
    if (load.read.refusal)
        load.failure = "nothing was read, because " + *load.read.refusal;
    return load;
}

std::string planLoadFailureMessage(const std::string& path, const std::string& reason)
{
    return "Cannot read " + path + ": " + reason + ".";
}

std::string refusalText(const DebtListRefusal& refusal, const std::string& lead, const std::string& path,
                        const std::string& tail)
{
    return refusal.isWholeMessage ? refusal.reason : lead + path + ": " + refusal.reason + tail;
}

std::optional<DebtListRefusal> loadDebtListFile(const std::filesystem::path& path, DebtList& list, bool addToExisting,
                                                int* linesNotUnderstood)
{
    std::ifstream in;
    if (std::optional<std::string> failure = openForReading(path, in))
        return DebtListRefusal{*failure};
    DebtList fileDebts;
    std::vector<UnknownKey> unknownKeys;
    if (std::optional<ReadError> error = readDebtList(in, fileDebts, &unknownKeys)) {
        // readErrorText is given the path and names the file itself, so the message is marked as
        // whole and refusalText puts nothing around it.
        if (error->endsInsideDebt)
            return DebtListRefusal{readErrorText(*error, path.string()), true};
        return DebtListRefusal{"nothing was read, because " + error->message};
    }
    if (fileDebts.first() == nullptr)
        return DebtListRefusal{noDebtReason};
    fileDebts.rewind();
    if (linesNotUnderstood)
        *linesNotUnderstood = static_cast<int>(unknownKeys.size());
    // A list read in place of the old one has no accelerated plan yet: the extra
    // amount of the old one's, and its way, are not its own.
    if (!addToExisting) {
        // Reached only after the whole file was read and found to hold a debt, so a refused file
        // leaves the old list untouched.
        clearList(list);
        list.accelerationAmount = 0.0;
        list.accelerationMethod = SpreadMethod::ShareOfInterest;
    }
    fileDebts.forEach([&list](const Debt* debt) {
        // Copies are added because fileDebts destroys its own debts when this function returns.
        list.add(debt->copy());
        list.modified = false;
    });
    return std::nullopt;
}

std::optional<std::string> savePlanFile(const std::filesystem::path& path, PaymentPlan& plan)
{
    std::optional<std::string> failure = saveAtomically(path, [&plan](std::ostream& out) { return writePlan(out, plan); });
    if (!failure)
        plan.markWritten();
    return failure;
}

std::optional<std::string> saveDebtListFile(const std::filesystem::path& path, DebtList& list)
{
    // Kept because writeDebtList changes the flag itself. If a modified list is written but the
    // rename fails, true is put back and the list still counts as unsaved.
    const bool wasModified = list.modified;
    std::optional<std::string> failure =
        saveAtomically(path, [&list](std::ostream& out) { return writeDebtList(out, list); });
    // writeDebtList counts a good stream as saved; the file is saved only once renamed.
    list.modified = failure ? wasModified : false;
    return failure;
}

std::optional<std::string> planReadWarning(const std::string& fileName, const PlanReadResult& read)
{
    if (read.shortenedTexts == 0)
        return std::nullopt;
    // A count of 1 gives "1 text was", a count of 3 "3 texts were".
    return fileName + ": " + std::to_string(read.shortenedTexts) + (read.shortenedTexts == 1 ? " text was" : " texts were") +
           " longer than 127 characters and kept only their first 127.";
}

std::optional<std::string> debtListReadWarning(const std::string& fileName, int linesNotUnderstood)
{
    if (linesNotUnderstood == 0)
        return std::nullopt;
    return fileName + ": " + std::to_string(linesNotUnderstood) +
           (linesNotUnderstood == 1 ? " line was" : " lines were") +
           " not understood and passed over, because they do not start with a key of a debt list "
           "(such as Principle_Balance). The other lines were read.";
}

}
