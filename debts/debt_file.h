// The debt list file (*.dbt): one BEGIN/END block of "key value" lines per debt,
// written with CRLF line ends and read word by word, a bare LF accepted.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debts/debt_list.h"

namespace owezap {

struct TermRow;

// Why reading stopped: the line of the bad value and a message that names it,
// "line 7: Principle_Balance is not followed by a number: \"abc\"".
struct ReadError {
    int line = 0;
    std::string message;
};

// One block read: complete when its END was reached; otherwise the file ended first
// or, with error set, a key's value was not a number.
struct BlockResult {
    bool isComplete = false;
    std::optional<ReadError> error;
};

// A line that begins with a word the reader does not know as a key (a misspelt
// "Principal_Balance"): the line is passed over, and the reading goes on.
struct UnknownKey {
    int line = 0;
    std::string key;
};

void writeDebt(std::ostream& out, const Debt& debt);
// Clears the list's modified flag and returns true when the stream reports no error.
bool writeDebtList(std::ostream& out, DebtList& list);

// Reads successive blocks from one stream, counting lines for its errors.
class DebtFileReader {
public:
    explicit DebtFileReader(std::istream& in) : in_(in) {}
    BlockResult readDebt(Debt& debt);
    bool atEnd() const;
    // Every line passed over so far for its unknown first word, in order.
    const std::vector<UnknownKey>& unknownKeys() const { return unknownKeys_; }

private:
    enum class WordRead { Word, TooLong, Endless, EndOfFile };
    WordRead nextWord(std::string& word);
    std::optional<std::string> restOfLine();
    ReadError errorAt(int line, std::string message) const;
    ReadError endlessRun() const;
    std::optional<ReadError> readValue(Debt& debt, const TermRow& row);

    std::istream& in_;
    int line_ = 1;
    int lastWordLine_ = 0;
    bool isFirstOnLine_ = false;
    std::vector<UnknownKey> unknownKeys_;
};

BlockResult readDebt(std::istream& in, Debt& debt);
// Adds every complete block after the debts already in the list. A bad value stops
// the reading: the debts before its block stay, that block is dropped, and the error
// comes back. A block cut short by the end of the file is dropped without an error.
// The lines passed over for an unknown key go to unknownKeys when it is given.
std::optional<ReadError> readDebtList(std::istream& in, DebtList& list, std::vector<UnknownKey>* unknownKeys = nullptr);

}
