#pragma once
// A straight (not premultiplied) RGBA colour, each channel 0 to 1.

#include <cstdint>

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Colour hex(std::uint32_t rgb, float alpha = 1) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                static_cast<float>(rgb & 0xff) / 255.f, alpha};
    }
    constexpr Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or black (amount < 0).
    constexpr Colour shade(float amount) const {
        const float target = amount > 0 ? 1.f : 0.f, k = amount > 0 ? amount : -amount;
        return {r + (target - r) * k, g + (target - g) * k, b + (target - b) * k, a};
    }
};
