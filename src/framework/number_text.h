#pragma once

#include <string>

// Numbers as text, for the log lines and for what the player reads. Both give the fewest
// digits that read back as the same float; they differ only in when an exponent is used.

// The shortest text, with an exponent when that is shorter: 0.5 stays "0.5", 100 reads
// "100", ten million reads "1e+07". Every number the game logs goes through here, so
// the lines read alike.
std::string ShortFloat(float value);

// A number as the player reads it: plain decimal digits, no exponent, no trailing zeros
// (100 reads "100", 1.5 reads "1.5", ten million reads "10000000", minus zero reads "0").
std::string PlainNumber(float value);
