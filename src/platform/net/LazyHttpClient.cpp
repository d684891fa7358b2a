/*
 * Puts off making the real client until the first Post, then forwards requests to it, or answers
 * them with a transfer that has already failed.
 */
#include "platform/net/LazyHttpClient.h"

#include <utility>

namespace torvane {
namespace {

// A transfer that has already failed.
class FailedTransfer : public HttpTransfer {
  public:
    explicit FailedTransfer(std::string error) { result_.error = std::move(error); }
    bool Poll() override { return true; }
    const HttpResult& Result() const override { return result_; }

  private:
    HttpResult result_;
};

}  // namespace

LazyHttpClient::LazyHttpClient(Maker maker) : maker_(std::move(maker)) {}

std::unique_ptr<HttpTransfer> LazyHttpClient::Post(const HttpFormPost& request) {
    if (maker_) {
        // exchange empties maker_ before the call runs, so a second Post skips this block; error_
        // keeps the reason for later posts.
        client_ = std::exchange(maker_, nullptr)(error_);
        if (!client_ && error_.empty()) error_ = "no HTTP client";
    }
    if (!client_) return std::make_unique<FailedTransfer>(error_);
    return client_->Post(request);
}

}  // namespace torvane
