// Builds the game scene in a world: the services (texts, sound, card pictures, achievements), the UI
// root canvas and the panel manager, the camera sizing, every screen with the main board inside the
// play screen, and last the progress controller, whose activation loads the records, shows the start
// screen and starts the music.
#pragma once

#include "screens/DocumentAddresses.h"

#include <string>

namespace torvane {

class AboutUI;
class AchievementUI;
class AudioOutput;
class Browser;
class CardCollectUI;
class Clock;
class GlyphLayout;
class PrivacyUI;
class RateUsPanel;
class RecordUI;
class GameCtrl;
class GameOverUI;
class LeaderboardUI;
class GuideUI;
class Node;
class PauseUI;
class PlayUI;
class Prefs;
class StartUI;
class SystemLocale;
class World;

struct GameSceneOptions {
    Prefs* prefs = nullptr;                // required
    AudioOutput* audio = nullptr;          // required
    const SystemLocale* locale = nullptr;  // nullptr reads the environment
    std::string languageOverride;          // --lang
    std::string assetsFolder = "assets";
    std::string showVersion;
    Browser* browser = nullptr;  // nullptr: documents are not opened (logged)
    DocumentAddresses documents;
    GlyphLayout* glyphLayout = nullptr;  // the window's text layout; nullptr estimates it
    Node* parent = nullptr;  // the scene's root; nullptr: the world's root
    // The promotion carousel's pages: a title of ours and the player group, and the Android market
    std::string promotedTitleUrl;
    std::string qqGroupUrl;
    std::string marketUrl = "https://play.example.com/store/apps";
    const Clock* clock = nullptr;  // dates the leaderboard's runs; nullptr: the system's clock
};

struct GameScene {
    GameCtrl* gameCtrl = nullptr;
    StartUI* startUI = nullptr;
    PlayUI* playUI = nullptr;
    PauseUI* pauseUI = nullptr;
    GameOverUI* gameOverUI = nullptr;
    GuideUI* guideUI = nullptr;
    RecordUI* recordUI = nullptr;
    LeaderboardUI* leaderboardUI = nullptr;
    AchievementUI* achievementUI = nullptr;
    CardCollectUI* cardCollectUI = nullptr;
    AboutUI* aboutUI = nullptr;
    PrivacyUI* privacyUI = nullptr;
    RateUsPanel* rateUsPanel = nullptr;
};

GameScene BuildGameScene(World& world, const GameSceneOptions& options);

// The screen changed size (a resized window): the camera, its edge points and the canvas follow it
// by the same rules as at start, so the game stays whole in any shape.
void FitSceneToScreen(World& world, float widthPixels, float heightPixels);

}  // namespace torvane
