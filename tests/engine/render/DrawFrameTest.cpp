// What DrawFrame puts on screen: z order, mirroring, culling, viewports,
// sprites and shared materials, read back from the software renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Renders small scenes into a 100 x 100 surface and checks single pixels against known colours.
// DrawScene supplies a camera and a World node; tests add squares or sprites below it, render, and
// look up the colour at a world point through the same camera. Shapes are flat and the probes stay
// away from edges, so most checks can ask for an exact colour. Tests build a fresh scene for each
// table row, so nothing carries over between rows.
constexpr int kSize = 100;  // 100 x 100 pixels, 10 pixels per unit
// Colours are packed as alpha, red, green, blue from the top byte down, the form ReadPixel results
// are compared with.
constexpr unsigned kBackground = 0xff202020;
constexpr unsigned kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;

// Ignores the alpha byte and returns an opaque colour, so tests that need transparency set it on
// the material.
Color ToColor(unsigned argb) {
    return Color(float((argb >> 16) & 0xff) / 255.0f, float((argb >> 8) & 0xff) / 255.0f,
                 float(argb & 0xff) / 255.0f, 1.0f);
}

struct DrawScene {
    Scene scene{"draw"};
    Camera* camera;
    Node* world;
    DrawScene() {
        Node* cam = scene.CreateRoot("Camera");
        cam->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Half the view height: 10 units over 100 pixels. The camera sits at z = -10 looking
        // towards +z, so a smaller z is nearer.
        camera->orthographicSize = 5;
        camera->backgroundColor = ToColor(kBackground);
        world = scene.CreateRoot("World");
    }
    ShapeRenderer* Square(const char* name, glm::vec3 pos, float size, unsigned color,
                          Node* parent = nullptr) {
        // Without a parent the square goes below World, after the ones added before it; that order
        // decides ties in z.
        Node* n = (parent ? parent : world)->CreateChild(name);
        n->SetLocalPosition(pos);
        auto* s = n->AddComponent<ShapeRenderer>();
        s->SetRect({size, size});
        s->SetColor(ToColor(color));
        return s;
    }
    SurfacePtr Render() { return RenderToSurface(scene, kSize, kSize); }
    // Colour at a world point (x, y), seen by the camera.
    unsigned At(SDL_Surface* s, float x, float y) {
        // The render size is passed in, because the surface doesn't have the size of the Screen.
        glm::vec3 p = camera->WorldToScreenPoint({x, y, 0}, kSize, kSize);
        // Screen y counts up while surface rows count down: world (4, 4) is screen (90, 90), which
        // is row 99 - 90 = 9.
        return ReadPixel(s, int(p.x), kSize - 1 - int(p.y));
    }
};

// Share of pixels whose channels differ by more than tolerance.
double DifferingShare(SDL_Surface* a, SDL_Surface* b, int tolerance, bool flipB) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            // With flipB the second picture is read from its right edge inwards, so column 0 is
            // compared with column 99. Both surfaces must have the same size.
            unsigned p = ReadPixel(a, x, y), q = ReadPixel(b, flipB ? b->w - 1 - x : x, y);
            // Only blue, green and red are compared; alpha is left out.
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > tolerance) {
                    // A pixel counts once, however many of its channels differ.
                    differing++;
                    break;
                }
        }
    return double(differing) / double(a->w * a->h);
}

}  // namespace

TEST(RenderDrawTest, NearerZIsDrawnLaterWhateverTheTreeOrder) {
    // The squares overlap completely, so the centre shows whichever was drawn last. In the last
    // row blue is the farthest but has the higher sorting order, and that wins.
    struct Case {
        const char* what;
        float zRed, zGreen, zBlue;
        int orderRed, orderGreen, orderBlue;
        unsigned expect;
    } cases[] = {
        {"nearest first in the tree", -1, 0, 1, 0, 0, 0, kRed},
        {"nearest last in the tree", 1, 0, -1, 0, 0, 0, kBlue},
        {"nearest in the middle", 0.5f, -2, 0.7f, 0, 0, 0, kGreen},
        {"equal z keeps tree order", 0, 0, 0, 0, 0, 0, kBlue},
        {"sorting order comes before z", -1, 0, 1, 0, 0, 1, kBlue},
    };
    for (auto& c : cases) {
        DrawScene d;
        d.Square("R", {0, 0, c.zRed}, 4, kRed)->sortingOrder = c.orderRed;
        d.Square("G", {0, 0, c.zGreen}, 4, kGreen)->sortingOrder = c.orderGreen;
        d.Square("B", {0, 0, c.zBlue}, 4, kBlue)->sortingOrder = c.orderBlue;
        auto s = d.Render();
        ASSERT_TRUE(s);
        EXPECT_EQ(d.At(s.get(), 0, 0), c.expect) << c.what;
        // The squares reach only 2 units from the centre, so (4, 4) must stay empty.
        EXPECT_EQ(d.At(s.get(), 4, 4), kBackground) << c.what;
    }
}

