#include "engine/render/DrawFrame.h"

#include <SDL.h>

#include <map>
#include <utility>

namespace engine {
namespace {

std::map<std::pair<int, std::string>, DrawPass>& Passes() {
    static std::map<std::pair<int, std::string>, DrawPass> passes;
    return passes;
}

}  // namespace

void RegisterDrawPass(const std::string& name, int order, DrawPass pass) {
    auto& passes = Passes();
    for (auto it = passes.begin(); it != passes.end();) {
        if (it->first.second == name) it = passes.erase(it);
        else ++it;
    }
    passes[{order, name}] = std::move(pass);
}

void DrawFrame(SDL_Renderer* renderer, Scene& scene) {
    // Cameras come with the renderers; until then the frame is the sky colour.
    SDL_SetRenderDrawColor(renderer, 0x8f, 0xd3, 0xf4, 0xff);
    SDL_RenderClear(renderer);
    for (auto& [key, pass] : Passes()) pass(renderer, scene);
}

}  // namespace engine
