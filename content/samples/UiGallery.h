#pragma once
// The UI gallery (--sample ui): one screen built on SimpleUIBase with every
// kind of widget the game's screens use, the black screen fading in at start,
// and the input blocker. Its report adds "ui": {"last_button", "clicks"}.
namespace content {

void RegisterUiGallerySample();

}  // namespace content
