// The two kinds of files the file commands act on, and the file name remembered for
// each kind, so that saving one kind never writes over a file chosen for the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace owezap {

// The codes are those of the file-type dialog's buttons, as the program has always
// kept them; the dialog maps its buttons to them in its own table.
enum FileType : int16_t { DebtListFile = 13, PaymentPlanFile = 14 };

const char* filePattern(FileType type);   // "*.dbt", "*.pln"

class RememberedFileNames {
public:
    const std::optional<std::string>& forType(FileType type) const;
    void remember(FileType type, std::string fullPath);
    void forget(FileType type);
    void forgetAll();

private:
    std::optional<std::string> debtList_;
    std::optional<std::string> paymentPlan_;
};

inline constexpr std::size_t maxFullPathCharacters = 79;

// Why a full path chosen in the file dialog cannot be used, or none.
std::optional<std::string> fullPathProblem(const std::string& fullPath);

}
