#pragma once

#include <string>

// The shortest text that reads back as the same float: 0.5 stays "0.5", 100 reads "100".
// Every number the drawing logs goes through here, so the lines read alike.
std::string ShortFloat(float value);
