// File > Export...: asks what to export and where, then writes the file through the
// program's one save routine, or prints the report.
#pragma once

#include "framework/file_name_question.h"
#include "plan/file_type.h"
#include "plan/payment_plan.h"
#include "platform/platform.h"

namespace owezap {

// What the main window holds that an export may take: its plan, and the names of
// its files for the report; and the file dialog that asks where to write.
struct ExportedWork {
    const PaymentPlan& plan;
    const RememberedFileNames& fileNames;
    ChooseFileName chooseFileName;
};

void exportWork(Handle owner, const ExportedWork& work);

}
