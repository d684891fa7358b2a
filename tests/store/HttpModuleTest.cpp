// The HTTP client made on first use, and the module that carries libcurl: loaded from where the
// programs look for it, it posts to a loopback service like the client linked in.
#include "VersionServiceStandIn.h"
#include "platform/TempFolder.h"
#include "platform/net/CurlModule.h"
#include "platform/net/LazyHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace torvane {
namespace {

// Hands out transfers that have finished with the request's address as their body.
class EchoClient : public HttpClient {
  public:
    // Finished from construction: the first Poll returns true, so RunToEnd never sleeps on it.
    class Transfer : public HttpTransfer {
      public:
        explicit Transfer(std::string url) { result_ = {true, "", 200, std::move(url)}; }
        bool Poll() override { return true; }
        const HttpResult& Result() const override { return result_; }

      private:
        HttpResult result_;
    };
    std::unique_ptr<HttpTransfer> Post(const HttpFormPost& request) override {
        return std::make_unique<Transfer>(request.url);
    }
};

HttpFormPost PostTo(std::string url, std::vector<std::pair<std::string, std::string>> fields = {}) {
    HttpFormPost post;
    post.url = std::move(url);
    post.fields = std::move(fields);
    return post;
}

// Polls every 2 ms for at most 20 s. On a timeout it returns whatever Result holds then, so a
// stuck transfer fails the caller's expectations instead of hanging the run. The result is
// returned by value because callers pass transfers that die at the end of their statement.
HttpResult RunToEnd(HttpTransfer& transfer) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!transfer.Poll() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return transfer.Result();
}

TEST(HttpModuleTest, TheClientIsMadeOnTheFirstRequestAndOnlyOnce) {
    int made = 0;
    LazyHttpClient lazy([&made](std::string&) {
        ++made;
        return std::make_unique<EchoClient>();
    });
    EXPECT_EQ(made, 0) << "made before any request";
    // Two different addresses, so the second body proves that the second request reached the
    // client and is not the first result again.
    for (const char* url : {"http://a/", "http://b/"}) {
        auto transfer = lazy.Post(PostTo(url));
        ASSERT_TRUE(transfer);
        EXPECT_EQ(RunToEnd(*transfer).body, url);
    }
    EXPECT_EQ(made, 1);
}

TEST(HttpModuleTest, AClientThatCannotBeMadeFailsEveryRequestWithTheReason) {
    int asked = 0;
    LazyHttpClient lazy([&asked](std::string& error) -> std::unique_ptr<HttpClient> {
        ++asked;
        error = "no module here";
        return nullptr;
    });
    // The second round gets its reason without another call of the factory, so the client has to
    // keep the error text. Post is dereferenced unchecked: even a failure must come back as a
    // transfer.
    for (int i = 0; i < 2; ++i) {
        HttpResult result = RunToEnd(*lazy.Post(PostTo("http://a/")));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "no module here");
        EXPECT_EQ(result.status, 0);
    }
    EXPECT_EQ(asked, 1) << "a missing module is looked for once";
}

TEST(HttpModuleTest, AMissingModuleIsAnErrorNamingIt) {
    test::TempFolder folder;
    std::filesystem::path missing = folder.Path() / kCurlModuleFile;
    std::string error;
    EXPECT_FALSE(LoadCurlModule(missing, error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
}

TEST(HttpModuleTest, TheModuleIsFoundBesideTheProgramOrInstalledBesideBin) {
    // In the last case no file is placed, yet a path under bin is still expected, which gives
    // LoadCurlModule something to name in its error.
    struct Case {
        const char* where;     // the module's place under the prefix, or "" for none
        const char* expected;  // what is found, under the prefix
    } cases[] = {
        {"bin/torvane-curl.so", "bin/torvane-curl.so"},
        {"lib/torvane/torvane-curl.so", "lib/torvane/torvane-curl.so"},
        {"", "bin/torvane-curl.so"},
    };
    for (const Case& c : cases) {
        // A new prefix for each case, so a module placed by an earlier one cannot be found.
        test::TempFolder prefix;
        std::filesystem::create_directories(prefix.Path() / "bin");
        if (*c.where) {
            std::filesystem::create_directories((prefix.Path() / c.where).parent_path());
            // The temporary stream closes at the end of this statement, so the file exists before
            // the search. Its text is no loadable library; the search only has to find it.
            std::ofstream(prefix.Path() / c.where) << "module";
        }
        EXPECT_EQ(FindCurlModule(prefix.Path() / "bin"), prefix.Path() / c.expected)
            << "module in " << c.where;
    }
}

TEST(HttpModuleTest, TheBuiltModulePostsToALoopbackService) {
    test::TempFolder folder;
    test::VersionServiceStandIn service(folder.Path());
    ASSERT_TRUE(service.Ready());
    service.Answer(R"({"ok": 1})");
    setenv("TORVANE_CA_FILE", service.Certificate().c_str(), 1);
    std::string error;
    std::unique_ptr<HttpClient> client = LoadCurlModule(FindCurlModule(TORVANE_BINARY_DIR), error);
    // Cleared before the assertion, which would otherwise leave the variable set for later tests
    // when loading fails. The post comes after this, so the client must have taken the certificate
    // path while it was being loaded.
    unsetenv("TORVANE_CA_FILE");
    ASSERT_TRUE(client) << error;
    HttpResult result = RunToEnd(*client->Post(PostTo(service.Url(), {{"a", "1 2"}})));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"ok": 1})");
    ASSERT_EQ(service.Received().size(), 1u);
    // The space in "1 2" is sent as %20, followed by the literal 2.
    EXPECT_EQ(service.Received()[0].body, "a=1%202");
}

}  // namespace
}  // namespace torvane
