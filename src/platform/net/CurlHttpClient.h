// HTTP over libcurl's multi interface. TLS always verifies the peer and its host name against the
// system's trusted certificates; `extraCaFile` (a PEM file, for test services) is trusted as well.
// The certificates are read on a thread of their own from the moment the client is made.
#pragma once

#include "platform/net/HttpClient.h"

#include <memory>
#include <string>

namespace torvane {

class TrustStore;

class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(std::string extraCaFile = {});
    ~CurlHttpClient() override;
    std::unique_ptr<HttpTransfer> Post(const HttpFormPost& request) override;

    // The extra trusted certificate named by $TORVANE_CA_FILE, or "".
    static std::string ExtraCaFileFromEnvironment();

  private:
    std::shared_ptr<TrustStore> trust_;
};

}  // namespace torvane