TEST(RenderDrawTest, ATurnAboutYMirrorsAFigureOnScreen) {
    // A body with an arm to its right (+x); parts share z = 0 and layer by tree order.
    auto build = [](DrawScene& d, glm::vec3 euler) {
        Node* fig = d.world->CreateChild("Figure");
        fig->SetLocalEulerAngles(euler);
        d.Square("Body", {0, 0, 0}, 2, kWhite, fig);
        ShapeRenderer* arm = d.Square("Arm", {2, 0.5f, 0}, 1, kRed, fig);
        // Replaces the 1 x 1 square with a bar from x = 0.9 to 3.1, which just overlaps the body's
        // edge at x = 1.
        arm->SetRect({2.2f, 0.6f});
        d.Square("Eye", {0.5f, 0.5f, 0}, 0.4f, kBlue, fig);
    };
    // The probes are the part centres after the turn: rolling by 90° takes the arm from (2, 0.5)
    // to (-0.5, 2).
    struct Case {
        const char* what;
        glm::vec3 euler;
        glm::vec2 arm, eye;
    } cases[] = {
        {"facing right", {0, 0, 0}, {2, 0.5f}, {0.5f, 0.5f}},
        {"turned about y", {0, 180, 0}, {-2, 0.5f}, {-0.5f, 0.5f}},
        {"rolled about z", {0, 0, 90}, {-0.5f, 2}, {-0.5f, 0.5f}},
        {"turned about x: upside down", {180, 0, 0}, {2, -0.5f}, {0.5f, -0.5f}},
    };
    for (auto& c : cases) {
        DrawScene d;
        build(d, c.euler);
        auto s = d.Render();
        EXPECT_EQ(d.At(s.get(), c.arm.x, c.arm.y), kRed) << c.what;
        // The point opposite the arm lies outside the body, so an arm drawn on the wrong side
        // would show up here.
        EXPECT_EQ(d.At(s.get(), -c.arm.x, -c.arm.y), kBackground) << c.what;
        EXPECT_EQ(d.At(s.get(), c.eye.x, c.eye.y), kBlue) << c.what;
        // The eye's mirror image falls on bare body, which catches a figure whose eye didn't move
        // with the turn.
        EXPECT_EQ(d.At(s.get(), -c.eye.x, c.eye.y), kWhite) << c.what;
    }

    // The whole picture, compared with the unturned one flipped left to right.
    DrawScene plain, turned;
    build(plain, {0, 0, 0});
    build(turned, {0, 180, 0});
    auto a = plain.Render(), b = turned.Render();
    // Allows fewer than 50 of the 10,000 pixels to differ, for edges that round differently once
    // mirrored.
    EXPECT_LT(DifferingShare(b.get(), a.get(), 8, /*flipB=*/true), 0.005);
    // Guards the check above, which two blank or symmetric pictures would also pass. The arm
    // beyond the body covers about 126 pixels on each side, so an unflipped comparison differs in
    // over 200.
    EXPECT_GT(DifferingShare(b.get(), a.get(), 8, /*flipB=*/false), 0.02);
}

