/*
 * Passes the arguments after the program name to runCli and returns its exit code.
 */
#include <iostream>

#include "cli/commands.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return owezap::cli::runCli(arguments, {std::cin, std::cout, std::cerr});
}
