#pragma once

namespace engine {

// Linear 0..1 components; a = 1 is opaque.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color, Color) = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA written as in a style sheet.
    static Color Hex(unsigned rgb, float alpha = 1) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
};

}  // namespace engine
