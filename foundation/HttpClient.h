#pragma once
// HTTP POST through libcurl: one request, its status and reply body, with time-outs.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvak {

// Results of HttpPostRequest.
enum HttpPostResult : int32_t {
    kHttpPostOk = 0,
    kHttpPostOpenFailed = -501,        // no transfer handle
    kHttpPostConnectFailed = -502,     // bad server address, unknown host, or connection refused
    kHttpPostRequestFailed = -503,     // the request could not be set up
    kHttpPostHeaderFailed = -504,      // the caller's header could not be added
    kHttpPostLengthFailed = -505,      // the Content-Length header could not be added
    kHttpPostSendFailed = -506,        // sending or receiving failed, a time-out struck, or the reply was too long
    kHttpPostStatusFailed = -507,      // a status other than 200, or none
};

// Where a request goes. address is "https://host" (certificates verified) or "http://host"; a
// host without a scheme means https. Time-outs in milliseconds; the total time-out covers the
// whole request, reply included. A reply body longer than maxReplyBytes is not received.
struct HttpEndpoint {
    QString address;
    uint16_t port = 0;
    int32_t connectTimeoutMs = 10000;
    int32_t totalTimeoutMs = 60000;
    int64_t maxReplyBytes = int64_t{16} << 20;
    // A PEM file of CA certificates trusted besides the system's certificate folder; empty: the
    // system's certificates only.
    QString caFile;
    // Only "https://" addresses (or none) are accepted; any other scheme cannot connect.
    bool httpsOnly = false;
    // The body of a reply whose status is not 200 is received too (returned with -507), its first
    // maxOtherStatusBytes only: the transfer stops there.
    bool readAnyStatus = false;
    int64_t maxOtherStatusBytes = int64_t{64} << 10;
};

// POSTs body to endpoint + target with one extra header line ("Name: value") and its
// Content-Length. On status 200 the reply body is appended to reply; any other status or a
// failure gives its negative code and appends nothing. The body of a reply with another status
// is not read (with readAnyStatus its start is appended, and a failure while reading it gives that
// failure's code); a body over maxReplyBytes (announced or received) stops the transfer with -506.
// status, when given, receives the reply's status (0 when none came).
int32_t HttpPostRequest(const HttpEndpoint& endpoint, const QString& target, const std::string& header,
                        const uint8_t* body, size_t length, std::vector<uint8_t>& reply, long* status = nullptr);

}  // namespace morvak
