#pragma once
// The program's own resident memory, for guards against inputs that make the media
// library allocate without end. Qt-free.

#include <cstdint>

// Resident memory of this process in bytes (from /proc); 0 when it cannot be read.
int64_t ResidentMemoryBytes();
