#include "foundation/HttpClient.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace morvak {

namespace {


struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, CurlDeleter>;

CurlPtr OpenHandle()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return CurlPtr(ready ? curl_easy_init() : nullptr);
}

// "scheme://host:port/target"; empty when the server names another scheme.
std::string RequestUrl(const HttpEndpoint& endpoint, const QString& target)
{
    QString server = endpoint.address.trimmed();
    while (server.endsWith(QLatin1Char('/'))) server.chop(1);
    if (!server.contains(QStringLiteral("://"))) server = QStringLiteral("https://") + server;
    const QString scheme = server.section(QStringLiteral("://"), 0, 0).toLower();
    if (scheme != u"https" && (scheme != u"http" || endpoint.httpsOnly)) return {};
    QString url = server;
    if (endpoint.port != 0) url += QLatin1Char(':') + QString::number(endpoint.port);
    if (!target.startsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    return (url + target).toStdString();
}

// Adds one header line; curl keeps its own copy.
bool AddHeader(HeaderList& headers, const std::string& line)
{
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (!grown) return false;
    headers.release();
    headers.reset(grown);
    return true;
}

struct ReplySink {
    CURL* curl = nullptr;
    size_t maxBytes = 0;
    bool anyStatus = false;
    size_t maxOtherStatusBytes = 0;
    std::vector<uint8_t> body;
    bool started = false;
    bool otherStatus = false;  // the status is not 200
    bool cut = false;          // another status's body, cut at maxOtherStatusBytes
};

// On the first piece: refuses the body of a reply whose status is not 200 and reserves room
// for an announced length.
bool StartReply(ReplySink& sink)
{
    sink.started = true;
    long status = 0;
    if (curl_easy_getinfo(sink.curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) return false;
    if (status != 200 && !sink.anyStatus) return false;
    sink.otherStatus = status != 200;
    if (sink.otherStatus) sink.maxBytes = std::min(sink.maxBytes, sink.maxOtherStatusBytes);
    curl_off_t announced = -1;
    if (curl_easy_getinfo(sink.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0)
        sink.body.reserve(std::min(static_cast<size_t>(announced), sink.maxBytes));
    return true;
}

// Appends one piece of the reply body; a short count stops the transfer. Another status's body
// is kept up to its limit.
size_t CollectReply(char* data, size_t size, size_t count, void* context)
{
    auto* sink = static_cast<ReplySink*>(context);
    const size_t length = size * count;
    if (!sink->started && !StartReply(*sink)) return 0;
    if (length > sink->maxBytes - sink->body.size()) {
        if (!sink->otherStatus) return 0;
        sink->body.insert(sink->body.end(), data, data + (sink->maxBytes - sink->body.size()));
        sink->cut = true;
        return 0;
    }
    sink->body.insert(sink->body.end(), data, data + length);
    return length;
}

bool SetUpRequest(CURL* curl, const std::string& url, const HttpEndpoint& endpoint, const uint8_t* body,
                  size_t length, ReplySink& sink)
{
    static const uint8_t empty = 0;
    return curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_USERAGENT, "User-Agent") == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long{endpoint.connectTimeoutMs}) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long{endpoint.totalTimeoutMs}) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t{endpoint.maxReplyBytes}) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_POST, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body ? body : &empty) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(length)) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CollectReply) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink) == CURLE_OK &&
           (endpoint.caFile.isEmpty() ||
            curl_easy_setopt(curl, CURLOPT_CAINFO, endpoint.caFile.toLocal8Bit().constData()) == CURLE_OK);
}

int32_t TransferFailure(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return kHttpPostConnectFailed;
    default:
        return kHttpPostSendFailed;
    }
}

}  // namespace

int32_t HttpPostRequest(const HttpEndpoint& endpoint, const QString& target, const std::string& header,
                        const uint8_t* body, size_t length, std::vector<uint8_t>& reply, long* status)
{
    long received = 0;
    if (!status) status = &received;
    *status = 0;
    const CurlPtr curl = OpenHandle();
    if (!curl) return kHttpPostOpenFailed;
    const std::string url = RequestUrl(endpoint, target);
    if (url.empty()) return kHttpPostConnectFailed;
    ReplySink sink;
    sink.curl = curl.get();
    sink.maxBytes = static_cast<size_t>(std::max<int64_t>(endpoint.maxReplyBytes, 0));
    sink.anyStatus = endpoint.readAnyStatus;
    sink.maxOtherStatusBytes = static_cast<size_t>(std::max<int64_t>(endpoint.maxOtherStatusBytes, 0));
    if (!SetUpRequest(curl.get(), url, endpoint, body, length, sink)) return kHttpPostRequestFailed;
    HeaderList headers;
    // curl's own Accept and Expect headers are dropped; the request carries only what is asked.
    if (!AddHeader(headers, "Accept:") || !AddHeader(headers, "Expect:") || !AddHeader(headers, header))
        return kHttpPostHeaderFailed;
    if (!AddHeader(headers, "Content-Length: " + std::to_string(length))) return kHttpPostLengthFailed;
    if (curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get()) != CURLE_OK) return kHttpPostHeaderFailed;
    const CURLcode sent = curl_easy_perform(curl.get());
    const bool statusKnown = curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, status) == CURLE_OK;
    if (!statusKnown) *status = 0;
    if (*status != 0 && *status != 200 && !endpoint.readAnyStatus) return kHttpPostStatusFailed;  // whatever its body did
    if (sent != CURLE_OK && !sink.cut) return TransferFailure(sent);
    if (!statusKnown || *status == 0) return kHttpPostStatusFailed;
    reply.insert(reply.end(), sink.body.begin(), sink.body.end());
    return *status == 200 ? kHttpPostOk : kHttpPostStatusFailed;
}

}  // namespace morvak
