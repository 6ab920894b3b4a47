#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace roomvale::bench {

using Steady = std::chrono::steady_clock;

double ms_since(Steady::time_point start);
double median(std::vector<double> values);

// Milliseconds taken by each of `runs` calls step(0) … step(runs − 1).
std::vector<double> timed(int runs, const std::function<void(int)>& step);

// The largest resident memory this process has had so far, in MB.
double peak_rss_mb();

// What the database file write does, with nothing around it: write a
// temporary file, fsync it, rename it over the target.
void plain_write_fsync_rename(const std::filesystem::path& dir, const std::string& data);

// A fresh temporary profile: its configuration folder names data and backup
// folders inside it, and this process's XDG_CONFIG_HOME points at it.
// Answers the profile's root, for the caller to remove.
std::filesystem::path use_fresh_profile(const std::string& name);

// "  label: median … ms (min …, max …)" on standard output.
void print_case(const std::string& label, const std::vector<double>& values);

}  // namespace roomvale::bench
