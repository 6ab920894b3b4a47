#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing fields of document records. Records stay JSON objects
// so that fields this program does not know survive; these helpers hold the
// coercion rules in one place.
namespace roomvale::store {

// The member `key`, or null when the record lacks it.
const boost::json::value* find_field(const boost::json::object& record, std::string_view key);
boost::json::value* find_field(boost::json::object& record, std::string_view key);

// A field "without a value": absent or stored as null.
bool is_missing(const boost::json::object& record, std::string_view key);

// The truth value JavaScript would give the stored value ("false-like" are
// absent, null, false, 0 and the empty text); used for flags and marks.
bool is_truthy(const boost::json::value* value);

// A JSON number as a double; nullopt for every other kind.
std::optional<double> number_of(const boost::json::value& value);

// A text that reads as a finite decimal number ("150.5", " -3 ", "1e3");
// nullopt for blank text, hexadecimal, "Infinity" and anything else.
std::optional<double> read_number_text(std::string_view text);

// A number, or a text that reads as a number.
std::optional<double> numeric_value(const boost::json::value* value);

// The field as a number (numeric texts included); 0 when missing or unreadable.
double number_or_zero(const boost::json::object& record, std::string_view key);

// The field when it is text; the empty text otherwise.
std::string text_or_empty(const boost::json::object& record, std::string_view key);

// The record's `id` when it is text; the empty text otherwise.
std::string record_id(const boost::json::object& record);

// The field when it holds an object; null otherwise.
const boost::json::object* object_field(const boost::json::object& record, std::string_view key);

// A number as it should be stored: whole values become JSON integers so that
// the written text carries no decimal point.
boost::json::value number_value(double number);

// ASCII lower case, for the case-insensitive comparisons of stored captions.
std::string lower_ascii(std::string_view text);

}  // namespace roomvale::store
