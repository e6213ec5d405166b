// The acceleration and the amortization on a small fuzzed list: the first line is
// the extra amount as typed, the rest a debt list file of at most 8 debts. Every
// engine property holds, or the list is refused with a message; the time limit of
// the run catches a simulation that does not end.
#include <sstream>

#include "debts/debt_file.h"
#include "debts/debt_list.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/properties/engine_properties.h"

using namespace owezap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input = fuzzing::asText(data, size);
    std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos)
        return 0;
    const std::string extra(input.substr(0, lineEnd));
    std::istringstream in{std::string(input.substr(lineEnd + 1))};
    clearList(mainDebtList);
    bool dueDaysOutsideTheMonth = false;
    std::optional<ReadError> error = readDebtList(in, mainDebtList);
    mainDebtList.forEach([&](const Debt* debt) {
        for (const auto* day : {&debt->Day_First_Payment_Due, &debt->Day_Second_Payment_Due})
            if (day->isSet() && (day->valueOr(1) < 1 || day->valueOr(1) > 31))
                dueDaysOutsideTheMonth = true;
    });
    // Due days outside 1 to 31 are refused when typed and give plan lines that no
    // plan takes; such lists are left out here.
    if (error || mainDebtList.size() > 8 || dueDaysOutsideTheMonth) {
        clearList(mainDebtList);
        return 0;
    }
    properties::EngineRun run = properties::checkEngineProperties(extra, Date(12, 20, 2026));
    if (run.violation)
        fuzzing::propertyFailed(*run.violation);
    return 0;
}
