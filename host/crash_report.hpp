#pragma once
#include <cstdint>
#include <string>

namespace roomvale::host {

// "[<secs>] panic: <description>\nlocation: <location>\n"
std::string crash_text(std::int64_t seconds, const std::string& description,
                       const std::string& location);

// Writes crashes/crash_<secs>.log in the data folder (failures ignored) and
// prints the text to standard error. Safe to call from any thread.
void record_crash(const std::string& description, const std::string& location) noexcept;

}  // namespace roomvale::host
