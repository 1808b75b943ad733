// Creates a System V segment under the given key, open to everyone, as
// another user would to catch a later program's paths; says "ready" and waits.
#include <cstdio>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const key_t key = static_cast<key_t>(std::strtol(argv[1], nullptr, 10));
    const int id = shmget(key, 4096, IPC_CREAT | IPC_EXCL | 0666);
    if (id == -1) {
        std::perror("shmget");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    pause();
    shmctl(id, IPC_RMID, nullptr);
    return 0;
}
