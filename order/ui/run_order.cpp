// The order's road: form, survey, file, and back again where the user asks, with the
// details and the answers kept all the way, also when a write fails.
#include "order/ui/order_form.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "calendar/date.h"
#include "resources/order_form.h"
#include "storage/atomic_file.h"
#include "storage/settings.h"

namespace owezap {

using namespace platform;

namespace {

namespace fs = std::filesystem;

constexpr const char* orderPattern = "*.txt";

// True also when there is nothing to ask: the path is free or names a directory, which is left for
// the write to accept or refuse.
bool agreesToReplace(Handle owner, const std::string& path)
{
    std::error_code status;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing and gets the question. The error code keeps a failed lookup from throwing; it then
    // counts as not existing.
    if (!fs::exists(fs::symlink_status(path, status)) || fs::is_directory(path, status))
        return true;
    return messageBox(owner, path + " already exists. Replace it with this order?", "WARNING:",
                      MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion) == ButtonId::Yes;
}

// True once the order is written; false when the user chose no file.
bool writeOrder(Handle owner, const ChooseFileName& chooseFileName, const OrderDetails& details,
                const OrderOffer& offer, std::span<const SurveyPage> pages, const SurveyAnswers& answers)
{
    // Refusing to replace a file and a failed write both lead back to the file dialog; only a
    // finished write or no chosen file ends the loop.
    while (true) {
        const std::optional<std::string> chosen =
            chooseFileName(owner, {"Write to:", fileDialogStartFolder(), orderPattern, false});
        if (!chosen)
            return false;
        const std::string path = *chosen;
        if (!agreesToReplace(owner, path))
            continue;
        // The details have passed checkOrder, as orderLines requires, because the survey and this
        // step are reached only through the form's OK. The date is that of the writing, taken anew
        // at each attempt.
        const std::string text = orderFileText(orderLines(details, offer, pages, answers, Date::today()));
        // An empty result means success; otherwise it holds the reason shown to the user. The
        // callback returns the stream's state, so a failed output is reported too.
        const std::optional<std::string> failure = saveAtomically(path, [&text](std::ostream& out) {
            out << text;
            return bool(out);
        });
        if (failure) {
            messageBox(owner,
                       "Cannot write " + path + ": " + *failure +
                           ". Nothing was written; the order is kept, so you can choose another file.",
                       "ERROR", MessageBoxStyle::Ok | MessageBoxStyle::IconExclamation);
            continue;
        }
        // Only a folder that took the order is remembered.
        rememberFileDialogFolder(path);
        messageBox(owner,
                   "The order is written to " + path +
                       ". Print it and mail it with your payment to the address at its top.",
                   "Order Written", MessageBoxStyle::Ok | MessageBoxStyle::IconInformation);
        return true;
    }
}

}

void runOrder(Handle owner, const ChooseFileName& chooseFileName)
{
    const OrderOffer& offer = orderOffer();
    const std::span<const SurveyPage> pages = surveyPages();
    // Details, answers and page live outside the loop because each step builds a new dialog, which
    // would otherwise start empty.
    OrderDetails details;
    SurveyAnswers answers(pages.size());
    size_t page = 0;
    enum class Step { Form, Survey, File };
    Step step = Step::Form;
    while (true) {
        switch (step) {
        case Step::Form: {
            OrderForm form(owner, offer, details, answers);
            form.run();
            // Any result but 0 ends the order, and so does the tutorial, whatever the result.
            if (form.endedByTutorial || form.result != 0)
                return;
            step = Step::Survey;
            break;
        }
        case Step::Survey: {
            OrderSurvey survey(owner, pages, answers, page, details);
            survey.run();
            // Kept for the next opening: finishing on page 4 and then choosing no file shows page
            // 4 again, while going back to the form happens from the first page, so the survey
            // resumes there.
            page = survey.shownPage();
            if (survey.outcome == OrderSurvey::Outcome::Cancelled)
                return;
            step = survey.outcome == OrderSurvey::Outcome::BackToForm ? Step::Form : Step::File;
            break;
        }
        case Step::File:
            if (writeOrder(owner, chooseFileName, details, offer, pages, answers))
                return;
            // No file chosen is not the end of the order; the user returns to the survey and can
            // leave from there.
            step = Step::Survey;
            break;
        }
    }
}

}
