#pragma once

namespace roomvale::host {

// The memory allocator's settings for a process that holds a whole hotel's
// document: fresh memory is slow to touch the first time on the machines we
// run on, and a load or a large answer touches hundreds of megabytes.
//   - transparent huge pages for the heap (one fault per 2 MB, not per 4 kB);
//   - the heap grows in 64 MB steps, not in many small ones;
//   - blocks up to 32 MB come from the heap, and freed memory is kept for
//     the next load or answer instead of being returned and touched again.
// The allocator reads these only at process start, so the first call starts
// the program again with them set (before anything else has run) unless the
// environment already names allocator settings. On failure it goes on as it is.
void use_tuned_allocator(char** argv);

}  // namespace roomvale::host
