#pragma once

#include <spawn.h>
#include <sys/types.h>

// Starts a program in a process group of its own, so that the whole group
// can be ended, with no signal blocked or ignored that the program might need.
// Returns posix_spawn's error number, 0 when it started.
int spawnInOwnGroup(pid_t *pid, char *const argv[], const posix_spawn_file_actions_t *files, char *const env[]);
