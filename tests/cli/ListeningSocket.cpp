// Listens on a Unix socket at the given path and does nothing else, until it is ended: enough
// for a program that asks whether a Wayland compositor is there, without being one.

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    sockaddr_un address{};
    if (argc != 2 || std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "usage: %s SOCKET_PATH\n", argc > 0 ? argv[0] : "listening_socket");
        return 2;
    }
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, argv[1]);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    // Connections wait in the backlog, never accepted: a connect() succeeds all the same.
    for (;;) {
        ::pause();
    }
}
