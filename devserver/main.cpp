// kelmaro-devserver: the server stand-in with its demo data, for running the application by hand.
#include "DevServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pthread.h>

namespace {

// Returns 2 so that main() can end with it as the exit code for a wrong command line; --help
// ignores the value and ends with 0.
int usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--port N] [--data DIR]\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8787;
    std::string data = KELMARO_DEVSERVER_DEFAULT_DATA;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, with no value behind it, fails this test and ends in the usage
        // text.
        if ((arg == "--port" || arg == "--data") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--data") {
                data = value;
                continue;
            }
            char* end = nullptr;
            // strtol stops at the first character it cannot use, so "87x" leaves `end` on the x
            // and is refused; a number too large for long comes back as its limit and fails the
            // range test.
            const long number = std::strtol(value.c_str(), &end, 10);
            // 0 lets the system pick a free port; the address printed below names it.
            if (value.empty() || *end != '\0' || number < 0 || number > 65535) {
                std::fprintf(stderr, "%s: --port takes a number from 0 to 65535\n", argv[0]);
                return 2;
            }
            port = static_cast<int>(number);
        } else if (arg == "--help" || arg == "-h") {
            usage(argv[0]);
            return 0;
        } else {
            return usage(argv[0]);
        }
    }

    // The signals are taken by this thread alone; the server's threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before start(), because new threads inherit the mask, and sigwait() below needs the
    // signals blocked in its own thread.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    kelmaro::DevServer server({data, port, true});
    if (!server.start()) {
        std::fprintf(stderr, "%s: cannot serve on 127.0.0.1:%d with data in %s\n", argv[0], port, data.c_str());
        return 1;
    }
    std::printf("kelmaro-devserver listening on %s (data in %s)\n", server.baseUrl().c_str(), server.dataDir().c_str());
    std::printf("Demo users (user name / password):\n");
    for (const auto& [user, password] : kelmaro::DevServer::demoUsers())
        std::printf("  %s / %s\n", user.c_str(), password.c_str());
    std::printf("Stop with Ctrl+C.\n");
    // Into a pipe or file the output is buffered, and the wait below would hold the address back.
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    std::printf("kelmaro-devserver stopping (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    server.stop();
    return 0;
}
