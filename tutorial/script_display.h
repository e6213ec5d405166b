// What a tutorial script shows: descrambles it in memory, follows its
// directives (#! chain, #% header, #+ silence) and hands each message to a box
// shown by the caller. Knows nothing of windows; tutorial/ui/ shows the boxes.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace owezap {

inline constexpr size_t maxMessageLength = 1919;
inline constexpr size_t maxHeaderLength = 80;       // its text and two line ends; a line gives it 77 at most
inline constexpr size_t maxScriptNameLength = 13;
inline constexpr size_t maxScriptLineLength = 79;
// A chain longer than this is taken to run in a circle (a silenced one would
// never stop).
inline constexpr int maxChainedScripts = 100;

enum class BoxAnswer { Ok, Cancel };

struct TutorialBoxes {
    // Shows one message of the tutorial with OK and Cancel.
    std::function<BoxAnswer(const std::string& message)> showMessage;
    // Tells the user, with OK only, that a script could not be shown.
    std::function<void(const std::string& notice)> showNotice;
};

// Set once the user has been told that a script could not be shown: that is said
// at most once per program run.
extern bool tutorialFailureTold;

// A script name the display accepts: a plain file name of the data folders,
// 1 to 13 characters, with no path separator and no "..".
bool isPlainScriptName(std::string_view name);

// What the reading of scripts collects; carried from a script to those it chains to.
struct ScriptState {
    std::string message;
    std::string header;
    bool silenced = false;
};

struct ScriptTurn {
    std::optional<std::string> chainedName;   // the name after "#!", when the script chains
    bool messageCut = false;                   // the message would have passed 1919 characters
};

// Reads one script's plain text into the state, line by line (a line longer than
// 79 characters is read as several), until its end or its chain line.
ScriptTurn readScriptTurn(std::istream& plainText, ScriptState& state);

// Shows the script of that name, the first found in the data folders
// (storage/program_directory.h), and the scripts it
// chains to. Cancel in any box clears tutorialOn and stops the chain; the answer
// is Cancel then, else Ok. A script that is missing or damaged shows nothing of
// itself and ends the chain, with one notice per run.
BoxAnswer displayTutorialScript(std::string_view scriptName, const TutorialBoxes& boxes);

}
