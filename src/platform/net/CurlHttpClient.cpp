/*
 * Posts HTML forms through libcurl without ever blocking the caller's frame. The client starts one
 * certificate store loading on its own thread, and each transfer it makes shares that store. A
 * transfer is configured when constructed but reaches the network only once Poll finds the store
 * ready and adds it to its multi handle. Later polls drive it, and libcurl calls back into Write
 * for the answer's bytes and UseTrustStore for each TLS context from inside those polls. The
 * outcome is held in one result, which stays fixed once the transfer is done.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace torvane {
namespace {

// libcurl's global set-up must come before other use of it. Both the store and the transfers call
// this, and the flag makes every call after the first do nothing.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Names and values are escaped separately, so the '=' and '&' added here stay the only separators:
// the field "a b" with value "1&2" becomes a%20b=1%262.
std::string FormBody(CURL* easy, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    auto escaped = [easy](const std::string& text) {
        // For an empty text the length is 0, which makes curl measure the string itself; the
        // terminator behind data() then gives 0 again.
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

}  // namespace

// The trusted certificates, read on a thread of their own when the client is made: parsing the
// system's bundle takes longer than a frame, and a transfer waits for it without holding a frame.
class TrustStore {
  public:
    explicit TrustStore(std::string extraCaFile) : extraCaFile_(std::move(extraCaFile)) {
        InitCurlOnce();
        loader_ = std::thread([this] { Load(); });
    }
    ~TrustStore() {
        // Load writes to this object's members, so the thread must end before they go; destroying
        // the store can therefore wait for the reading to finish.
        if (loader_.joinable()) loader_.join();
        if (store_) X509_STORE_free(store_);
    }
    // The acquire pairs with the release in Load: whoever sees true also sees the final store_ and
    // error_. Neither may be read before that.
    bool Ready() const { return ready_.load(std::memory_order_acquire); }
    // Once ready: the store, or nullptr with the reason in Error.
    X509_STORE* Store() const { return store_; }
    const std::string& Error() const { return error_; }

  private:
    void Load() {
        X509_STORE* store = X509_STORE_new();
        const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
        // Prefers the bundle path curl was built with, and falls back to OpenSSL's own default
        // places when curl names none.
        bool system = store && (curl && curl->cainfo ? X509_STORE_load_file(store, curl->cainfo) == 1
                                                     : X509_STORE_set_default_paths(store) == 1);
        // No extra file counts as success, and so does a missing store, which is reported by its
        // own message below.
        bool extra = !store || extraCaFile_.empty() || X509_STORE_load_file(store, extraCaFile_.c_str()) == 1;
        if (!store || !system || !extra) {
            error_ = !store    ? "no certificate store"
                     : !system ? "the system's trusted certificates could not be read"
                               : "the extra trusted certificate " + extraCaFile_ + " could not be read";
            if (store) X509_STORE_free(store);
            store = nullptr;
        }
        store_ = store;
        // Must stay the last write, since other threads read store_ and error_ without a lock once
        // this is true.
        ready_.store(true, std::memory_order_release);
    }

    std::string extraCaFile_;
    X509_STORE* store_ = nullptr;
    std::string error_;
    std::atomic<bool> ready_{false};
    std::thread loader_;
};

namespace {

class CurlTransfer : public HttpTransfer {
  public:
    // Only prepares the handles. If that fails the transfer is finished at once, and the first
    // Poll returns true with the reason.
    CurlTransfer(const HttpFormPost& request, std::shared_ptr<TrustStore> trust)
        : maxBody_(request.maxBodyBytes), trust_(std::move(trust)) {
        InitCurlOnce();
        multi_ = curl_multi_init();
        easy_ = curl_easy_init();
        if (!multi_ || !easy_) {
            Finish("the HTTP library could not start a transfer");
            return;
        }
        errorText_[0] = '\0';
        // Kept in a member because curl does not copy the data given as CURLOPT_POSTFIELDS; it has
        // to outlive the transfer.
        body_ = FormBody(easy_, request.fields);
        curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.c_str());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        // Keeps curl from using signals for its timeouts, which do not mix with a program of
        // several threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // 15 seconds become 15000 ms. The floor of 0.001 gives 1 ms, because curl takes 0 as no
        // time limit at all.
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::llround(std::max(0.001, request.timeoutSeconds) * 1000)));
        // Refuses an answer whose announced length is too great; Write counts the bytes as they
        // arrive, for answers that announce none.
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https,http");
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        // curl reads no bundle of its own: the connection gets the store read beforehand.
        curl_easy_setopt(easy_, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy_, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &CurlTransfer::UseTrustStore);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    }

    ~CurlTransfer() override {
        // libcurl wants this order: take the easy handle out of the multi handle, clean it up,
        // then clean up the multi handle.
        if (multi_ && easy_ && added_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }

    bool Poll() override {
        if (done_) return true;
        if (!added_) {
            // Still waiting for the certificates. The handle is not yet added, so curl's timeout
            // is not running either.
            if (!trust_->Ready()) return false;
            if (!trust_->Store()) {
                Finish(trust_->Error());
                return true;
            }
            if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
                Finish("the transfer could not be started");
                return true;
            }
            added_ = true;
        }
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
            // Recorded for failures too, as Finish leaves the status alone. A 404 that arrives
            // whole still ends with CURLE_OK, so it gives ok with status 404.
            result_.status = status;
            if (code == CURLE_OK) {
                result_.ok = true;
                result_.body = std::move(received_);
                done_ = true;
            } else if (tooLong_) {
                // Write stopping the transfer shows up in curl as a mere write error, so the flag
                // supplies the real reason.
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

    // Returning anything but the number of bytes offered makes curl abort. With a limit of 262144
    // and 262000 received, a piece of 144 bytes still fits and one of 145 ends the transfer.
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

    static CURLcode UseTrustStore(CURL*, void* sslContext, void* self) {
        X509_STORE* store = static_cast<CurlTransfer*>(self)->trust_->Store();
        // SSL_CTX_set_cert_store takes over one reference and the context frees it later. Without
        // the extra one, the first context to go would take the shared store with it.
        if (!store || X509_STORE_up_ref(store) != 1) return CURLE_SSL_CACERT_BADFILE;
        SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslContext), store);
        return CURLE_OK;
    }

    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    std::size_t maxBody_;
    // Shared ownership lets a transfer outlive the client that made it.
    std::shared_ptr<TrustStore> trust_;
    bool added_ = false;
    std::string body_;
    std::string received_;
    bool tooLong_ = false;
    bool done_ = false;
    char errorText_[CURL_ERROR_SIZE];
    HttpResult result_;
};

}  // namespace

CurlHttpClient::CurlHttpClient(std::string extraCaFile)
    : trust_(std::make_shared<TrustStore>(std::move(extraCaFile))) {}

CurlHttpClient::~CurlHttpClient() = default;

// The request is needed only during this call: curl copies the URL, and the body and limit are
// kept in the transfer.
std::unique_ptr<HttpTransfer> CurlHttpClient::Post(const HttpFormPost& request) {
    return std::make_unique<CurlTransfer>(request, trust_);
}

std::string CurlHttpClient::ExtraCaFileFromEnvironment() {
    const char* file = std::getenv("TORVANE_CA_FILE");
    return file ? file : "";
}

}  // namespace torvane
