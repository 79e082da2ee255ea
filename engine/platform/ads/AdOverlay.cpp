// The stand-in network's pictures: banner strips and the full-screen
// placeholder ads, drawn in the "ads" pass above everything else, and the
// close button read from the raw pointer while the game's input is captured.
//
// Layout is in fractions of the screen, so drawing (in the renderer's
// coordinates) and hit testing (in Input's screen pixels, y up) agree
// whatever the window's size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/ads/detail/AdNetworkCore.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/GeometryCapture.h"

namespace engine::ads::detail {
namespace {

// The close button: a circle at the top right.
constexpr float kCloseX = 0.88f, kCloseY = 0.065f, kCloseRadius = 0.06f;  // radius: of the width

// Input's y grows upward while kCloseY is measured from the top, hence h - y. On a 1000 x 2000
// screen the centre is 880 across and 130 down, and the hit radius is 78 pixels against 60 drawn.
bool InsideClose(glm::vec2 screenPoint) {
    const float w = float(Screen::Width()), h = float(Screen::Height());
    if (w <= 0 || h <= 0) return false;
    float dx = screenPoint.x - kCloseX * w;
    float dy = (h - screenPoint.y) - kCloseY * h;
    float r = kCloseRadius * w * 1.3f;  // a little larger than drawn: fingers are big
    return dx * dx + dy * dy <= r * r;
}

// ---- drawing helpers ---------------------------------------------------------------------

SDL_Color Rgb(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    return SDL_Color{r, g, b, a};
}

// Two triangles share the diagonal from the first corner to the third. Colour belongs to the
// vertices, so different top and bottom colours give a vertical gradient and equal ones a flat
// fill.
void FillRect(SDL_Renderer* r, float x, float y, float w, float h, SDL_Color top,
              SDL_Color bottom) {
    SDL_Vertex v[4] = {
        {{x, y}, top, {0, 0}},
        {{x + w, y}, top, {0, 0}},
        {{x + w, y + h}, bottom, {0, 0}},
        {{x, y + h}, bottom, {0, 0}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    RenderGeometry(r, nullptr, v, 4, idx, 6);
}

// Builds a triangle fan around the centre. The turn arguments cut out a slice: 0 to 0.25 covers
// the quarter between twelve and three o'clock, and an empty range has no area.
void FillCircle(SDL_Renderer* r, float cx, float cy, float radius, SDL_Color c,
                float fromTurn = 0.0f, float toTurn = 1.0f) {
    const int segments = 48;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back({{cx, cy}, c, {0, 0}});
    for (int i = 0; i <= segments; ++i) {
        float t = fromTurn + (toTurn - fromTurn) * float(i) / segments;
        float a = float(2 * M_PI) * t - float(M_PI / 2);  // clockwise from the top
        v.push_back({{cx + radius * std::cos(a), cy + radius * std::sin(a)}, c, {0, 0}});
        // Vertex 0 is the centre and rim point i is vertex i + 1, so each triangle joins the
        // centre to rim points i - 1 and i. The first rim point has no predecessor, which leaves
        // 48 triangles from 49 points.
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    RenderGeometry(r, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// A middle block, two side strips and four corner circles make up the shape. The circles overlap
// the rectangles, so a translucent colour would show darker or denser corners; the callers here
// pass opaque ones.
void FillRoundedRect(SDL_Renderer* r, float x, float y, float w, float h, float radius,
                     SDL_Color c) {
    // A larger radius would give the strips a negative size. At exactly half the height, as for
    // the banner's OPEN button, the strips vanish and the ends are round.
    radius = std::min(radius, std::min(w, h) / 2);
    FillRect(r, x + radius, y, w - 2 * radius, h, c, c);
    FillRect(r, x, y + radius, radius, h - 2 * radius, c, c);
    FillRect(r, x + w - radius, y + radius, radius, h - 2 * radius, c, c);
    FillCircle(r, x + radius, y + radius, radius, c);
    FillCircle(r, x + w - radius, y + radius, radius, c);
    FillCircle(r, x + radius, y + h - radius, radius, c);
    FillCircle(r, x + w - radius, y + h - radius, radius, c);
}

void Line(SDL_Renderer* r, float x0, float y0, float x1, float y1, float width, SDL_Color c) {
    float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    // This is the line's normal scaled to half the width, so the corners lie on both sides of it.
    // A zero length has no direction and has to return before this division.
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_Vertex v[4] = {
        {{x0 + nx, y0 + ny}, c, {0, 0}},
        {{x1 + nx, y1 + ny}, c, {0, 0}},
        {{x1 - nx, y1 - ny}, c, {0, 0}},
        {{x0 - nx, y0 - ny}, c, {0, 0}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    RenderGeometry(r, nullptr, v, 4, idx, 6);
}

// Fonts by pixel size. The system's DejaVu is the one font every install has.
TTF_Font* Font(int size) {
    static std::map<int, TTF_Font*> fonts;
    static bool warned = false;
    if (auto it = fonts.find(size); it != fonts.end()) return it->second;
    // A failed init returns before anything is cached, so the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    const char* paths[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    };
    TTF_Font* font = nullptr;
    for (const char* p : paths)
        if ((font = TTF_OpenFont(p, size))) break;
    if (!font && !warned) {
        warned = true;
        Log::Warning("ads: no DejaVu Sans Bold font found; the placeholder ads draw without text");
    }
    // A failed open is stored as null too, which keeps later frames from searching the disk again
    // for that size. Opened fonts stay in the map for the rest of the run.
    fonts[size] = font;
    return font;
}

// Draws `text` centred on (cx, cy), shrunk to fit maxWidth when one is given.
void Text(SDL_Renderer* r, const std::string& text, float cx, float cy, int size, SDL_Color c,
          float maxWidth = 0) {
    if (text.empty() || size < 4) return;
    TTF_Font* font = Font(size);
    if (!font) return;
    int tw = 0, th = 0;
    // Width grows roughly in step with font size, so one correction is enough: size 30 measuring
    // 600 against a limit of 400 becomes 20. The floor of 4 matches the smallest size drawn at
    // all, and at that floor the text may still be too wide.
    if (maxWidth > 0 && TTF_SizeUTF8(font, text.c_str(), &tw, &th) == 0 && tw > maxWidth) {
        size = std::max(4, int(size * maxWidth / tw));
        if (!(font = Font(size))) return;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!s) return;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
        SDL_FRect dst{cx - s->w / 2.0f, cy - s->h / 2.0f, float(s->w), float(s->h)};
        SDL_RenderCopyF(r, t, nullptr, &dst);
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
}

void RenderSize(SDL_Renderer* r, int& w, int& h) {
    SDL_RenderGetLogicalSize(r, &w, &h);
    // SDL reports 0 x 0 when no logical size is set; drawing coordinates are then output pixels.
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(r, &w, &h);
}

// A little sun with rays: the placeholder's cheerful "creative".
void Sun(SDL_Renderer* r, float cx, float cy, float radius, float turn) {
    const SDL_Color ray = Rgb(255, 214, 64);
    for (int i = 0; i < 12; ++i) {
        // turn counts whole revolutions. The caller passes elapsed * 0.05, so the rays go round
        // once every 20 seconds.
        float a = float(2 * M_PI) * (float(i) / 12 + turn);
        Line(r, cx + std::cos(a) * radius * 1.2f, cy + std::sin(a) * radius * 1.2f,
             cx + std::cos(a) * radius * 1.6f, cy + std::sin(a) * radius * 1.6f, radius * 0.16f,
             ray);
    }
    FillCircle(r, cx, cy, radius, Rgb(255, 196, 40));
    FillCircle(r, cx - radius * 0.1f, cy - radius * 0.1f, radius * 0.8f, Rgb(255, 222, 89));
}

// sx and sy turn the strip's screen pixels into renderer units. The tag, button and text are sized
// from the strip's height, so a wider strip only gives the message more room.
void DrawBanner(SDL_Renderer* r, const OverlayView::Strip& s, float sx, float sy) {
    float x = s.x * sx, y = s.y * sy, w = s.w * sx, h = s.h * sy;
    FillRect(r, x, y, w, h, Rgb(255, 255, 255), Rgb(232, 244, 255));
    FillRect(r, x, y, w, std::max(1.0f, h * 0.04f), Rgb(200, 210, 225), Rgb(200, 210, 225));
    // "Test Ad" tag at the left, a message, and an "open" button at the right.
    FillRoundedRect(r, x + h * 0.15f, y + h * 0.2f, h * 1.5f, h * 0.6f, h * 0.12f,
                    Rgb(255, 167, 38));
    Text(r, "Test Ad", x + h * 0.9f, y + h * 0.5f, int(h * 0.26f), Rgb(255, 255, 255));
    // The limit leaves 1.8 h free at each side; the tag and the button each end 1.65 h from their
    // edge.
    Text(r, "Splash into the next stage!", x + w * 0.5f, y + h * 0.5f, int(h * 0.3f),
         Rgb(40, 62, 92), w - 3.6f * h);
    FillRoundedRect(r, x + w - h * 1.65f, y + h * 0.2f, h * 1.5f, h * 0.6f, h * 0.3f,
                    Rgb(66, 165, 245));
    Text(r, "OPEN", x + w - h * 0.9f, y + h * 0.5f, int(h * 0.26f), Rgb(255, 255, 255));
}

void DrawFullScreen(SDL_Renderer* r, const OverlayView& view, int w, int h) {
    const Show& s = view.show;
    const float fw = float(w), fh = float(h);
    const bool rewarded = s.kind == ShowKind::Rewarded;
    const bool suite = s.kind == ShowKind::TestSuite;
    SDL_Color top = rewarded ? Rgb(126, 87, 255) : suite ? Rgb(69, 90, 100) : Rgb(38, 166, 255);
    SDL_Color bottom = rewarded ? Rgb(255, 110, 170) : suite ? Rgb(38, 50, 56) : Rgb(102, 230, 190);
    FillRect(r, 0, 0, fw, fh, top, bottom);

    // "Test Ad" tag.
    FillRoundedRect(r, fw * 0.05f, fh * 0.035f, fw * 0.26f, fh * 0.05f, fh * 0.012f,
                    Rgb(255, 167, 38));
    Text(r, "Test Ad", fw * 0.18f, fh * 0.06f, int(fh * 0.024f), Rgb(255, 255, 255));

    // Clamped, because elapsed goes on past the countdown while the ad stays open.
    const double remaining = std::max(0.0, s.countdown - s.elapsed);
    if (suite) {
        Text(r, "Ad test suite", fw / 2, fh * 0.25f, int(fh * 0.04f), Rgb(255, 255, 255));
        float y = fh * 0.36f;
        std::string d = s.detail;
        // Draws one row for each line of the detail text. "a\nb" gives "a" from 0 and "b" from 2,
        // then start becomes 4 and the loop ends. The <= lets an empty last line through, which
        // Text skips.
        for (size_t start = 0; start <= d.size();) {
            size_t end = d.find('\n', start);
            if (end == std::string::npos) end = d.size();
            Text(r, d.substr(start, end - start), fw / 2, y, int(fh * 0.022f), Rgb(220, 235, 240),
                 fw * 0.9f);
            y += fh * 0.045f;
            start = end + 1;
        }
    } else {
        Sun(r, fw / 2, fh * 0.36f, fw * 0.16f, float(s.elapsed * 0.05));
        Text(r, rewarded ? "Rewarded ad" : "Interstitial ad", fw / 2, fh * 0.56f, int(fh * 0.045f),
             Rgb(255, 255, 255));
        std::string line;
        if (rewarded) {
            // Tested before earned, so an ad without a reward never claims one.
            if (view.noReward)
                line = "This ad gives no reward";
            else if (s.earned)
                line = "Reward earned!";
            else
                line = "Reward in " + std::to_string(int(std::ceil(remaining))) + " s";
        } else {
            // Rounding up keeps a second on show until it is over: with 0.2 left the line still
            // says 1 s, and it changes only when nothing remains.
            line = remaining > 0
                       ? "You can close this in " + std::to_string(int(std::ceil(remaining))) + " s"
                       : "Thanks for watching";
        }
        Text(r, line, fw / 2, fh * 0.63f, int(fh * 0.03f), Rgb(255, 255, 255));
        // The countdown ring.
        float cx = fw / 2, cy = fh * 0.76f, rad = fw * 0.09f;
        // The ring is three stacked discs, so their order matters: a faint full one, a white slice
        // for the time gone, and a smaller one in the background's bottom colour that hides the
        // middle.
        FillCircle(r, cx, cy, rad, Rgb(255, 255, 255, 90));
        // With 2 of 5 seconds gone the slice is 0.4 of a turn. A zero countdown counts as complete
        // and avoids the division.
        float done = s.countdown > 0 ? float(std::min(1.0, s.elapsed / s.countdown)) : 1.0f;
        FillCircle(r, cx, cy, rad, Rgb(255, 255, 255), 0.0f, done);
        FillCircle(r, cx, cy, rad * 0.78f, bottom);
        Text(r, remaining > 0 ? std::to_string(int(std::ceil(remaining))) : "OK", cx, cy,
             int(rad * 0.8f), Rgb(255, 255, 255));
        Text(r, s.unitId, fw / 2, fh * 0.93f, int(fh * 0.016f), Rgb(255, 255, 255, 200), fw * 0.9f);
    }

    // The close button, greyed out while it is not offered.
    bool offered = s.kind == ShowKind::Interstitial ? s.elapsed >= s.countdown : true;
    // These are the same fractions that InsideClose tests, so a change to the layout has to go
    // through the constants to keep picture and hit area together.
    float cx = kCloseX * fw, cy = kCloseY * fh, rad = kCloseRadius * fw;
    // Only the colours depend on offered. Whether a tap counts is decided in OverlayInput, through
    // CloseOffered.
    FillCircle(r, cx, cy, rad, offered ? Rgb(255, 255, 255) : Rgb(255, 255, 255, 80));
    SDL_Color cross = offered ? Rgb(60, 60, 70) : Rgb(255, 255, 255, 140);
    float k = rad * 0.42f;
    Line(r, cx - k, cy - k, cx + k, cy + k, rad * 0.18f, cross);
    Line(r, cx - k, cy + k, cx + k, cy - k, rad * 0.18f, cross);
}

void DrawOverlay(SDL_Renderer* r, Scene&) {
    OverlayView view = Core::Get().View();
    if (view.show.kind == ShowKind::None && view.banners.empty()) return;
    int w = 0, h = 0;
    RenderSize(r, w, h);
    if (w <= 0 || h <= 0 || Screen::Width() <= 0 || Screen::Height() <= 0) return;
    // The translucent discs need alpha blending; the previous mode is put back at the end so that
    // later drawing is not affected.
    SDL_BlendMode before;
    SDL_GetRenderDrawBlendMode(r, &before);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Banner strips are in screen pixels: a renderer 540 wide for a screen 1080 wide gives sx =
    // 0.5.
    const float sx = float(w) / float(Screen::Width()), sy = float(h) / float(Screen::Height());
    // A full-screen ad replaces the banners for as long as it shows.
    if (view.show.kind != ShowKind::None)
        DrawFullScreen(r, view, w, h);
    else
        for (auto& b : view.banners) DrawBanner(r, b, sx, sy);
    SDL_SetRenderDrawBlendMode(r, before);
}

}  // namespace

void RegisterOverlayDrawPass() {
    RegisterDrawPass("ads", 1000, DrawOverlay);
}

void OverlayInput(Core& core) {
    // Held to the end, so the ad that was checked is the one that gets the close request.
    std::lock_guard lock(core.mutex);
    const bool showing = core.show.kind != ShowKind::None;
    // Set on each call, also to false, so the game gets its input back on the first call after the
    // ad has gone. It comes before the early return because taps must stay away from the game
    // during the countdown as well.
    Input::SetCaptured(showing);
    // Neither the button nor the back key works until CloseOffered agrees. A close is only
    // requested below; this function leaves the show itself in place.
    if (!showing || !core.CloseOffered(core.show)) return;
    // The close button takes a release over it; the back key closes too, as
    // it does on the phone.
    if ((Input::RawPointerUp() && InsideClose(Input::PointerPosition())) || Input::RawBackDown())
        core.show.closeRequested = true;
}

}  // namespace engine::ads::detail
