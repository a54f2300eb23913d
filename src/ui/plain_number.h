#pragma once

#include <string>

// A number as the player reads it: plain decimal digits, no exponent, no trailing zeros
// (100 reads "100", 1.5 reads "1.5", ten million reads "10000000").
std::string PlainNumber(float value);
