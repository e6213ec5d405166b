#include "debts/debt_file.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <type_traits>
#include <variant>

#include "debts/debt_terms.h"
#include "debts/number_text.h"
#include "text/utf8_text.h"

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

bool isSeparator(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The row of a key: every kind's terms are read whatever the block's kind, since its
// Type_of_Debt may come after them. None for Type_of_Debt, which is no row.
const TermRow* findKey(std::string_view word)
{
    for (const TermRow& row : commonTermRows())
        if (row.fileKey == word)
            return &row;
    for (const DebtKind& kind : debtKinds())
        for (const TermRow& row : kind.terms)
            if (row.fileKey == word)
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

void writeDebt(std::ostream& out, const Debt& debt)
{
    auto writeRow = [&](const TermRow& row) {
        std::visit(
            [&](auto member) {
                const auto& field = debt.*member;
                using FieldType = std::remove_cvref_t<decltype(field)>;
                if constexpr (isTextField<FieldType>)
                    writeText(out, row.fileKey, field);
                else if constexpr (isDecimalField<FieldType>)
                    writeMoney(out, row.fileKey, field);
                else
                    writeWhole(out, row.fileKey, field);
            },
            row.field);
    };
    const std::span<const TermRow> common = commonTermRows();
    out << "BEGIN\r\n";
    writeRow(common.front());
    writeLine(out, typeFileKey, debtKindOf(debt).fileText);
    for (const TermRow& row : common.subspan(1))
        writeRow(row);
    for (const TermRow& row : debtKindOf(debt).terms)
        writeRow(row);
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

// A block that began and has no END lost its last lines: read as it stands, a Save
// would write the list without that debt.
BlockResult DebtFileReader::endOfFile() const
{
    if (blockLine_ == 0)
        return {};
    return {false, ReadError{blockLine_, "the file ends inside the debt that begins on line " + std::to_string(blockLine_),
                             true}};
}

std::string readErrorText(const ReadError& error, const std::string& name)
{
    if (error.endsInsideDebt)
        return name + " ends inside the debt that begins on line " + std::to_string(error.line) +
               ": the file is not complete. Nothing was read.";
    return name + ": " + error.message;
}

BlockResult DebtFileReader::readDebt(Debt& debt)
{
    std::string word;
    blockLine_ = 0;
    for (;;) {
        WordRead read = nextWord(word);
        if (read == WordRead::EndOfFile)
            return endOfFile();
        if (read == WordRead::Endless)
            return {false, endlessRun()};
        if (read == WordRead::TooLong)
            continue;
        if (word == "END")
            return {true, std::nullopt};
        const TermRow* row = findKey(word);
        // Remarks before a block do not begin it, so a file of other text holds no debt.
        if (blockLine_ == 0 && (word == "BEGIN" || word == typeFileKey || row != nullptr))
            blockLine_ = line_;
        if (word == typeFileKey) {
            std::optional<std::string> text = restOfLine();
            if (!text)
                return {false, endlessRun()};
            debt.Type_of_Debt.set(debtKindNamed(*text).type);
            continue;
        }
        if (row == nullptr) {
            // Keys begin their lines; other words there were meant as keys. A word that
            // the end of the file cuts off is a file cut short, told as such.
            if (isFirstOnLine_ && word != "BEGIN" && !atEnd())
                unknownKeys_.push_back({line_, word});
            continue;
        }
        if (std::optional<ReadError> error = readValue(debt, *row))
            return {false, error};
    }
}

// The value after a row's key: a text is the rest of the line, a number the next word.
// Leaves the debt as it was when the file ends first.
std::optional<ReadError> DebtFileReader::readValue(Debt& debt, const TermRow& row)
{
    return std::visit(
        [&](auto member) -> std::optional<ReadError> {
            auto& field = debt.*member;
            using FieldType = std::remove_cvref_t<decltype(field)>;
            if constexpr (isTextField<FieldType>) {
                std::optional<std::string> text = restOfLine();
                if (!text)
                    return endlessRun();
                if (!isUtf8Text(*text))
                    return errorAt(lastWordLine_, notUtf8TextReason);
                field.set(*text);
                return std::nullopt;
            } else {
                std::string word;
                WordRead read = nextWord(word);
                if (read == WordRead::EndOfFile)
                    return std::nullopt;
                const std::string key(row.fileKey);
                if (read == WordRead::Endless)
                    return endlessRun();
                if (read == WordRead::TooLong)
                    return errorAt(line_, key + " is followed by a value too long to be a number");
                if constexpr (isDecimalField<FieldType>) {
                    std::optional<double> value = parseDecimal(word);
                    if (!value)
                        return errorAt(line_, key + " is not followed by a number: \"" + word + "\"");
                    if (!isKeptNumber(*value))
                        return errorAt(line_, key + " " + word + " is too large (at most " + largestKeptNumberText +
                                                  ")");
                    if (row.accepts == Accepts::InterestRate && !isPossibleInterestRate(*value))
                        return errorAt(line_, key + " " + word + " is too low (at least " +
                                                  formatTwoDecimals(lowestInterestRatePercent) + ")");
                    field.set(*value);
                } else {
                    std::optional<long long> value = parseWhole(word);
                    if (!value)
                        return errorAt(line_, key + " is not followed by a whole number: \"" + word + "\"");
                    if (!fitsInt16(*value))
                        return errorAt(line_, key + " " + word + " is out of range (-32768 to 32767)");
                    // A day no month has would be planned on a date that does not exist.
                    if (row.accepts == Accepts::DayOfMonth && (*value < 1 || *value > 31))
                        return errorAt(line_, key + " " + word + " is not a day of the month (1 to 31)");
                    field.set(static_cast<int16_t>(*value));
                }
                return std::nullopt;
            }
        },
        row.field);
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
