// The program started where it has no display to show its windows on: it says so in
// one plain line and ends with code 1, without a crash.
#ifdef OWEZAP_PROGRAM_PATH

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace owezap {
namespace {

// The defaults describe a start that gave no exit code, as when the pipe could not be opened; -1
// cannot be mistaken for a code the program returned.
struct Outcome {
    std::string output;
    int exitCode = -1;
    bool crashed = false;
};

Outcome startProgram(const std::string& displaySetting, const std::string& arguments = "")
{
    // The setting is placed among the arguments of env, so it may be a further -u or a NAME=value
    // pair. The program's path is quoted but the arguments are not, so the shell splits them.
    // Error output joins the normal output, and input is empty.
    const std::string command = "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY " + displaySetting + " '" +
                                OWEZAP_PROGRAM_PATH + "' " + arguments + " 2>&1 </dev/null";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        outcome.output += buffer;
    // pclose waits for the shell to end, so the status is final here.
    const int status = ::pclose(pipe);
    // The shell reports a program killed by a signal as 128 + the signal.
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
        // A segmentation fault, signal 11, arrives as 139, for example.
        outcome.crashed = outcome.exitCode > 128;
    }
    return outcome;
}

TEST(ProgramStart, WithoutADisplayTheProgramSaysSoAndEndsWithCodeOne)
{
    struct Case { const char* what; std::string setting; std::string says; };
    const Case cases[] = {
        {"no DISPLAY", "-u DISPLAY", "DISPLAY is not set"},
        {"no server at a local display", "DISPLAY=:4711", "The display :4711 cannot be reached"},
        {"no server at a network display", "DISPLAY=127.0.0.1:4711", "The display 127.0.0.1:4711 cannot be reached"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = startProgram(c.setting);
        EXPECT_FALSE(outcome.crashed) << c.what << ": " << outcome.output;
        EXPECT_EQ(outcome.exitCode, 1) << c.what << ": " << outcome.output;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the output begins with the program's name.
        EXPECT_EQ(outcome.output.rfind("owezap: ", 0), 0u) << c.what << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.what << ": " << outcome.output;
        // These words belong to Qt's own message about a failed start; the program has to answer
        // before Qt does.
        EXPECT_EQ(outcome.output.find("platform plugin"), std::string::npos) << c.what << ": " << outcome.output;
    }
}

TEST(ProgramStart, HelpAndVersionAnswerWithoutADisplayAndAnUnknownOptionIsAUsageError)
{
    const Outcome version = startProgram("-u DISPLAY", "--version");
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_EQ(version.output, std::string("owezap ") + OWEZAP_VERSION + "\n");
    const Outcome help = startProgram("-u DISPLAY", "--help");
    EXPECT_EQ(help.exitCode, 0) << help.output;
    EXPECT_EQ(help.output.rfind("Usage: owezap [FILE]\n", 0), 0u) << help.output;
    // env removes variables before it sets any, so this platform setting holds although the
    // command also unsets the same name.
    const Outcome unknown = startProgram("QT_QPA_PLATFORM=offscreen", "--verbose");
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_NE(unknown.output.find("owezap: unknown option \"--verbose\""), std::string::npos) << unknown.output;
}

}
}

#endif
