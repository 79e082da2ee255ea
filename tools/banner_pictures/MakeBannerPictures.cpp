// make_banner_pictures: draws the cross-promotion banner pictures of the
// bundled settings host, 1000 x 200 PNGs, one per promoted app.
//
//   make_banner_pictures assets/host/hoseplay
//
// The pictures are drawn pixel by pixel into an SDL surface (gradients,
// bubbles, a rounded "PLAY" button) with the title in DejaVu Sans Bold, and
// written with IMG_SavePNG. The output is committed; run this again only to
// change the pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Paints each banner back to front on its own RGBA surface and saves it as a PNG. Main opens three
// sizes of one font and hands them to Draw for every entry in its table; Draw wraps a new surface
// in a Canvas, whose shapes all end in Blend, while text is blitted by SDL. Colours are floats
// from 0 to 1 until they reach the surface bytes. Later shapes cover earlier ones, so the order of
// calls in Draw is the layering.
constexpr int kWidth = 1000;
constexpr int kHeight = 200;

struct Rgb {
    float r, g, b;
};

// Linear per channel: t = 0 gives a and t = 1 gives b. t is not clamped, so callers keep it in
// that range.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Borrows the surface: Draw creates it and frees it. Blend assumes four bytes a pixel in R, G, B,
// A order, which SDL_PIXELFORMAT_RGBA32 gives on either endianness.
struct Canvas {
    SDL_Surface* surface;

