#pragma once
// Whether /dev/shm can back the web engine's shared memory. The engine aborts its
// whole process when it cannot; the view checks first and stays away instead.

#include <string>

// Empty when a few MiB can be allocated there; else why not.
std::string SharedMemoryProblem();
