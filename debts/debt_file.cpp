#include "debts/debt_file.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <variant>

#include "debts/number_text.h"
#include "shell/utf8_text.h"

namespace owezap {

namespace {

// The word buffer of the format; a longer word is never a key and is skipped whole.
constexpr std::size_t maxWordLength = 79;
// A rest-of-line value keeps this many characters, the blank after its key among them.
constexpr std::size_t maxRestOfLineCharacters = 79;
// What the writer may put after a key's blank so that all of it reads back.
constexpr std::size_t maxWrittenTextCharacters = maxRestOfLineCharacters - 1;
// No debt list holds a word or a line this long; a stream that does (a device, a
// file of NUL bytes) is not read on without end.
constexpr std::size_t longestRun = 1 << 16;

constexpr std::string_view monthlyText = "Fixed Monthly Payments";
constexpr std::string_view semiMonthlyText = "Fixed Twice Monthly Payments";
constexpr std::string_view percentText = "Percentage of Balance";

bool isSeparator(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

DebtType typeFromText(std::string_view text)
{
    if (text == percentText)
        return DebtType::PercentOfBalance;
    if (text == semiMonthlyText)
        return DebtType::FixedSemiMonthly;
    return DebtType::FixedMonthly;
}

using SetText = void (*)(Debt&, std::string_view);
using SetNumber = void (*)(Debt&, double);
using SetWhole = void (*)(Debt&, int16_t);

struct KeyRow {
    std::string_view key;
    std::variant<SetText, SetNumber, SetWhole> set;
};

const KeyRow keyRows[] = {
    {"Name_of_Debt", SetText([](Debt& d, std::string_view v) { d.Name_of_Debt.set(v); })},
    {"Start_Date", SetText([](Debt& d, std::string_view v) { d.Start_Date.set(v); })},
    {"Type_of_Debt", SetText([](Debt& d, std::string_view v) { d.Type_of_Debt.set(typeFromText(v)); })},
    {"Principle_Balance", SetNumber([](Debt& d, double v) { d.Principle_Balance.set(v); })},
    {"Interest_Rate", SetNumber([](Debt& d, double v) { d.Interest_Rate.set(v); })},
    {"Total_Cost_of_Debt", SetNumber([](Debt& d, double v) { d.Total_Cost_of_Debt.set(v); })},
    {"Total_Interest_on_Debt", SetNumber([](Debt& d, double v) { d.Total_Interest_on_Debt.set(v); })},
    {"Amount_of_Payment", SetNumber([](Debt& d, double v) { d.Amount_of_Payment.set(v); })},
    {"Percent_of_Balance", SetNumber([](Debt& d, double v) { d.Percent_of_Balance.set(v); })},
    {"Minimum_Payment", SetNumber([](Debt& d, double v) { d.Minimum_Payment.set(v); })},
    {"Priority", SetWhole([](Debt& d, int16_t v) { d.Priority.set(v); })},
    {"Day_First_Payment_Due", SetWhole([](Debt& d, int16_t v) { d.Day_First_Payment_Due.set(v); })},
    {"Day_Second_Payment_Due", SetWhole([](Debt& d, int16_t v) { d.Day_Second_Payment_Due.set(v); })},
    {"Number_of_Payments", SetWhole([](Debt& d, int16_t v) { d.Number_of_Payments.set(v); })},
};

bool isDayKey(std::string_view key) { return key == "Day_First_Payment_Due" || key == "Day_Second_Payment_Due"; }

const KeyRow* findKey(std::string_view word)
{
    for (const KeyRow& row : keyRows)
        if (row.key == word)
            return &row;
    return nullptr;
}

void writeLine(std::ostream& out, std::string_view key, std::string_view value)
{
    out << '\t' << key << ' ' << value << "\r\n";
}

// The reader drops the blanks and tabs at a text's start; written without them, the
// line reads back as it stands.
void writeText(std::ostream& out, std::string_view key, const TextField& field)
{
    std::string text = field.value();
    text.erase(0, std::min(text.size(), text.find_first_not_of(" \t")));
    writeLine(out, key, lineOfText(text, maxWrittenTextCharacters));
}

template <typename FieldType>
void writeMoney(std::ostream& out, std::string_view key, const FieldType& field)
{
    double value = 0;
    if (field.get(value))
        writeLine(out, key, formatTwoDecimals(value));
}

template <typename FieldType>
void writeWhole(std::ostream& out, std::string_view key, const FieldType& field)
{
    int16_t value = 0;
    if (field.get(value))
        writeLine(out, key, formatWhole(value));
}

}

std::string_view debtTypeText(DebtType type)
{
    switch (type) {
    case DebtType::FixedSemiMonthly: return semiMonthlyText;
    case DebtType::PercentOfBalance: return percentText;
    case DebtType::FixedMonthly: break;
    }
    return monthlyText;
}

void writeDebt(std::ostream& out, const Debt& debt)
{
    DebtType type = debt.Type_of_Debt.valueOr(DebtType::FixedMonthly);
    out << "BEGIN\r\n";
    writeText(out, "Name_of_Debt", debt.Name_of_Debt);
    writeLine(out, "Type_of_Debt", debtTypeText(type));
    writeMoney(out, "Principle_Balance", debt.Principle_Balance);
    writeMoney(out, "Interest_Rate", debt.Interest_Rate);
    writeWhole(out, "Priority", debt.Priority);
    writeMoney(out, "Total_Cost_of_Debt", debt.Total_Cost_of_Debt);
    writeMoney(out, "Total_Interest_on_Debt", debt.Total_Interest_on_Debt);
    writeText(out, "Start_Date", debt.Start_Date);
    switch (type) {
    case DebtType::FixedMonthly:
        writeMoney(out, "Amount_of_Payment", debt.Amount_of_Payment);
        writeWhole(out, "Day_First_Payment_Due", debt.Day_First_Payment_Due);
        writeWhole(out, "Number_of_Payments", debt.Number_of_Payments);
        break;
    case DebtType::PercentOfBalance:
        writeMoney(out, "Percent_of_Balance", debt.Percent_of_Balance);
        writeWhole(out, "Day_First_Payment_Due", debt.Day_First_Payment_Due);
        writeMoney(out, "Minimum_Payment", debt.Minimum_Payment);
        writeWhole(out, "Number_of_Payments", debt.Number_of_Payments);
        break;
    case DebtType::FixedSemiMonthly:
        writeMoney(out, "Amount_of_Payment", debt.Amount_of_Payment);
        writeWhole(out, "Day_First_Payment_Due", debt.Day_First_Payment_Due);
        writeWhole(out, "Day_Second_Payment_Due", debt.Day_Second_Payment_Due);
        writeWhole(out, "Number_of_Payments", debt.Number_of_Payments);
        break;
    }
    out << "END\r\n";
}

bool writeDebtList(std::ostream& out, DebtList& list)
{
    list.rewind();
    list.forEach([&](const Debt* debt) { writeDebt(out, *debt); });
    out.flush();
    if (!out)
        return false;
    list.modified = false;
    return true;
}

bool DebtFileReader::atEnd() const
{
    return in_.peek() == std::istream::traits_type::eof();
}

DebtFileReader::WordRead DebtFileReader::nextWord(std::string& word)
{
    using Traits = std::istream::traits_type;
    word.clear();
    int c = in_.peek();
    while (c != Traits::eof() && isSeparator(c)) {
        if (in_.get() == '\n')
            ++line_;
        c = in_.peek();
    }
    if (c == Traits::eof())
        return WordRead::EndOfFile;
    isFirstOnLine_ = line_ != lastWordLine_;
    lastWordLine_ = line_;
    std::size_t length = 0;
    while (c != Traits::eof() && !isSeparator(c)) {
        in_.get();
        if (++length > longestRun)
            return WordRead::Endless;
        if (word.size() < maxWordLength)
            word.push_back(static_cast<char>(c));
        c = in_.peek();
    }
    return length > maxWordLength ? WordRead::TooLong : WordRead::Word;
}

// The rest of the line after a key, cut to its first characters; what is cut off is
// dropped, never read as words, so a long name cannot smuggle in keys. None when
// the line runs on without end.
std::optional<std::string> DebtFileReader::restOfLine()
{
    using Traits = std::istream::traits_type;
    std::string text;
    std::size_t characters = 0;
    std::size_t length = 0;
    bool isCut = false;
    for (int c = in_.get(); c != Traits::eof(); c = in_.get()) {
        if (c == '\n') {
            ++line_;
            break;
        }
        if (++length > longestRun)
            return std::nullopt;
        char byte = static_cast<char>(c);
        if (!isContinuationByte(byte)) {
            if (characters == maxRestOfLineCharacters)
                isCut = true;
            else
                ++characters;
        }
        if (!isCut)
            text.push_back(byte);
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    std::size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : textOfLine(std::string_view(text).substr(start));
}

ReadError DebtFileReader::errorAt(int line, std::string message) const
{
    return ReadError{line, "line " + std::to_string(line) + ": " + std::move(message)};
}

ReadError DebtFileReader::endlessRun() const
{
    return errorAt(line_, "a word or line runs on past " + std::to_string(longestRun) +
                              " characters, which is no debt list");
}

BlockResult DebtFileReader::readDebt(Debt& debt)
{
    std::string word;
    for (;;) {
        WordRead read = nextWord(word);
        if (read == WordRead::EndOfFile)
            return {};
        if (read == WordRead::Endless)
            return {false, endlessRun()};
        if (read == WordRead::TooLong)
            continue;
        if (word == "END")
            return {true, std::nullopt};
        const KeyRow* row = findKey(word);
        if (row == nullptr) {
            // Keys begin their lines; other words there were meant as keys. A word that
            // the end of the file cuts off is a file cut short, told as such.
            if (isFirstOnLine_ && word != "BEGIN" && !atEnd())
                unknownKeys_.push_back({line_, word});
            continue;
        }
        if (auto* setText = std::get_if<SetText>(&row->set)) {
            std::optional<std::string> text = restOfLine();
            if (!text)
                return {false, endlessRun()};
            (*setText)(debt, *text);
            continue;
        }
        std::string key(row->key);
        read = nextWord(word);
        if (read == WordRead::EndOfFile)
            return {};
        if (read == WordRead::Endless)
            return {false, endlessRun()};
        if (read == WordRead::TooLong)
            return {false, errorAt(line_, key + " is followed by a value too long to be a number")};
        if (auto* setNumber = std::get_if<SetNumber>(&row->set)) {
            std::optional<double> value = parseDecimal(word);
            if (!value)
                return {false, errorAt(line_, key + " is not followed by a number: \"" + word + "\"")};
            if (!isKeptNumber(*value))
                return {false, errorAt(line_, key + " " + word + " is too large (at most " +
                                                  largestKeptNumberText + ")")};
            (*setNumber)(debt, *value);
        } else {
            std::optional<long long> value = parseWhole(word);
            if (!value)
                return {false, errorAt(line_, key + " is not followed by a whole number: \"" + word + "\"")};
            if (!fitsInt16(*value))
                return {false, errorAt(line_, key + " " + word + " is out of range (-32768 to 32767)")};
            // A day no month has would be planned on a date that does not exist.
            if (isDayKey(row->key) && (*value < 1 || *value > 31))
                return {false, errorAt(line_, key + " " + word + " is not a day of the month (1 to 31)")};
            std::get<SetWhole>(row->set)(debt, static_cast<int16_t>(*value));
        }
    }
}

BlockResult readDebt(std::istream& in, Debt& debt)
{
    DebtFileReader reader(in);
    return reader.readDebt(debt);
}

std::optional<ReadError> readDebtList(std::istream& in, DebtList& list, std::vector<UnknownKey>* unknownKeys)
{
    DebtFileReader reader(in);
    while (!reader.atEnd()) {
        auto debt = std::make_unique<Debt>();
        BlockResult block = reader.readDebt(*debt);
        if (unknownKeys)
            *unknownKeys = reader.unknownKeys();
        if (block.error)
            return block.error;
        if (block.isComplete) {
            list.add(std::move(debt));
            list.modified = false;
        }
    }
    return std::nullopt;
}

}
