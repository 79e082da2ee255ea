// hoseplay-contact-sheet: one PNG with the opening frame of every map the
// catalogue names, each labelled with its name, to look the maps over side
// by side.
//
//   hoseplay-contact-sheet [--out PATH] [--columns C]
//
// Each map is played headless from boot (its first catalogue index) up to
// the frame play starts, and that frame is drawn at a quarter of the
// headless screen's area with the same software renderer as the game's
// screenshots. A map the workbook lacks gets an empty tile saying so.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Font.h"
#include "game/data/StageDefList.h"
#include "tools/solver/HeadlessStage.h"
#include "tools/solver/StagePlay.h"

namespace {

constexpr int kTileW = 270, kTileH = 480;  // half the headless screen each way
constexpr int kLabelH = 30;
constexpr int kGap = 6;
constexpr int kLabelPixels = 20;

struct Tile {
    std::string label;
    engine::SurfacePtr picture;  // null: nothing to show
};

Tile OpeningOf(int stage, const std::string& dataDir) {
    Tile tile;
    const std::string map = game::StageDefList::GetStageMapName(stage);
    tile.label = std::to_string(stage) + "  " + map;
    solver::HeadlessStage game(stage, 0, dataDir, "");
    if (!game.Started()) {
        tile.label += "  (" + game.Error() + ")";
        return tile;
    }
    if (!game.RunToPlay(solver::StagePlay::kBootCapFrames)) {
        tile.label += "  (no sheet)";
        return tile;
    }
    if (engine::Scene* scene = engine::SceneManager::Current())
        tile.picture = engine::RenderToSurface(*scene, kTileW, kTileH);
    return tile;
}

void DrawLabel(SDL_Surface* sheet, const std::string& text, int x, int y) {
    TTF_Font* font = engine::Font::Get(0, kLabelPixels, true);
    if (!font) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), {240, 240, 240, 255});
    if (!rendered) return;
    SDL_Rect at{x + 6, y + (kLabelH - rendered->h) / 2, rendered->w, rendered->h};
    SDL_Rect clip{x, y, kTileW, kLabelH};
    SDL_SetClipRect(sheet, &clip);
    SDL_BlitSurface(rendered, nullptr, sheet, &at);
    SDL_SetClipRect(sheet, nullptr);
    SDL_FreeSurface(rendered);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "contact.png";
    int columns = 12;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--columns" && i + 1 < argc) {
            columns = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: hoseplay-contact-sheet [--out PATH] [--columns C]\n";
            return 2;
        }
    }
    if (columns < 1 || columns > 64) {
        std::cerr << "hoseplay-contact-sheet: --columns wants 1 to 64\n";
        return 2;
    }
    std::string dataDir =
        (std::filesystem::temp_directory_path() / "hoseplay-contact-XXXXXX").string();
    if (!::mkdtemp(dataDir.data())) {
        std::cerr << "hoseplay-contact-sheet: cannot make a scratch folder\n";
        return 1;
    }

    std::vector<Tile> tiles;
    std::set<std::string> seen;
    for (int stage = 0; stage < game::StageDefList::GetStageNum(); ++stage)
        if (seen.insert(game::StageDefList::GetStageMapName(stage)).second)
            tiles.push_back(OpeningOf(stage, dataDir));
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);

    const int rows = (int(tiles.size()) + columns - 1) / columns;
    const int cellW = kTileW + kGap, cellH = kTileH + kLabelH + kGap;
    engine::SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(
        0, columns * cellW + kGap, rows * cellH + kGap, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!sheet) {
        std::cerr << "hoseplay-contact-sheet: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 28, 30, 38));
    int pictured = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int x = kGap + int(i % size_t(columns)) * cellW;
        const int y = kGap + int(i / size_t(columns)) * cellH;
        SDL_Rect area{x, y, kTileW, kTileH};
        if (tiles[i].picture) {
            SDL_BlitSurface(tiles[i].picture.get(), nullptr, sheet.get(), &area);
            pictured++;
        } else {
            SDL_FillRect(sheet.get(), &area, SDL_MapRGB(sheet->format, 60, 62, 72));
        }
        DrawLabel(sheet.get(), tiles[i].label, x, y + kTileH);
    }
    std::string error;
    if (!engine::SavePNG(sheet.get(), out, &error)) {
        std::cerr << "hoseplay-contact-sheet: " << error << "\n";
        return 1;
    }
    std::cout << out << ": " << tiles.size() << " maps, " << pictured << " pictured\n";
    return 0;
}
