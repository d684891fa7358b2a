// HTTP form posts that proceed while frames go on: a transfer is started, then polled once a frame
// until it has finished; a poll never waits for the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace torvane {

struct HttpFormPost {
    std::string url;
    // Sent as application/x-www-form-urlencoded, in this order.
    std::vector<std::pair<std::string, std::string>> fields;
    double timeoutSeconds = 15;             // the whole transfer, connection included
    std::size_t maxBodyBytes = 256 * 1024;  // a longer answer is a failed transfer
};

struct HttpResult {
    bool ok = false;          // the transfer completed (whatever its status)
    std::string error;        // why it did not; empty when ok
    std::int64_t status = 0;  // 0 without an answer
    std::string body;         // empty unless ok
};

class HttpTransfer {
  public:
    virtual ~HttpTransfer() = default;
    // Moves the transfer on without waiting; true once it has finished (then Result holds).
    virtual bool Poll() = 0;
    virtual const HttpResult& Result() const = 0;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpTransfer> Post(const HttpFormPost& request) = 0;
};

}  // namespace torvane
