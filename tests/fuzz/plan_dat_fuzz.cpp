// plan.dat as the amortization dialog's OK reads it, on any bytes: a file that
// reads gives entries with sound dates, and their lines written again read back.
#include <sstream>

#include "amortization/report_files.h"
#include "plan/plan_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "text/utf8_text.h"

using namespace owezap;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in{std::string(fuzzing::asText(data, size))};
    PlanFileReading reading = readPlanFile(in, "plan.dat");
    if (reading.error) {
        fuzzing::require(reading.entries.empty() && !reading.error->message.empty(), "a refusal that keeps entries");
        return 0;
    }
    std::string again;
    for (const PlanFileEntry& entry : reading.entries) {
        fuzzing::require(entry.dueDate.month >= 1 && entry.dueDate.month <= 12 && entry.dueDate.day >= 1 &&
                             entry.dueDate.day <= 31 && entry.dueDate.year >= firstPlanYear &&
                             entry.dueDate.year <= lastPlanYear,
                         "an entry with an impossible date");
        fuzzing::require(isUtf8Text(entry.text), "a text that is not UTF-8");
        // The text read keeps the blank before it; written as plan lines are.
        std::string text = entry.text.starts_with(" ") ? entry.text.substr(1) : entry.text;
        again += planDatLine(entry.dueDate, text) + "\r\n";
    }
    std::istringstream back(again);
    PlanFileReading second = readPlanFile(back, "plan.dat");
    fuzzing::require(!second.error && second.entries.size() == reading.entries.size(),
                     "written plan lines do not read back:\n" + again);
    for (std::size_t i = 0; i < second.entries.size(); ++i) {
        const std::string& was = reading.entries[i].text;
        fuzzing::require(second.entries[i].dueDate == reading.entries[i].dueDate, "a plan line's date changed");
        // A text that did not start with the blank loses its last character to it.
        fuzzing::require(second.entries[i].text == (was.starts_with(" ") ? was : firstCharacters(" " + was, 127)),
                         "a plan line's text changed:\n" + again);
    }
    return 0;
}
