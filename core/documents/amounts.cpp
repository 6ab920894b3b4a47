#include "core/documents/amounts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/store/records/money.hpp"

namespace roomvale::documents {
namespace {

constexpr std::string_view kRupeeSign = "\u20B9";

// The exact decimal digits of the whole rupees an amount stands for. Worked
// on as text so that amounts beyond every integer type still group and word.
std::string whole_rupee_digits(double amount) {
  if (!std::isfinite(amount)) return "0";
  const double whole = store::round_rupees(std::fabs(amount));
  if (!std::isfinite(whole)) return "0";
  // A whole double prints exactly with "%.0f"; the longest needs 309 digits.
  std::array<char, 320> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.0f", whole);
  return buffer.data();
}

// "1234567" → "12,34,567": the last three digits, then pairs.
std::string group_indian(const std::string& digits) {
  if (digits.size() <= 3) return digits;
  const std::string last_three = digits.substr(digits.size() - 3);
  const std::string head = digits.substr(0, digits.size() - 3);
  std::string grouped;
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (i > 0 && (head.size() - i) % 2 == 0) grouped += ',';
    grouped += head[i];
  }
  return grouped + ',' + last_three;
}

constexpr std::array<std::string_view, 20> kUnits = {
    "",         "One",     "Two",     "Three",     "Four",     "Five",    "Six",
    "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",  "Thirteen",
    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// 0–99; empty for 0.
std::string two_digit_words(int n) {
  if (n < 20) return std::string(kUnits[n]);
  std::string words(kTens[n / 10]);
  if (n % 10 != 0) words += ' ' + std::string(kUnits[n % 10]);
  return words;
}

// 0–999; empty for 0.
std::string three_digit_words(int n) {
  std::string words;
  if (n / 100 != 0) words = std::string(kUnits[n / 100]) + " Hundred";
  const std::string tail = two_digit_words(n % 100);
  if (!words.empty() && !tail.empty()) words += ' ';
  return words + tail;
}

// The number `digits` spells out, 0 to 999; an empty text counts as 0.
int small_number(std::string_view digits) {
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n;
}

void append_part(std::string& words, const std::string& part, std::string_view scale) {
  if (part.empty()) return;
  if (!words.empty()) words += ' ';
  words += part;
  if (!scale.empty()) {
    words += ' ';
    words += scale;
  }
}

// Crore, lakh, thousand and the last three digits, each worded when not
// zero; the crore count recurses so that any length of digits is worded.
std::string indian_words(std::string_view digits) {
  const auto take_last = [&digits](std::size_t count) {
    const std::size_t n = std::min(count, digits.size());
    const std::string_view part = digits.substr(digits.size() - n);
    digits.remove_suffix(n);
    return part;
  };
  const int rest = small_number(take_last(3));
  const int thousand = small_number(take_last(2));
  const int lakh = small_number(take_last(2));
  const std::string_view crore = digits;

  std::string words;
  append_part(words, crore.empty() ? std::string() : indian_words(crore), "Crore");
  append_part(words, two_digit_words(lakh), "Lakh");
  append_part(words, two_digit_words(thousand), "Thousand");
  append_part(words, three_digit_words(rest), "");
  return words;
}

}  // namespace

std::string format_rupees(double amount, bool with_symbol) {
  const std::string grouped = group_indian(whole_rupee_digits(amount));
  return with_symbol ? std::string(kRupeeSign) + grouped : grouped;
}

std::string amount_in_words(double amount) {
  const std::string words = indian_words(whole_rupee_digits(amount));
  return "Rupees " + (words.empty() ? std::string("Zero") : words) + " Only";
}

}  // namespace roomvale::documents
