#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace torvane {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string FormBody(CURL* easy, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    auto escaped = [easy](const std::string& text) {
        char* e = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
        std::string out = e ? e : "";
        curl_free(e);
        return out;
    };
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += escaped(name) + '=' + escaped(value);
    }
    return body;
}

class CurlTransfer : public HttpTransfer {
  public:
    CurlTransfer(const HttpFormPost& request, const std::string& extraCaFile)
        : maxBody_(request.maxBodyBytes), extraCaFile_(extraCaFile) {
        InitCurlOnce();
        multi_ = curl_multi_init();
        easy_ = curl_easy_init();
        if (!multi_ || !easy_) {
            Finish("the HTTP library could not start a transfer");
            return;
        }
        errorText_[0] = '\0';
        body_ = FormBody(easy_, request.fields);
        curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.c_str());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::llround(std::max(0.001, request.timeoutSeconds) * 1000)));
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https,http");
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!extraCaFile_.empty()) {
            // The extra certificate joins this transfer's store only, never the shared cached one.
            curl_easy_setopt(easy_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
            curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &CurlTransfer::AddExtraCa);
            curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
        }
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) Finish("the transfer could not be started");
    }

    ~CurlTransfer() override {
        if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }

    bool Poll() override {
        if (done_) return true;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            Finish("the transfer broke off");
            return true;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) continue;
            CURLcode code = message->data.result;
            long status = 0;
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
            result_.status = status;
            if (code == CURLE_OK) {
                result_.ok = true;
                result_.body = std::move(received_);
                done_ = true;
            } else if (tooLong_) {
                Finish("the answer is longer than " + std::to_string(maxBody_) + " bytes");
            } else {
                Finish(std::string(curl_easy_strerror(code)) + (errorText_[0] ? ": " : "") + errorText_);
            }
        }
        return done_;
    }

    const HttpResult& Result() const override { return result_; }

  private:
    void Finish(std::string error) {
        result_.ok = false;
        result_.error = std::move(error);
        result_.body.clear();
        done_ = true;
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<CurlTransfer*>(self);
        std::size_t bytes = size * count;
        if (transfer->received_.size() + bytes > transfer->maxBody_) {
            transfer->tooLong_ = true;
            return 0;  // stops the transfer
        }
        transfer->received_.append(data, bytes);
        return bytes;
    }

    static CURLcode AddExtraCa(CURL*, void* sslContext, void* self) {
        const std::string& file = static_cast<CurlTransfer*>(self)->extraCaFile_;
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in || !store) {
            if (in) std::fclose(in);
            return CURLE_SSL_CACERT_BADFILE;
        }
        int added = 0;
        while (X509* certificate = PEM_read_X509(in, nullptr, nullptr, nullptr)) {
            if (X509_STORE_add_cert(store, certificate) == 1) ++added;
            X509_free(certificate);
        }
        std::fclose(in);
        return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
    }

    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    std::size_t maxBody_;
    std::string extraCaFile_;
    std::string body_;
    std::string received_;
    bool tooLong_ = false;
    bool done_ = false;
    char errorText_[CURL_ERROR_SIZE];
    HttpResult result_;
};

}  // namespace

CurlHttpClient::CurlHttpClient(std::string extraCaFile) : extraCaFile_(std::move(extraCaFile)) {}

std::unique_ptr<HttpTransfer> CurlHttpClient::Post(const HttpFormPost& request) {
    return std::make_unique<CurlTransfer>(request, extraCaFile_);
}

std::string CurlHttpClient::ExtraCaFileFromEnvironment() {
    const char* file = std::getenv("TORVANE_CA_FILE");
    return file ? file : "";
}

}  // namespace torvane
