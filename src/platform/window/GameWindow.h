// The game's desktop window: an SDL2 window with a renderer, the pointer and touch input fed into the
// world's pointer routing (screen pixels, origin bottom left), and drawing through the scene
// renderer. One owner of the frame calls PumpEvents, steps the world, and draws only when something
// changed. Whether the screen may sleep is the shell's switch (SdlDeviceSettings).
#pragma once

#include "engine/Key.h"
#include "engine/Vector.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace torvane {

class GlyphLayout;
class Presenter;
class SceneRenderer;
class TextPainter;
class TextureCache;
class World;

class GameWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool softwareRenderer = false;
        // Show only the changed parts of a frame where the output allows it (see Presenter.h).
        bool partialPresent = true;
        std::filesystem::path assets;
        std::filesystem::path generatedAssets;  // the build's generated assets (the font); may be `assets`
        std::string title = "Torvane";
    };

    // What arrived since the last pump.
    struct Events {
        bool quit = false;
        bool resized = false;
        bool input = false;  // pointer, touch or key
        bool pointerDown = false;  // a mouse button or a finger went down
        bool exposed = false;
        std::vector<KeyPress> keysDown;
    };

    // Logs and returns nullptr when no window can be made.
    static std::unique_ptr<GameWindow> Open(const Options& options);
    // The per-user folder the game keeps its records in.
    static std::filesystem::path UserDataFolder();
    // The folder the running program lies in (SDL's base path); empty when SDL cannot tell.
    static std::filesystem::path ProgramFolder();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The drawable size in pixels (the camera's screen size).
    Vec2 PixelSize() const;

    // Feeds pointer and touch events to the world; waits up to `waitMilliseconds` for the first event
    // when asked to (0: do not wait).
    Events PumpEvents(World& world, int waitMilliseconds);

    // Draws the world; true when there is a new frame to present (or `always`, which puts the
    // current frame on the output even when nothing changed).
    bool Draw(World& world, bool always = false);
    void Present();
    // Where the window's text drawing puts each character, for labels with tappable phrases.
    GlyphLayout& Glyphs();

    // The frame drawn last, before it was presented; false (logged) when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    GameWindow() = default;
    Vec2 ToScreen(float windowX, float windowY) const;
    void FitTextureBudget();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextPainter> texts_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<Presenter> presenter_;
};

}  // namespace torvane