TEST(RenderDrawTest, WhatTheCameraDoesNotDraw) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture and get the scene
        // and the square as arguments.
        void (*hide)(DrawScene&, ShapeRenderer*);
    } cases[] = {
        {"inactive node", [](DrawScene&, ShapeRenderer* s) { s->GetNode()->SetActive(false); }},
        {"inactive parent",
         [](DrawScene&, ShapeRenderer* s) { s->GetNode()->Parent()->SetActive(false); }},
        {"disabled renderer", [](DrawScene&, ShapeRenderer* s) { s->SetEnabled(false); }},
        {"layer outside the culling mask",
         [](DrawScene& d, ShapeRenderer* s) {
             s->GetNode()->SetLayer(5);
             // Clears bit 5 alone, so the camera still draws the other layers.
             d.camera->cullingMask = ~(1u << 5);
         }},
        {"behind the camera",
         [](DrawScene&, ShapeRenderer* s) {
             // One unit behind the camera at z = -10. The far-plane row works the other way: the
             // square stays 10 units away and the plane moves in to 5.
             s->GetNode()->SetLocalPosition({0, 0, -11});
         }},
        {"beyond the far plane", [](DrawScene& d, ShapeRenderer*) { d.camera->farClipPlane = 5; }},
        {"disabled camera: black",
         [](DrawScene& d, ShapeRenderer*) { d.camera->SetEnabled(false); }},
    };
    for (auto& c : cases) {
        DrawScene d;
        ShapeRenderer* s = d.Square("S", {0, 0, 0}, 4, kRed);
        // The square must be visible first, so that its absence later is due to the change and not
        // to a broken scene.
        auto before = d.Render();
        EXPECT_EQ(d.At(before.get(), 0, 0), kRed) << c.what;
        c.hide(d, s);
        auto after = d.Render();
        // With its only camera disabled nothing clears to the grey background either, and the
        // surface stays opaque black.
        unsigned expect = d.camera->Enabled() ? kBackground : 0xff000000;
        EXPECT_EQ(d.At(after.get(), 0, 0), expect) << c.what;
    }
}

TEST(RenderDrawTest, CamerasDrawIntoTheirViewportsInDepthOrder) {
    DrawScene d;
    d.Square("S", {0, 0, 0}, 2, kRed);
    Node* n = d.scene.CreateRoot("Inset");
    n->SetLocalPosition({0, 0, -10});
    auto* inset = n->AddComponent<Camera>();
    inset->depth = 1;
    // The rectangle counts from the bottom left, but ReadPixel counts rows from the top, so the
    // inset covers columns 50 to 99 and rows 0 to 49. Pixel (50, 50) is just below it and belongs
    // to the main camera.
    inset->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // top-right quarter
    inset->orthographicSize = 2;             // 12.5 pixels per unit
    inset->backgroundColor = ToColor(kGreen);
    auto s = d.Render();
    EXPECT_EQ(ReadPixel(s.get(), 10, 10), kBackground);  // top-left: main camera's sky
    EXPECT_EQ(ReadPixel(s.get(), 50, 50), kRed);         // centre: the square
    EXPECT_EQ(ReadPixel(s.get(), 75, 25), kRed);         // inset: the square, zoomed in
    EXPECT_EQ(ReadPixel(s.get(), 98, 2), kGreen);        // inset's corner: its background
    EXPECT_EQ(ReadPixel(s.get(), 90, 90), kBackground);  // bottom-right: main camera

    inset->clearFlags = CameraClearFlags::Nothing;
    // The main camera now comes second and clears the whole surface to its background, so the
    // inset's corner turns grey.
    d.camera->depth = 2;  // the main camera now draws over the inset
    s = d.Render();
    EXPECT_EQ(ReadPixel(s.get(), 98, 2), kBackground);
}

