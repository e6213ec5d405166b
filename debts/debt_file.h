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
// "line 7: Principle_Balance is not followed by a number: \"abc\"". A file that ends
// inside a debt has the line where that debt begins.
struct ReadError {
    int line = 0;
    std::string message;
    bool endsInsideDebt = false;
};

// The error told with the name of what was read: "NAME: line 7: ...", or for a file
// that ends inside a debt "NAME ends inside the debt that begins on line 4: the file
// is not complete. Nothing was read."
std::string readErrorText(const ReadError& error, const std::string& name);

// One block read: complete when its END was reached; otherwise the file ended before
// the block began or, with error set, a value was bad or the file ended inside it.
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
    BlockResult endOfFile() const;
    std::optional<ReadError> readValue(Debt& debt, const TermRow& row);

    std::istream& in_;
    int line_ = 1;
    int lastWordLine_ = 0;
    bool isFirstOnLine_ = false;
    // Where the block being read began: its BEGIN or its first key; 0 before either.
    int blockLine_ = 0;
    std::vector<UnknownKey> unknownKeys_;
};

BlockResult readDebt(std::istream& in, Debt& debt);
// Adds every complete block after the debts already in the list. A bad value, or a
// block that the end of the file cuts short, stops the reading: the debts before that
// block stay, the block is dropped, and the error comes back.
// The lines passed over for an unknown key go to unknownKeys when it is given.
std::optional<ReadError> readDebtList(std::istream& in, DebtList& list, std::vector<UnknownKey>* unknownKeys = nullptr);

}
