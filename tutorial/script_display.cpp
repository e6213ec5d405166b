#include "tutorial/script_display.h"

#include <fstream>
#include <istream>
#include <sstream>

#include "display/shell_globals.h"
#include "storage/program_directory.h"
#include "text/utf8_text.h"
#include "tutorial/script_scrambling.h"

namespace owezap {

bool tutorialFailureTold = false;

namespace {

void appendToMessage(ScriptState& state, ScriptTurn& turn, std::string_view text)
{
    size_t room = maxMessageLength - std::min(state.message.size(), maxMessageLength);
    size_t taken = wholeCharactersWithin(text, room);
    if (taken < text.size())
        turn.messageCut = true;
    state.message.append(text.substr(0, taken));
}

// Handles one line of at most 79 characters; true when it was the chain line.
bool handleLine(std::string_view line, ScriptState& state, ScriptTurn& turn)
{
    if (line.starts_with("#!")) {
        turn.chainedName = std::string(line.substr(2));
        return true;
    }
    if (line.starts_with("#%")) {
        // A line holds at most 79 characters, so the header's text at most 77.
        state.header = std::string(line.substr(2)) + "\n\n";
        state.message = state.header;
        return false;
    }
    if (line.starts_with("#+")) {
        state.silenced = true;
        return false;
    }
    if (line.starts_with("#"))
        return false;
    if (characterCount(line) >= 2) {
        appendToMessage(state, turn, line);
        appendToMessage(state, turn, " ");
    } else {
        appendToMessage(state, turn, "\n");
    }
    return false;
}

enum class Failure { Missing, Damaged, NotAPlainName, ChainTooLong };

const char* failureReason(Failure failure)
{
    switch (failure) {
    case Failure::Missing:       return "the file is in none of the program's data folders";
    case Failure::Damaged:       return "the file is damaged";
    case Failure::NotAPlainName: return "it is not a plain file name of at most 13 characters";
    case Failure::ChainTooLong:  return "its scripts chain into each other without end";
    }
    return "";
}

void tellFailure(const TutorialBoxes& boxes, std::string_view scriptName, Failure failure)
{
    if (tutorialFailureTold)
        return;
    tutorialFailureTold = true;
    boxes.showNotice("The tutorial script \"" + std::string(scriptName) + "\" could not be shown: " +
                     failureReason(failure) + ".");
}

// The plain text stays in memory: no plain text of a script is ever on disk, and no
// shared folder holds a file of a fixed name that another user could plant.
std::optional<std::string> descrambledText(std::string_view scriptName, Failure& failure)
{
    failure = Failure::Missing;
    std::optional<std::filesystem::path> path = findDataFile(scriptName);
    if (!path)
        return std::nullopt;
    std::ifstream script(*path, std::ios::binary);
    if (!script)
        return std::nullopt;
    std::ostringstream plain;
    if (descrambleStream(script, plain).status != DescrambleStatus::Done) {
        failure = Failure::Damaged;
        return std::nullopt;
    }
    return std::move(plain).str();
}

}

bool isPlainScriptName(std::string_view name)
{
    return !name.empty() && name.size() <= maxScriptNameLength && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

ScriptTurn readScriptTurn(std::istream& plainText, ScriptState& state)
{
    ScriptTurn turn;
    std::string physicalLine;
    bool endMetAtOnce = true;
    while (std::getline(plainText, physicalLine)) {
        // A last line without a line end met the end of the file itself.
        endMetAtOnce = !plainText.eof();
        std::string_view rest = physicalLine;
        do {
            size_t taken = wholeCharactersWithin(rest, maxScriptLineLength);
            if (taken == 0 && !rest.empty())
                taken = rest.size();   // no character boundary to cut at: take it whole
            if (handleLine(rest.substr(0, taken), state, turn)) {
                // The emptied file reads as one more empty line.
                appendToMessage(state, turn, "\n");
                return turn;
            }
            rest.remove_prefix(taken);
        } while (!rest.empty());
    }
    // A read that meets the end of the file at once counts as one more empty line.
    if (endMetAtOnce)
        appendToMessage(state, turn, "\n");
    return turn;
}

BoxAnswer displayTutorialScript(std::string_view scriptName, const TutorialBoxes& boxes)
{
    ScriptState state;
    std::string name(scriptName);
    // Nothing of a failing script is shown.
    auto fail = [&](Failure failure) {
        tellFailure(boxes, name, failure);
        return BoxAnswer::Ok;
    };
    for (int scriptsShown = 0;; ++scriptsShown) {
        if (scriptsShown == maxChainedScripts)
            return fail(Failure::ChainTooLong);
        if (!isPlainScriptName(name))
            return fail(Failure::NotAPlainName);
        Failure failure{};
        std::optional<std::string> text = descrambledText(name, failure);
        if (!text)
            return fail(failure);
        ScriptState read = state;
        std::istringstream plainText(std::move(*text));
        ScriptTurn turn = readScriptTurn(plainText, read);
        state = std::move(read);

        BoxAnswer answer = BoxAnswer::Ok;
        if (!state.silenced) {
            answer = boxes.showMessage(state.message);
            if (answer == BoxAnswer::Cancel)
                tutorialOn = false;
            state.message = state.header;
        }
        if (!turn.chainedName || answer == BoxAnswer::Cancel)
            return answer;
        name = *turn.chainedName;
    }
}

}
