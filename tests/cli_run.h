// owezap-cli's commands run inside the test's own process, with their standard
// streams caught, so a test reads what a script would see.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace owezap::testing {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline CliRun runCli(const std::vector<std::string>& arguments, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    int exitCode = cli::runCli(arguments, {in, out, err});
    return {exitCode, out.str(), err.str()};
}

}
