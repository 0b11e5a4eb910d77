/* The floor of a second start's hand-over: a bare program that connects to the socket, sends one line
 * and waits for the answer, with nothing else to start. */
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    struct sockaddr_un addr;
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, argv[1], sizeof addr.sun_path - 1);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, (struct sockaddr*)&addr, sizeof addr) != 0)
        return 1;
    size_t n = strlen(argv[2]);
    if (send(fd, argv[2], n, MSG_NOSIGNAL) != (ssize_t)n || send(fd, "\n", 1, MSG_NOSIGNAL) != 1)
        return 1;
    char reply[8];
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0 || recv(fd, reply, sizeof reply, 0) < 3 || memcmp(reply, "ok\n", 3) != 0)
        return 1;
    close(fd);
    return 0;
}
