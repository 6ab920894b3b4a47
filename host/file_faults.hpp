#pragma once
#include <functional>

namespace roomvale::host {

// The steps of the file layer through which a save reaches the disk.
enum class FileStep { Write, Sync, Rename, Link };

// A fault to inject: answers the errno with which `step` fails, or 0 to let
// it run. Tests and the crash campaign use it to make a disk full (ENOSPC)
// or failing (EIO) at a chosen step; the program never sets one.
using FileFault = std::function<int(FileStep step)>;
void set_file_fault(FileFault fault);  // an empty function removes it

// 0 when `step` may run, else the errno (also stored in errno) to fail with.
int injected_fault(FileStep step);

}  // namespace roomvale::host