    void Blend(int x, int y, Rgb c, float alpha) {
        // Clipping here lets shapes hang over the edges, as bubbles near the border do.
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h || alpha <= 0) return;
        auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        alpha = std::min(alpha, 1.0f);
        // Moves the byte towards the colour by alpha and drops the fraction: white at 0.18 over 0
        // gives 45.9, stored as 45.
        p[0] = Uint8(p[0] + (c.r * 255 - p[0]) * alpha);
        p[1] = Uint8(p[1] + (c.g * 255 - p[1]) * alpha);
        p[2] = Uint8(p[2] + (c.b * 255 - p[2]) * alpha);
        p[3] = 255;
    }
    void Gradient(Rgb left, Rgb right) {
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                // The weights add up to 1, so t stays below 1. The slope is mostly horizontal:
                // pixel (500, 100) gets 0.4 + 0.1 = 0.5.
                float t = (float(x) / surface->w) * 0.8f + (float(y) / surface->h) * 0.2f;
                Blend(x, y, Mix(left, right, t), 1.0f);
            }
    }
    // A disc with a soft (anti-aliased) edge.
    void Disc(float cx, float cy, float radius, Rgb c, float alpha) {
        for (int y = int(cy - radius - 1); y <= int(cy + radius + 1); ++y)
            for (int x = int(cx - radius - 1); x <= int(cx + radius + 1); ++x) {
                // Measured from the pixel's centre. Coverage falls from 1 to 0 across one pixel
                // around the rim, and is 0.5 where d equals the radius.
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                Blend(x, y, c, alpha * std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }
    void RoundedRect(float x0, float y0, float w, float h, float radius, Rgb c, float alpha) {
        for (int y = int(y0); y < int(y0 + h); ++y)
            for (int x = int(x0); x < int(x0 + w); ++x) {
                // qx and qy are how far the pixel lies beyond the inner box left after shrinking
                // the rectangle by the radius, so only corners get a round falloff. For the 196 x
                // 96 button with radius 48, the top-left pixel has 47.5 in both, d is about 67,
                // and nothing is drawn.
                float qx = std::max(std::abs(x + 0.5f - (x0 + w / 2)) - (w / 2 - radius), 0.0f);
                float qy = std::max(std::abs(y + 0.5f - (y0 + h / 2)) - (h / 2 - radius), 0.0f);
                float d = std::hypot(qx, qy);
                Blend(x, y, c, alpha * std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }
    // cy is the vertical middle of the text; x is its left edge, or its middle when centred is
    // set.
    void Text(TTF_Font* font, const std::string& text, int x, int cy, SDL_Color color,
              bool centred = false) {
        if (!font) return;
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), color);
        if (!t) return;
        SDL_Rect dst{centred ? x - t->w / 2 : x, cy - t->h / 2, t->w, t->h};
        SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(t, nullptr, surface, &dst);
        SDL_FreeSurface(t);
    }
};

struct Banner {
    const char* file;
    const char* title;
    const char* tagline;
    Rgb left, right, accent;
};

// Returns the first path that opens, or null if neither does. The caller closes the font.
TTF_Font* OpenFont(int size) {
    const char* paths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
    for (const char* p : paths)
        if (TTF_Font* f = TTF_OpenFont(p, size)) return f;
    return nullptr;
}

bool Draw(const Banner& b, const std::string& folder, TTF_Font* title, TTF_Font* small,
          TTF_Font* button) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    Canvas c{s};
    c.Gradient(b.left, b.right);
    // Bubbles drift across the banner; the same ones every run.
    unsigned seed = 12345;
    // Unsigned wraparound is well defined, so the sequence repeats exactly. The seed restarts in
    // each Draw call, giving every banner the same bubble layout.
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 22; ++i) {
        float x = next() * kWidth, y = next() * kHeight, r = 6 + next() * 26;
        c.Disc(x, y, r, {1, 1, 1}, 0.18f);
        c.Disc(x - r * 0.3f, y - r * 0.3f, r * 0.25f, {1, 1, 1}, 0.35f);
    }
    // The app's icon: a round badge with a smiling face.
    c.Disc(100, 100, 72, {1, 1, 1}, 1.0f);
    c.Disc(100, 100, 62, b.accent, 1.0f);
    c.Disc(78, 86, 9, {1, 1, 1}, 1.0f);
    c.Disc(122, 86, 9, {1, 1, 1}, 1.0f);
    // Overlapping dots form the smile. With y pointing down, angles from 0.15 to 0.85 of pi lie
    // below the centre: i = 10 gives the lowest dot, at (100, 126).
    for (int i = 0; i <= 20; ++i) {
        float a = float(M_PI) * (0.15f + 0.7f * i / 20.0f);
        c.Disc(100 + std::cos(a) * 30, 104 + std::sin(a) * 22, 4.5f, {1, 1, 1}, 1.0f);
    }
    c.Text(title, b.title, 200, 78, SDL_Color{255, 255, 255, 255});
    c.Text(small, b.tagline, 202, 140, SDL_Color{255, 255, 255, 230});
    // The "PLAY" button.
    c.RoundedRect(772, 52, 196, 96, 48, {0.12f, 0.12f, 0.2f}, 0.25f);
    // Covers all of the dark shape beneath except a rim at the right and bottom, which reads as a
    // shadow.
    c.RoundedRect(768, 46, 196, 96, 48, {1, 1, 1}, 1.0f);
    SDL_Color accent{Uint8(b.accent.r * 255), Uint8(b.accent.g * 255), Uint8(b.accent.b * 255),
                     255};
    // The middle of the white button: 768 + 196 / 2 and 46 + 96 / 2.
    c.Text(button, "PLAY", 866, 94, accent, true);

    std::string path = folder + "/" + b.file;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "make_banner_pictures: can't write %s: %s\n", path.c_str(),
                     IMG_GetError());
    else
        std::printf("wrote %s\n", path.c_str());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_banner_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "make_banner_pictures: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* title = OpenFont(56);
    TTF_Font* small = OpenFont(28);
    TTF_Font* button = OpenFont(40);
    if (!title || !small || !button) {
        std::fprintf(stderr,
                     "make_banner_pictures: DejaVu Sans Bold is missing (fonts-dejavu-core)\n");
        return 1;
    }
    const std::vector<Banner> banners = {
        {"orba_bubble_garden.png",
         "Bubble Garden",
         "Pop, plant and bloom!",
         {0.36f, 0.80f, 0.45f},
         {0.55f, 0.91f, 0.78f},
         {0.20f, 0.62f, 0.33f}},
        {"orba_paper_rockets.png",
         "Paper Rockets",
         "Fold. Launch. Reach the stars!",
         {1.00f, 0.55f, 0.26f},
         {1.00f, 0.80f, 0.30f},
         {0.93f, 0.36f, 0.16f}},
        {"orba_sky_fishing.png",
         "Sky Fishing",
         "Catch the clouds' silliest fish!",
         {0.30f, 0.55f, 0.98f},
         {0.62f, 0.45f, 0.98f},
         {0.25f, 0.38f, 0.85f}},
    };
    bool ok = true;
    // Draw comes before ok in the expression, so one failed banner does not skip the rest, yet
    // still makes the exit code 1.
    for (const Banner& b : banners) ok = Draw(b, argv[1], title, small, button) && ok;
    TTF_CloseFont(title);
    TTF_CloseFont(small);
    TTF_CloseFont(button);
    TTF_Quit();
    return ok ? 0 : 1;
}
