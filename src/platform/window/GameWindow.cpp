#include "platform/window/GameWindow.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/TextPainter.h"
#include "platform/sdl/TextureCache.h"
#include "platform/window/KeyNames.h"
#include "platform/window/Presenter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace torvane {

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options) {
    // Only what the game uses: joystick and sensor subsystems would wake an idle game periodically.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, not also as a mouse
    // The screen's sleep is the shell's to switch (SdlDeviceSettings), not video start-up's.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("window", "SDL video: {}", SDL_GetError());
        return nullptr;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error("window", "SDL_ttf: {}", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // runs the destructor, which copes with a window or renderer that was never made and shuts the
    // video subsystem down again.
    std::unique_ptr<GameWindow> w(new GameWindow());
    // Made at once for the renderer it gets: SDL would otherwise make the window again for GL, and
    // the player would see two windows map. The software renderer draws into the window's own
    // surface, never through GL (which costs a GL driver's start and memory).
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.softwareRenderer)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        windowFlags |= SDL_WINDOW_OPENGL;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, windowFlags);
    if (!w->window_ && (windowFlags & SDL_WINDOW_OPENGL)) {
        // No GL here: a plain window, which the software renderer below will draw.
        Log::Error("window", "no GL window ({}), opening a plain one", SDL_GetError());
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, windowFlags & ~SDL_WINDOW_OPENGL);
    }
    if (!w->window_) {
        Log::Error("window", "cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = options.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags);
    if (!w->renderer_ && !options.softwareRenderer) {
        Log::Error("window", "no accelerated renderer ({}), drawing in software", SDL_GetError());
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        Log::Error("window", "cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    // Applies to fills and lines drawn with alpha; SDL textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    w->textures_ = std::make_unique<TextureCache>(w->renderer_, options.assets);
    // The renderer is asked what it is, since the fallback above can end in software drawing even
    // when the options did not request it.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        w->textures_->SetExactSizes(true);
    w->FitTextureBudget();
    w->texts_ = std::make_unique<TextPainter>(w->renderer_, FontLocator::Regular(options.generatedAssets),
                                              FontLocator::Bold(options.generatedAssets));
    w->scene_ = std::make_unique<SceneRenderer>(w->renderer_, *w->textures_, *w->texts_);
    w->scene_->background = {0.12f, 0.17f, 0.36f, 1};
    w->presenter_ = Presenter::For(w->window_, w->renderer_, options.partialPresent);
    // The scene may paint only what changed onto the output just when the presenter leaves those
    // pixels in place between frames.
    if (w->presenter_->KeepsOutput()) w->scene_->SetFrameKeeping(SceneRenderer::FrameKeeping::Output);
    return w;
}

std::filesystem::path GameWindow::ProgramFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::filesystem::path folder = path;
    SDL_free(path);
    // For "/opt/game/" the parent path is "/opt/game": only the trailing separator goes, no folder
    // level is lost.
    return folder.parent_path();  // SDL ends it with a separator
}

std::filesystem::path GameWindow::UserDataFolder() {
    // SDL builds the path from these two strings and creates the folder; changing either would
    // leave existing player data behind in the old one.
    char* path = SDL_GetPrefPath("Zelk", "Torvane");
    if (!path) {
        Log::Error("window", "no per-user data folder ({}), using the working folder", SDL_GetError());
        return std::filesystem::current_path();
    }
    std::filesystem::path folder = path;
    SDL_free(path);
    return folder;
}

// Members would otherwise be destroyed after this body, and so after the renderer their textures
// belong to. The scene goes before the texts and textures it was given by reference. Resetting an
// empty pointer does nothing, so a half-opened window passes through here too.
GameWindow::~GameWindow() {
    presenter_.reset();
    scene_.reset();
    texts_.reset();
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 GameWindow::PixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Mouse positions come in window units, which are fewer than pixels on a high-DPI screen. With a
// 540x960 window and a 1080x1920 output, (100, 200) scales to (200, 400) and flips to (200, 1520).
Vec2 GameWindow::ToScreen(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 pixels = PixelSize();
    float sx = ww > 0 ? pixels.x / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? pixels.y / static_cast<float>(wh) : 1;
    return {windowX * sx, pixels.y - windowY * sy};  // the engine's y grows upward
}

GameWindow::Events GameWindow::PumpEvents(World& world, int waitMilliseconds) {
    Events events;
    SDL_Event e;
    // Only the first event is waited for; the loop then drains the queue by polling. A wait that
    // times out skips the loop and returns empty events.
    bool have = waitMilliseconds > 0 ? SDL_WaitEventTimeout(&e, waitMilliseconds) != 0 : SDL_PollEvent(&e) != 0;
    PointerRouter& input = world.Input();
    Vec2 pixels = PixelSize();
    while (have) {
        switch (e.type) {
            case SDL_QUIT: events.quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    events.resized = true;
                    FitTextureBudget();
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) events.exposed = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The kept frame lost its pixels.
                scene_->Invalidate();
                events.exposed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) input.PointerDown(0, ToScreen(e.button.x, e.button.y));
                events.input = true;
                events.pointerDown = true;
                break;
            case SDL_MOUSEMOTION:
                // Motion without the left button held is dropped and does not count as input, so
                // hovering alone reports nothing.
                if (e.motion.state & SDL_BUTTON_LMASK) {
                    input.PointerMove(0, ToScreen(e.motion.x, e.motion.y));
                    events.input = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(0, ToScreen(e.button.x, e.button.y));
                events.input = true;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers get ids after the mouse's 0.
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xffff);
                // Touch positions are fractions of the window, so they scale by the output size
                // directly: (0.25, 0.25) on 1080x1920 becomes (270, 1440).
                Vec2 at{e.tfinger.x * pixels.x, pixels.y - e.tfinger.y * pixels.y};
                if (e.type == SDL_FINGERDOWN) {
                    input.PointerDown(id, at);
                    events.pointerDown = true;
                }
                if (e.type == SDL_FINGERMOTION) input.PointerMove(id, at);
                if (e.type == SDL_FINGERUP) input.PointerUp(id, at);
                events.input = true;
                break;
            }
            case SDL_KEYDOWN:
                // Auto-repeats and keys without an engine name stay out of keysDown, yet still set
                // the input flag.
                if (auto key = EngineKey(e.key.keysym.sym); key && !e.key.repeat)
                    events.keysDown.push_back({*key, (e.key.keysym.mod & KMOD_SHIFT) != 0});
                events.input = true;
                break;
            default: break;
        }
        have = SDL_PollEvent(&e) != 0;
    }
    return events;
}

