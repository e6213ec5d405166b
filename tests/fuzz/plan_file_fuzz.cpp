// The plan file reader on any bytes: the plan read is written, read and written
// again, with the same entries and the same bytes.
#include <sstream>

#include "plan/plan_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "text/utf8_text.h"

using namespace owezap;

namespace {

std::string written(const PaymentPlan& plan)
{
    std::ostringstream out;
    // A failed write ends the run here, so the text returned is that of a completed write.
    fuzzing::require(writePlan(out, plan), "a plan could not be written to memory");
    return out.str();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PaymentPlan plan;
    std::istringstream in{std::string(fuzzing::asText(data, size))};
    PlanReadResult read = readPlan(in, plan);
    // Together with the next check this means that a refused file also reports 0 entries read. The
    // empty plan is not a special case: it goes through the same writing and reading below.
    fuzzing::require(read.entriesRead == plan.count(), "entries counted that are not in the plan");
    fuzzing::require(!read.refusal || plan.count() == 0, "a refused file that left entries");
    for (const PlanEntry& entry : plan)
        fuzzing::require(entry.dueDate.year >= firstPlanYear && entry.dueDate.year <= lastPlanYear &&
                             isUtf8Text(entry.text),
                         "an entry with a year outside 1 to 9999 or a text that is not UTF-8");
    const std::string first = written(plan);
    PaymentPlan back;
    std::istringstream again(first);
    PlanReadResult backRead = readPlan(again, back);
    // The first reading may shorten texts of the input, and that is no failure. After it they fit,
    // so a text shortened now would mean the writer puts out more than the reader keeps.
    fuzzing::require(!backRead.refusal && backRead.shortenedTexts == 0 && back.count() == plan.count(),
                     "a written plan does not read back whole:\n" + first);
    fuzzing::require(written(back) == first, "a written plan reads back as another:\n" + first);
    return 0;
}
