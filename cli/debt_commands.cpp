// owezap-cli list and evaluate: the debt file and the entry dialog's Evaluate, without
// the dialog.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include "cli/commands.h"
#include "debts/data_files.h"
#include "debts/debt_file.h"
#include "debts/debt_terms.h"
#include "debts/entry_ids.h"
#include "debts/evaluation.h"
#include "plan/file_kind.h"

namespace owezap::cli {

namespace {

// The keys must stay the same as the words that evaluate accepts for CHOICE, because the callback
// looks them up with at(), which throws for a missing key.
const std::map<std::string, DetermineChoice> choiceNames = {
    {"payment", DetermineChoice::Payment},
    {"rate", DetermineChoice::InterestRate},
    {"principal", DetermineChoice::Principal},
    {"payments", DetermineChoice::NumberOfPayments},
    {"totals", DetermineChoice::TotalsOnly},
};

int listDebts(const std::string& path, Streams streams)
{
    // Looked at before opening, because on Linux an ifstream can open a directory and fails only
    // when it reads.
    if (std::optional<std::string> failure = notAFile(path)) {
        streams.err << "owezap-cli: cannot read " << path << ": " << *failure << "\n";
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        streams.err << "owezap-cli: " << cannotOpen(path) << "\n";
        return 1;
    }
    DebtList list;
    std::vector<UnknownKey> unknownKeys;
    std::optional<ReadError> error = readDebtList(in, list, &unknownKeys);
    // A failed read comes before any judgement of the content, since the list may then be only
    // part of the file.
    if (in.bad()) {
        streams.err << "owezap-cli: cannot read " << path << "\n";
        return 1;
    }
    // Only a reading without error can end here; a file whose first debt is bad goes on to the
    // message for that error.
    if (!error && list.first() == nullptr) {
        const bool isPlan = plainKindOfFile(path) == PaymentPlanFile;
        streams.err << "owezap-cli: cannot read " << path << ": "
                    << (isPlan ? "it is a payment plan, not a debt list" : noDebtReason) << "\n";
        return 1;
    }
    list.rewind();
    warnUnknownKeys(path, unknownKeys, streams.err);
    // The debts before a bad value were read; they are shown as the program keeps them.
    // A file cut short is not shown at all, as the program does not keep it.
    if (!error || !error->endsInsideDebt)
        writeDebtList(streams.out, list);
    // The exit code is 1 even when debts were written above, so a script must not take output as a
    // sign of success.
    if (error) {
        streams.err << readErrorText(*error, path) << "\n";
        return 1;
    }
    return 0;
}

// Like the entry dialog, which finds no debt when none of its shown fields has text.
bool hasAnyEntry(const Debt& debt)
{
    auto anySet = [&](std::span<const TermRow> rows) {
        return std::any_of(rows.begin(), rows.end(), [&](const TermRow& row) { return isTermSet(debt, row); });
    };
    // A term counts only if it is in the common rows or in those of the debt's own kind.
    return anySet(commonTermRows()) || anySet(debtKindOf(debt).terms);
}

// Works on a single Debt in place: read, evaluate, round, write. Each failure returns before
// writeDebt, so standard output gets no block, unlike listDebts, which may write and still return
// 1.
int evaluateDebt(DetermineChoice choice, Streams streams)
{
    Debt debt;
    DebtFileReader reader(streams.in);
    BlockResult block = reader.readDebt(debt);
    warnUnknownKeys("standard input", reader.unknownKeys(), streams.err);
    if (block.error) {
        streams.err << readErrorText(*block.error, "standard input") << "\n";
        return 1;
    }
    if (!block.isComplete) {
        streams.err << "owezap-cli: standard input holds no complete debt block (ending in END)\n";
        return 1;
    }
    // A block without a type is evaluated as a fixed monthly debt.
    DebtType type = debt.Type_of_Debt.valueOr(DebtType::FixedMonthly);
    // A null pointer stands for an entry with nothing filled in. A returned message means that the
    // evaluation was refused.
    std::optional<EntryMessage> message =
        evaluateMissingTerm(hasAnyEntry(debt) ? &debt : nullptr, type, choice);
    if (message) {
        streams.err << message->text << "\n";
        return 1;
    }
    // Rounding comes before the note and the output, so both work from the rounded figures.
    roundAsShown(debt);
    // The note is no failure: it goes to err, and the block is still written with exit code 0.
    if (std::optional<EntryMessage> note = listingAddsPaymentsNote(debt, type))
        streams.err << note->text << "\n";
    writeDebt(streams.out, debt);
    return 0;
}

}

void addDebtCommands(CLI::App& app, Streams streams, int& exitCode)
{
    // CLI11 fills this string during parsing, after this function has returned. The callback's
    // copy of the pointer keeps it alive until then; a local string would be gone. exitCode is
    // held by reference, so it must outlive the parse too.
    auto path = std::make_shared<std::string>();
    CLI::App* list = app.add_subcommand("list", "Read a debt list file (*.dbt) and write it out again");
    list->add_option("FILE", *path, "the debt list file")->required();
    list->callback([path, streams, &exitCode] { exitCode = listDebts(*path, streams); });

    auto choice = std::make_shared<std::string>();
    CLI::App* evaluate = app.add_subcommand(
        "evaluate", "Read one debt block from standard input, work out the chosen term and its totals, "
                    "and write the block");
    // IsMember turns away other words while parsing, so the callback runs only with a key that
    // choiceNames holds.
    evaluate->add_option("CHOICE", *choice, "payment, payments, rate, principal or totals")
        ->required()
        ->check(CLI::IsMember({"payment", "payments", "rate", "principal", "totals"}));
    evaluate->callback([choice, streams, &exitCode] {
        exitCode = evaluateDebt(choiceNames.at(*choice), streams);
    });
}

}
