#pragma once

#include <string>
#include <string_view>

class StringUtil {
  public:
    static constexpr std::string_view alphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // `len` random letters and digits; empty for 0 or less.
    static std::string RandomOrder(int len);
};
