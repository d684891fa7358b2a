// HTTP over libcurl's multi interface. TLS always verifies the peer and its host name against the
// system's trusted certificates; `extraCaFile` (a PEM file, for test services) is trusted as well.
#pragma once

#include "platform/net/HttpClient.h"

#include <string>

namespace torvane {

class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(std::string extraCaFile = {});
    std::unique_ptr<HttpTransfer> Post(const HttpFormPost& request) override;

    // The extra trusted certificate named by $TORVANE_CA_FILE, or "".
    static std::string ExtraCaFileFromEnvironment();

  private:
    std::string extraCaFile_;
};

}  // namespace torvane