TEST(RenderDrawTest, SpritesFlipAndPivotAndTakeTheMaterialTint) {
    auto tex = Texture::Create(8, 4, Color(1, 0, 0, 1));  // red | blue
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) tex->SetPixel(x, y, Color(0, 0, 1, 1));
    // Point sampling keeps red and blue from mixing where the texture is stretched, so the probes
    // can ask for exact colours.
    tex->filterMode = FilterMode::Point;
    // A pivot of (0, 0) puts the sprite's bottom-left corner on the node, so it covers x from 0 to
    // 4 and the probes move along with it. The tint multiplies channel by channel: pure red or
    // blue times pure green leaves black.
    struct Case {
        const char* what;
        bool flipX;
        glm::vec2 pivot;
        Color tint;
        glm::vec2 probeLeft, probeRight;
        unsigned left, right;
    } cases[] = {
        {"plain", false, {0.5f, 0.5f}, Color::White(), {-1, 0}, {1, 0}, kRed, kBlue},
        {"flipped", true, {0.5f, 0.5f}, Color::White(), {-1, 0}, {1, 0}, kBlue, kRed},
        {"pivot at bottom-left", false, {0, 0}, Color::White(), {1, 1}, {3, 1}, kRed, kBlue},
        {"tinted green",
         false,
         {0.5f, 0.5f},
         Color(0, 1, 0, 1),
         {-1, 0},
         {1, 0},
         0xff000000,
         0xff000000},
    };
    for (auto& c : cases) {
        DrawScene d;
        auto* sp = d.world->CreateChild("Sprite")->AddComponent<SpriteRenderer>();
        sp->texture = tex;
        sp->size = {4, 2};
        sp->flipX = c.flipX;
        sp->pivot = c.pivot;
        sp->SetColor(c.tint);
        auto s = d.Render();
        EXPECT_EQ(d.At(s.get(), c.probeLeft.x, c.probeLeft.y), c.left) << c.what;
        EXPECT_EQ(d.At(s.get(), c.probeRight.x, c.probeRight.y), c.right) << c.what;
    }
}

TEST(RenderDrawTest, CopiesShareAMaterialUntilOneAsksForItsOwn) {
    DrawScene d;
    ShapeRenderer* a = d.Square("A", {-2, 0, 0}, 2, kRed);
    auto shared = Material::Create(ToColor(kRed));
    a->SetSharedMaterial(shared);
    ShapeRenderer* b = Instantiate(*a->GetNode(), d.world)->GetComponent<ShapeRenderer>();
    // The copy starts on top of the original, so it is moved to where it can be probed separately.
    b->GetNode()->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(b->SharedMaterial(), shared);

    shared->color = ToColor(kGreen);  // both
    auto s = d.Render();
    EXPECT_EQ(d.At(s.get(), -2, 0), kGreen);
    EXPECT_EQ(d.At(s.get(), 2, 0), kGreen);

    // Setting a colour on one renderer gives it a material of its own first, so the change doesn't
    // reach the other square.
    b->SetColor(ToColor(kBlue));  // only the copy
    EXPECT_NE(b->SharedMaterial(), shared);
    s = d.Render();
    EXPECT_EQ(d.At(s.get(), -2, 0), kGreen);
    EXPECT_EQ(d.At(s.get(), 2, 0), kBlue);

    // Alpha 0 makes the square vanish though its renderer and node stay enabled.
    a->GetMaterial().alpha = 0;  // a fade to nothing
    s = d.Render();
    EXPECT_EQ(d.At(s.get(), -2, 0), kBackground);
}

TEST(RenderDrawTest, BrokenAndHugeTransformsDrawSafely) {
    // A body flung to NaN by a bad explosion, and a shape far larger than the screen.
    DrawScene d;
    ShapeRenderer* lost = d.Square("Lost", {0, 0, 0}, 1, kRed);
    // Red at the centre would mean that the NaN had been taken as 0, since this square is nearer
    // than the blue one.
    lost->GetNode()->SetLocalPosition({std::nanf(""), 0, 0});
    ShapeRenderer* huge = d.Square("Huge", {0, 0, 1}, 1, kBlue);
    // At 10 pixels a unit this is 100 million pixels wide, so drawing has to cope with corners far
    // off the surface.
    huge->GetNode()->SetLocalScale({1e7f, 1e7f, 1});
    huge->GetMaterial().alpha = 0.5f;  // blended: the slow path of the software renderer
    auto s = d.Render();
    ASSERT_TRUE(s);
    unsigned c = d.At(s.get(), 0, 0);
    // Half of the background's 0x20 leaves red near 0x10, and blue comes to about (0xff + 0x20) /
    // 2 = 0x8f. The limits leave room for rounding on both.
    EXPECT_LT((c >> 16) & 0xffu, 0x18u);  // half blue over the dark background, no red
    EXPECT_GT(c & 0xffu, 0x80u);
}
