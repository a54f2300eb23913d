#pragma once

#include <span>
#include <string>

// The term in the current language with {0}, {1}, ... replaced by `values` in order.
std::string TermText(const std::string& term, std::span<const std::string> values);
