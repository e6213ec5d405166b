#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "cli/commands.h"

namespace {

// A standard descriptor left closed would be the number of the next file opened (the
// export named by -o), and what is meant for the terminal would go into that file.
// /dev/null holds the number instead, opened for reading only: reading it ends at
// once and writing to it fails as on the closed descriptor, so a closed standard output
// is still told as an output that cannot be written.
void holdClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}

int main(int argc, char** argv)
{
    holdClosedStandardDescriptors();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return owezap::cli::runCli(arguments, {std::cin, std::cout, std::cerr});
}
