// The game-over screen's share button off Android: the next frame's capture goes to the pictures
// folder under the next free number, and a tip names the folder and the file, or says it failed.
#include "SceneFixture.h"
#include "engine/ScreenCaptures.h"
#include "platform/TempFolder.h"
#include "platform/android/NoAndroidBridge.h"
#include "services/Share.h"
#include "ui/MessageTipUI.h"
#include "ui/UIManager.h"

#include <fstream>

namespace torvane::test {
namespace {

class GameOverShareTest : public SceneFixture {
  protected:
    void SetUp() override {
        ASSERT_FALSE(pictures.Path().empty());
        Share::Setup setup;
        setup.bridge = &bridge;
        setup.captures = &captures;
        setup.dataFolder = data.Path();
        setup.picturesFolder = pictures.Path() / "Pictures";
        world.CreateNode("Share").AddComponent<Share>(setup);
        BuildAndDeal();
        GetBoard().ShowGameOverUI();
        ASSERT_TRUE(scene.gameOverUI->IsShow());
    }
    // The frame is drawn: each capture is "written" as `saved` says.
    std::vector<std::filesystem::path> Draw(bool saved) {
        std::vector<std::filesystem::path> files;
        captures.Serve([&](const std::filesystem::path& file) {
            files.push_back(file);
            if (saved) std::ofstream(file) << "png";
            return saved;
        });
        return files;
    }
    std::string TipText() {
        auto* tip = Singleton<UIManager>::Instance(world).GetPanel<MessageTipUI>("MessageTipUI");
        return tip && tip->IsShow() && tip->content ? tip->content->text : std::string();
    }

    NoAndroidBridge bridge;
    ScreenCaptures captures;
    TempFolder data, pictures;
};

TEST_F(GameOverShareTest, SavesTheNextFrameInThePicturesFolderAndNamesItInATip) {
    std::filesystem::path folder = pictures.Path() / "Pictures";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "torvane-score-4.png") << "an earlier one";
    Tap(*scene.gameOverUI->shareButton);
    EXPECT_EQ(TipText(), "") << "nothing before the frame is drawn";
    EXPECT_EQ(Draw(true), (std::vector<std::filesystem::path>{folder / "torvane-score-5.png"}));
    EXPECT_EQ(TipText(), "图片已保存到 " + folder.string() + "：\ntorvane-score-5.png");
    EXPECT_TRUE(scene.gameOverUI->IsShow()) << "sharing does not leave the screen";
    EXPECT_TRUE(std::filesystem::exists(folder / "torvane-score-4.png"));
}

TEST_F(GameOverShareTest, AFailedCaptureSaysSo) {
    Tap(*scene.gameOverUI->shareButton);
    ASSERT_EQ(Draw(false).size(), 1u);
    EXPECT_EQ(TipText(), "图片保存失败");
}

}  // namespace
}  // namespace torvane::test
