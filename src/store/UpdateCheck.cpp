// HYKBManager's update path: the request to the store's version service, the evaluation of its
// answer and the prompt, and the small store operations other screens use.
#include "app/HYKBManager.h"

#include "app/Main.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "platform/Clock.h"
#include "platform/Md5.h"
#include "platform/StoreApp.h"
#include "platform/net/HttpClient.h"
#include "store/KBUpdatePanel.h"
#include "store/StoreGameIds.h"
#include "store/StoreSignature.h"

namespace torvane {
namespace {

// The answer goes to the log whole only while it is short; a longer one is cut.
std::string ForLog(const std::string& body) {
    // Counted in bytes: a body of 2000 is logged whole, one of 2001 loses its last byte and gains
    // the ellipsis.
    constexpr std::size_t kLongest = 2000;
    return body.size() <= kLongest ? body : body.substr(0, kLongest) + "…";
}

}  // namespace

// Fetches the answer and leaves the decision to the overload below. Each early exit calls
// HideUIRoot first, so a failed check does not hold the player back from the game.
Sequence HYKBManager::CheckUpdate() {
    if (!signingText_ || !services_.http) {
        Log::Error("store", "the update check cannot be signed or sent in this build; going on to the game");
        HideUIRoot();
        co_return;
    }
    const std::string gameid = GetHYKBGameId(gameType);
    const std::string ts = GetTimeSpan();
    // The token is computed over the same gameid and ts that are posted; taking the time again for
    // the form could make the two disagree.
    const std::string token = RequestToken(gameid, *signingText_, ts);
    HttpFormPost post;
    post.url = checkUpdateUrl;
    post.fields = {{"gameid", gameid}, {"ac", "readgameversion"}, {"ts", ts}, {"token", token}};
    post.timeoutSeconds = services_.timeoutSeconds;
    post.maxBodyBytes = kCheckUpdateBodyLimit;
    // The token stays out of the log: beside its time stamp it could be replayed to the service.
    Log::Info("store", "POST {} gameid={}&ac=readgameversion&ts={}", checkUpdateUrl, gameid, ts);
    // Owned by the coroutine, so the transfer survives the waits between frames while it is
    // polled.
    std::unique_ptr<HttpTransfer> transfer = services_.http->Post(post);
    updateInFlight_ = true;
    while (!transfer->Poll()) co_await NextFrame();
    updateInFlight_ = false;

    const HttpResult& answer = transfer->Result();
    Log::Info("store", "error: {} code: {} text: {}", answer.error, answer.status, ForLog(answer.body));
    // A failed transfer is parsed as an empty body, which is not JSON, so it takes the same exit
    // as a malformed answer.
    std::optional<CheckUpdateData> cud = ParseCheckUpdateData(answer.ok ? answer.body : std::string());
    if (!cud) {
        Log::Info("store", "解析失败");
        HideUIRoot();
        co_return;
    }
    if (!cud->result) {
        Log::Info("store", "result 解析失败");
        HideUIRoot();
        co_return;
    }
    Log::Info("store", "解析成功 : {}", cud->code.value_or(""));
    CheckUpdate(*cud);
}

void HYKBManager::CheckUpdate(const CheckUpdateData& cud) {
    // An absent optional equals no text: a missing code fails the first test, while a missing
    // force_update passes the last one and still allows the prompt.
    bool wanted = cud.code == "100" && cud.result && cud.result->force_update != "-1";
    if (wanted) {
        int latest = LastVersionPiece(cud.result->last_client_version.value_or(""));
        // Only the last piece counts: with "1.4.27" a curVersion of 26 brings up the prompt and 27
        // does not.
        if (Singleton<Main>::Instance(GetWorld()).curVersion < latest) {
            Log::Info("store", "版本比较低，需要弹窗");
            if (!kbUpdatePanel) {
                Log::Error("store", "no update prompt in this scene; going on to the game");
                HideUIRoot();
                return;
            }
            // The callbacks stay in the panel after this call returns, so they hold a handle and
            // test it instead of keeping `this`.
            Handle<HYKBManager> self(this);
            kbUpdatePanel->Show(
                cud,
                [self] {
                    HYKBManager* manager = self.Get();
                    if (!manager) return;
                    // The title is read at the click, not when the prompt was shown. This action
                    // leaves the prompt standing; only the dismiss action hides the root.
                    EGameType present = Singleton<Main>::Instance(manager->GetWorld()).gameType;
                    manager->OpenOnHYKBApp(GetHYKBGameId(present));
                },
                [self] {
                    if (HYKBManager* manager = self.Get()) manager->HideUIRoot();
                });
            // Falling through to the HideUIRoot below would hide the prompt just shown.
            return;
        }
        Log::Info("store", "当前版本比较高,不需要弹窗");
    }
    HideUIRoot();
}

std::string HYKBManager::GetHYKBGameId(EGameType game) {
    return StoreGameIdOf(game);
}

std::string HYKBManager::MD5Str(const std::string& input) {
    return Md5Hex(Md5OfBytes(input));
}

std::string HYKBManager::GetTimeSpan() const {
    // Static, so the fallback is made once and the reference below can bind to it; a clock from
    // the services takes precedence.
    static const SystemClock systemClock;
    const Clock& clock = services_.clock ? *services_.clock : systemClock;
    return TimeSpanAt(clock.UnixMillis());
}

void HYKBManager::OpenOnHYKBApp(const std::string& gameId) {
    if (!services_.storeApp) {
        Log::Error("store", "no store app or browser in this build; the store page of {} is not opened",
                   gameId);
        return;
    }
    services_.storeApp->OpenOnHYKB(gameId);
}

}  // namespace torvane
