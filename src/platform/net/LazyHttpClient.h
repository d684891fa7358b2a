// An HTTP client made on the first request, not before: the game's first picture does not wait for
// the library behind it (libcurl with its TLS tree) to be loaded. If it cannot be made, every
// request fails at once with the reason the maker gave, and the maker is not asked again.
#pragma once

#include "platform/net/HttpClient.h"

#include <functional>
#include <memory>
#include <string>

namespace torvane {

class LazyHttpClient : public HttpClient {
  public:
    // Gives the real client, or nullptr with the reason in its argument.
    using Maker = std::function<std::unique_ptr<HttpClient>(std::string& error)>;

    explicit LazyHttpClient(Maker maker);
    std::unique_ptr<HttpTransfer> Post(const HttpFormPost& request) override;

  private:
    Maker maker_;
    std::unique_ptr<HttpClient> client_;
    std::string error_;  // why the client could not be made, once the maker has been asked
};

}  // namespace torvane
