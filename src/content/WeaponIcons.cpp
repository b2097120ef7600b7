#include "content/WeaponIcons.h"

#include "platform/render/Draw2D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace holdout {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 120;

// A filled box in icon units (0..320 by 0..120, y down), optionally sheared for grips and stocks.
struct Box {
    float x, y, w, h;
    float shear = 0.f; // horizontal shift per unit of height
};

std::shared_ptr<Texture2D> paint(std::initializer_list<Box> boxes) {
    auto t = std::make_shared<Texture2D>();
    t->width = kWidth;
    t->height = kHeight;
    t->rgba.assign(static_cast<size_t>(kWidth * kHeight * 4), 0);
    // Four samples per pixel keep the edges soft.
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px) {
            int hits = 0;
            for (const float sy : {0.25f, 0.75f})
                for (const float sx : {0.25f, 0.75f}) {
                    const float x = static_cast<float>(px) + sx, y = static_cast<float>(py) + sy;
                    for (const Box& b : boxes) {
                        const float bx = b.x + b.shear * (y - b.y);
                        if (x >= bx && x < bx + b.w && y >= b.y && y < b.y + b.h) {
                            ++hits;
                            break;
                        }
                    }
                }
            uint8_t* p = &t->rgba[static_cast<size_t>((py * kWidth + px) * 4)];
            p[0] = p[1] = p[2] = 235;
            p[3] = static_cast<uint8_t>(hits * 255 / 4);
        }
    return t;
}

} // namespace

std::shared_ptr<const Texture2D> weaponIcon(int weapon) {
    static const std::array<std::shared_ptr<const Texture2D>, 4> icons = {
        // Rifle: stock, body, curved magazine, grip, barrel, sight.
        paint({{20, 44, 60, 26, 0.f}, {80, 40, 120, 22}, {130, 62, 22, 40, 0.35f}, {96, 62, 16, 30, -0.3f},
               {200, 46, 100, 8}, {150, 32, 14, 8}, {286, 40, 6, 8}}),
        // Shotgun: long stock, body, pump under a thick barrel.
        paint({{10, 48, 80, 22, 0.f}, {90, 42, 70, 20}, {104, 62, 16, 28, -0.3f}, {160, 42, 150, 10},
               {180, 54, 60, 12}}),
        // Sniper rifle: thin stock, long barrel, big scope on mounts, bipod.
        paint({{12, 50, 70, 18, 0.f}, {82, 46, 100, 16}, {112, 62, 14, 28, -0.3f}, {182, 50, 128, 6},
               {110, 24, 76, 14}, {126, 38, 6, 8}, {166, 38, 6, 8}, {236, 56, 4, 34, -0.3f}}),
        // Pistol: slide with its hammer and muzzle, grip raked back, trigger guard; as wide as
        // the frame, like the others.
        paint({{56, 16, 224, 36}, {280, 22, 14, 24}, {44, 10, 18, 14}, {66, 52, 60, 64, -0.32f}, {126, 52, 66, 8},
               {184, 52, 8, 26}, {130, 72, 62, 7}}),
    };
    return icons[static_cast<size_t>(std::clamp(weapon, 0, 3))];
}

} // namespace holdout
