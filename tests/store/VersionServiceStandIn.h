// Test helper: a stand-in for the store's version service on loopback HTTPS, with a self-signed
// certificate made for it in the test's own folder. It answers every POST on the service's path
// with the body it is given (after an optional delay, or never), and keeps every request it got.
#pragma once

#include "platform/TempFolder.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace torvane::test {

inline constexpr const char* kServicePath = "/hykb/gave/api/ApiGameActionV2.php";

// A self-signed certificate for localhost and 127.0.0.1 (cert.pem, key.pem under `folder`); false
// when the openssl command failed.
inline bool MakeCertificate(const std::filesystem::path& folder, const std::string& stem) {
    std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
        " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
        (folder / (stem + "-key.pem")).string() + "' -out '" + (folder / (stem + ".pem")).string() +
        "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

struct ReceivedRequest {
    std::string body;
    std::string contentType;
};

class VersionServiceStandIn {
  public:
    enum class Mode { Answer, Hang };

    // Serves with the certificate `stem` made in `folder` (made here when missing).
    VersionServiceStandIn(const std::filesystem::path& folder, const std::string& stem = "service") {
        if (!std::filesystem::exists(folder / (stem + ".pem"))) made_ = MakeCertificate(folder, stem);
        certificate_ = folder / (stem + ".pem");
        server_ = std::make_unique<httplib::SSLServer>(certificate_.c_str(),
                                                       (folder / (stem + "-key.pem")).c_str());
        server_->Post(kServicePath, [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            received_.push_back({request.body, request.get_header_value("Content-Type")});
            if (mode_ == Mode::Hang) {
                stopped_.wait(lock, [this] { return stopping_; });
                return;
            }
            if (delay_.count() > 0) stopped_.wait_for(lock, delay_, [this] { return stopping_; });
            response.set_content(body_, "application/json");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        // Bound already: a connection made before the loop runs waits in the backlog.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    ~VersionServiceStandIn() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    bool Ready() const { return port_ > 0 && server_->is_valid(); }
    const std::filesystem::path& Certificate() const { return certificate_; }
    std::string Host() const { return "localhost:" + std::to_string(port_); }
    std::string Url() const { return "https://" + Host() + kServicePath; }

    void Answer(std::string body, std::chrono::milliseconds delay = {}) {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Answer;
        body_ = std::move(body);
        delay_ = delay;
    }
    void Hang() {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Hang;
    }
    std::vector<ReceivedRequest> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

  private:
    bool made_ = true;
    std::filesystem::path certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    Mode mode_ = Mode::Answer;
    std::string body_;
    std::chrono::milliseconds delay_{};
    std::vector<ReceivedRequest> received_;
};

}  // namespace torvane::test
