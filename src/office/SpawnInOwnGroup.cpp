#include "office/SpawnInOwnGroup.h"

#include <csignal>

int spawnInOwnGroup(pid_t *pid, char *const argv[], const posix_spawn_file_actions_t *files, char *const env[])
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    const int error = posix_spawn(pid, argv[0], files, &attributes, argv, env);
    posix_spawnattr_destroy(&attributes);
    return error;
}