bool GameWindow::Draw(World& world, bool always) {
    // This must come before Render: the presenter may swap here and lose the output's pixels, and
    // the scene then has to repaint the whole frame.
    if (presenter_->BeginFrame()) scene_->Invalidate();
    return scene_->Render(world, always);
}

void GameWindow::FitTextureBudget() {
    // Pictures grow with the window. Three screenfuls hold a screen's rasters and the next one's while
    // they cross; more only keeps rasters of screens left long ago, and a session's peak memory with it.
    Vec2 pixels = PixelSize();
    const auto screenful = static_cast<std::size_t>(pixels.x * pixels.y) * 4;
    textures_->SetBudget(std::max(TextureCache::kDefaultBudget, screenful * 3));
}

void GameWindow::Present() { presenter_->Present(scene_->Changed()); }

GlyphLayout& GameWindow::Glyphs() {
    return *texts_;
}

bool GameWindow::SaveScreenshot(const std::filesystem::path& file) {
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // Written aside and renamed, so whoever waits for the file never reads half a picture.
    std::filesystem::path partial = file;
    partial += ".part";
    // A failed write returns before the rename, leaving an earlier picture under the final name
    // untouched.
    if (!Screenshot::SavePng(renderer_, partial.string())) return false;
    // The error_code overload reports failure instead of throwing, and resets the code on success,
    // so an error from creating the folders does not decide the result.
    std::filesystem::rename(partial, file, ignored);
    if (ignored) Log::Error("window", "screenshot {}: {}", file.string(), ignored.message());
    return !ignored;
}

}  // namespace torvane
