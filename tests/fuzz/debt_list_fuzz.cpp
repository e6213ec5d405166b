// The debt list reader on any bytes; a list that reads without error is written,
// read and written again: the same debts and the same bytes.
#include <sstream>

#include "debts/debt_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "text/utf8_text.h"

using namespace owezap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DebtList list;
    std::istringstream in{std::string(fuzzing::asText(data, size))};
    std::optional<ReadError> error = readDebtList(in, list);
    if (error) {
        // Lines are counted from 1, so a 0 here would mean an error that lost its place.
        fuzzing::require(!error->message.empty() && error->line >= 1, "an error without a reason or line");
        clearList(list);
        return 0;
    }
    list.forEach([](const Debt* debt) {
        fuzzing::require(isUtf8Text(debt->Name_of_Debt.value()) && isUtf8Text(debt->Start_Date.value()),
                         "a text read that is not UTF-8");
    });
    std::ostringstream first;
    writeDebtList(first, list);
    DebtList back;
    std::istringstream again(first.str());
    std::optional<ReadError> backError = readDebtList(again, back);
    // The message is built even when the check holds, so the error may only be looked into when
    // there is one.
    fuzzing::require(!backError, "a written list does not read back: " + (backError ? backError->message : ""));
    fuzzing::require(back.size() == list.size(), "a written list reads back with another number of debts");
    std::ostringstream second;
    writeDebtList(second, back);
    // Compared with the first writing and not with the input, which may differ from it rightly:
    // blanks at the start of a text, for instance, are dropped in reading. From the first writing
    // on, nothing may change any more.
    fuzzing::require(second.str() == first.str(), "a written list reads back as another");
    clearList(list);
    clearList(back);
    return 0;
}
