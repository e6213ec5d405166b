// owezap-scramble: makes a tutorial script file from its plain text, and turns a
// script file back into plain text to check it.
//   owezap-scramble PLAIN SCRIPT             scramble, refusing what a script cannot hold
//   owezap-scramble --reverse SCRIPT PLAIN   descramble, checking every line
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "storage/atomic_file.h"
#include "tutorial/script_check.h"
#include "tutorial/script_scrambling.h"

namespace {

using owezap::ScrambleError;

// Binary mode hands over carriage returns as they stand, so normaliseLineEnds sees the real line
// ends. An empty file gives an empty string, not nullopt.
std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), {});
    if (in.bad())
        return std::nullopt;
    return content;
}

// A failed run leaves no half script, and an existing one keeps its mode.
bool writeFile(const std::filesystem::path& path, const std::string& content)
{
    std::optional<std::string> failure = owezap::saveAtomically(path, [&content](std::ostream& out) {
        out << content;
        return true;
    });
    if (failure)
        std::cerr << path.string() << ": cannot be written: " << *failure << "\n";
    return !failure;
}

// Different keys for every script, the same on every build.
uint32_t keySeedFor(const std::filesystem::path& script)
{
    // FNV-1a over the file name alone: a/f10.tut and b/f10.tut get the same seed. The hash relies
    // on the unsigned 32-bit product wrapping.
    uint32_t hash = 2166136261u;
    // Without the cast, a byte above 127 would be sign-extended where char is signed, and the seed
    // would differ between platforms.
    for (char c : script.filename().string())
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// An error line of 0 is left out of the output. The result is the exit status, so scramble returns
// it directly.
int refuse(const std::filesystem::path& file, const ScrambleError& error)
{
    std::cerr << file.string();
    if (error.line > 0)
        std::cerr << ":" << error.line;
    std::cerr << ": " << error.message << "\n";
    return 1;
}

int scramble(const std::filesystem::path& plainPath, const std::filesystem::path& scriptPath)
{
    auto plain = readFile(plainPath);
    if (!plain) {
        std::cerr << plainPath.string() << ": cannot be read\n";
        return 1;
    }
    // Line ends come first, since checkScriptText refuses control characters and a carriage return
    // is one. Each pair becomes one line feed, so line numbers in later errors still fit the plain
    // file.
    auto normalised = owezap::normaliseLineEnds(*plain);
    if (normalised.error)
        return refuse(plainPath, *normalised.error);
    if (auto error = owezap::checkScriptText(normalised.text))
        return refuse(plainPath, *error);
    // The seed comes from the script's name, not the plain text's. Nothing is written before this
    // step has succeeded, so a refused text leaves an existing script as it was.
    auto scrambled = owezap::scrambleText(normalised.text, keySeedFor(scriptPath));
    if (scrambled.error)
        return refuse(plainPath, *scrambled.error);
    return writeFile(scriptPath, scrambled.bytes) ? 0 : 1;
}

int descramble(const std::filesystem::path& scriptPath, const std::filesystem::path& plainPath)
{
    auto outcome = owezap::descrambleScriptFile(scriptPath, plainPath);
    // Done alone returns 0; the other statuses print their message and share the return 1 below.
    switch (outcome.status) {
    case owezap::DescrambleStatus::Done:
        return 0;
    case owezap::DescrambleStatus::CannotOpenScript:
        std::cerr << scriptPath.string() << ": cannot be read\n";
        break;
    case owezap::DescrambleStatus::CannotWriteTarget:
        std::cerr << plainPath.string() << ": cannot be written\n";
        break;
    case owezap::DescrambleStatus::CheckFailed:
        std::cerr << scriptPath.string() << ":" << outcome.line << ": the line fails its check\n";
        break;
    case owezap::DescrambleStatus::ZeroKey:
        std::cerr << scriptPath.string() << ":" << outcome.line << ": the line's key byte is 0\n";
        break;
    }
    return 1;
}

}

int main(int argc, char** argv)
{
    CLI::App app{"Makes Owezap tutorial script files from plain text, and back"};
    bool reversed = false;
    std::string input, output;
    app.add_flag("--reverse", reversed, "descramble a script file into plain text, checking every line");
    app.add_option("input", input, "plain text (or, with --reverse, the script file)")->required();
    app.add_option("output", output, "script file (or, with --reverse, the plain text)")->required();
    // The macro returns from main itself on a bad command line or --help, so neither conversion
    // starts then.
    CLI11_PARSE(app, argc, argv);
    return reversed ? descramble(input, output) : scramble(input, output);
}
