/*
 * Drives the process-wide DataService against a LoopbackHttpServer and checks both the HTTP
 * requests it sends and the result codes it returns. Each test signs in with fixed credentials
 * aimed at the server's port. It then calls the service's own methods, or Call with a lambda on
 * DataServiceCredentials, and inspects the requests the server recorded. Python, run as a child
 * process, gives an independent reading of the wire format: an MD5 of the signed text, urllib's
 * form parser and the e-mail package's multipart parser. TearDown clears credentials and owner,
 * because the singleton would otherwise carry one test's state into the next.
 */
#include "foundation/DataService.h"

#include "tests/foundation/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QFileInfo>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <json/json.h>
#include <memory>
#include <regex>

namespace data_service_test {

using namespace morvak;
using qdktest::LoopbackHttpServer;
using qdktest::RecordedRequest;

namespace {

// The signing token and secret go into the signature only; the query carries the query token.
// SignatureMatchesIndependentDigest checks that neither of the first two appears in any header,
// target or body.
const char kSecret[] = "s3cret-Secret";
const char kSigningToken[] = "sign-Token";
const char kQueryToken[] = "query-Token";

// A well-formed print reply: ret 0 with a text data field. PrintReplies expects it to give result
// 0 and data "X1".
const char kPrintOk[] = R"({"ret":0,"msg":"","data":"X1"})";

// The system's Python: version managers' launchers take seconds to start.
QString PythonProgram()
{
    // The absolute path is checked first, so SetUp can skip the suite when neither it nor a
    // python3 on the PATH is found.
    return QFileInfo::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3");
}

// Runs Python on input and gives what it prints.
std::string Python(const char* script, const std::string& input)
{
    // A nonzero exit fails the test, but the output is still returned, so callers go on parsing
    // whatever was printed.
    const auto result = qdktest::RunCommand(PythonProgram(), {"-c", script}, input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
}

std::string PythonMd5(const std::string& bytes)
{
    // hexdigest is upper-cased to match the signature group of the target pattern, which accepts
    // only [0-9A-F].
    return Python("import sys,hashlib; print(hashlib.md5(sys.stdin.buffer.read()).hexdigest().upper(), end='')", bytes);
}

Json::Value ParseJson(const std::string& text)
{
    Json::Value root;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    // A parse failure is reported together with the text, and the value is returned anyway.
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << text;
    return root;
}

// The parts of a multipart/form-data body as Python's e-mail parser reads them:
// [{name, value (base64)}] plus the parser's defects.
Json::Value PythonMultipart(const std::string& contentType, const std::string& body)
{
    // The first input line carries the content type and the rest is the body. The script puts that
    // header in front of the body so the e-mail parser splits the parts. Values are base64-encoded
    // so NUL and high bytes survive the JSON trip.
    static const char script[] = R"(
import sys, json, base64, email, email.policy
head, _, body = sys.stdin.buffer.read().partition(b'\n')
msg = email.message_from_bytes(b'Content-Type: ' + head + b'\r\nMIME-Version: 1.0\r\n\r\n' + body,
                               policy=email.policy.HTTP)
parts = [{'name': p.get_param('name', header='content-disposition'), 'type': p.get_content_type(),
          'value': base64.b64encode(p.get_payload(decode=True)).decode()} for p in msg.iter_parts()]
print(json.dumps({'multipart': msg.is_multipart(), 'defects': len(msg.defects), 'parts': parts}))
)";
    // A newline can separate the two because a Content-Type header value holds no newline.
    return ParseJson(Python(script, contentType + "\n" + body));
}

// The form body as Python's urllib reads it: [[key, value], ...].
Json::Value PythonForm(const std::string& body)
{
    // keep_blank_values keeps empty fields such as FInfix=, so the pair count matches the fields
    // sent.
    return ParseJson(Python("import sys,json,urllib.parse as u; "
                            "print(json.dumps(u.parse_qsl(sys.stdin.read(), keep_blank_values=True)))",
                            body));
}

std::string Text(const QString& text)
{
    return text.toStdString();
}

class DataServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(PythonProgram()) && !qdktest::HaveTool("python3")) QDK_SKIP_MISSING_TOOL() << "python3 not installed";
        // Loopback requests never go through a proxy configured for the machine.
        qputenv("no_proxy", "127.0.0.1");
        // Both spellings are set because proxy lookups may read either one.
        qputenv("NO_PROXY", "127.0.0.1");
    }
    void TearDown() override
    {
        // DataService::Instance is shared by every test in the process. Clearing credentials and
        // owner here keeps a sign-in or owner from leaking into the next test.
        Service().ReleaseCredentials();
        Service().SetOwner(QString());
    }

    static DataService& Service() { return DataService::Instance(); }

    // Each call replaces the credentials set before. The default reply cap is 16 << 20 =
    // 16,777,216 bytes, and the connect time-out is always 1 s.
    static void SignIn(uint16_t port, const QString& address = "http://127.0.0.1", int32_t totalTimeoutMs = 5000,
                       int64_t maxReplyBytes = int64_t{16} << 20)
    {
        auto credentials = std::make_unique<DataServiceCredentials>();
        credentials->signingToken = kSigningToken;
        credentials->signingSecret = kSecret;
        credentials->endpointPath = "/api/label";
        credentials->queryToken = kQueryToken;
        credentials->server.address = address;
        credentials->server.port = port;
        credentials->server.connectTimeoutMs = 1000;
        credentials->server.totalTimeoutMs = totalTimeoutMs;
        credentials->server.maxReplyBytes = maxReplyBytes;
        Service().SetCredentials(std::move(credentials));
    }

    // Runs one request through the locked call; lastError receives the credentials' last error.
    static int32_t Run(DataService::RequestKind kind,
                       const std::function<int32_t(DataServiceCredentials&, const QString&)>& request,
                       QString& message, QString* lastError = nullptr)
    {
        // The credentials are only reachable inside the callback, so lastError is copied there,
        // right after the request returns.
        return Service().Call(
            kind,
            [&](DataServiceCredentials& c, const QString& owner) {
                const int32_t result = request(c, owner);
                if (lastError) *lastError = c.lastError;
                return result;
            },
            message);
    }
};

// One request first succeeds, so the credentials are known to work. After they are released, every
// later call must fail with -1 before touching the network: the server counts one connection, the
// Call callback never runs, and LastResult still holds the 0 of that first request.
TEST_F(DataServiceTest, WithoutCredentialsNothingIsSent)
{
    LoopbackHttpServer server(200, "[]");
    SignIn(server.Port());
    QString message;
    std::vector<uint8_t> reply;
    ASSERT_EQ(Service().GetFuncs(reply, message), 0);
    Service().ReleaseCredentials();

    bool called = false;
    EXPECT_EQ(Service().GetDataFields(reply, message), -1);
    EXPECT_EQ(message, "请先登录！");
    EXPECT_EQ(Service().LastMessage(), "请先登录！");
    EXPECT_EQ(Service().GetServiceList(reply, message), -1);
    EXPECT_EQ(Service().Call(DataService::RequestKind::Data, [&](auto&, auto&) { return called = true, 0; }, message),
              -1);
    std::string data;
    EXPECT_EQ(Service().PrintToService("L", "S", "P", 1, PrintData{}, data, message), -1);
    // The print path puts its own prefix in front of the same sign-in message.
    EXPECT_EQ(message, "打印失败：请先登录！");
    EXPECT_FALSE(called);
    EXPECT_EQ(Service().LastResult(), 0);  // the result of the last request made
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(DataServiceTest, SignatureMatchesIndependentDigest)
{
    LoopbackHttpServer server(200, kPrintOk);
    SignIn(server.Port());
    QString message;
    std::vector<uint8_t> reply;
    ASSERT_EQ(Service().GetDataFields(reply, message), 0);
    ASSERT_EQ(Run(DataService::RequestKind::Data,
                  [](auto& c, auto&) {
                      std::vector<uint8_t> r;
                      return c.AddFunc("函数", "note", "return 1", r);
                  },
                  message),
              0);
    std::string data;
    // The length 18 is given explicitly so the embedded NUL and 0xff bytes are kept: 14 bytes of
    // JSON, then CR LF, NUL and 0xff. Built from a C string, the text would stop at the NUL.
    const std::string printBytes("{\"rows\":[1,2]}\r\n\0\xff", 18);
    ASSERT_EQ(Service().PrintToService("L", "S", "P", 2,
                                       {reinterpret_cast<const uint8_t*>(printBytes.data()), printBytes.size()}, data,
                                       message),
              0);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    const char* methods[] = {"GetDataFields", "AddFunc", "PrintToService"};
    // The query parameters come in a fixed order: a ten-character alphanumeric nonce, a decimal
    // timestamp in seconds, and a 32-digit upper-case hex MD5 signature.
    const std::regex target(
        R"(/api/label\?access_token=query-Token&method=(\w+)&nonce=([0-9a-zA-Z]{10})&timestamp=(\d+)&signature=([0-9A-F]{32}))");
    std::vector<std::string> nonces;
    for (size_t i = 0; i < requests.size(); ++i) {
        const RecordedRequest& r = requests[i];
        SCOPED_TRACE(methods[i]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(r.target, m, target)) << r.target;
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(m[1].str(), methods[i]);
        // The timestamp must be within 5 seconds of the test's own clock.
        EXPECT_LE(std::abs(std::stoll(m[3].str()) - static_cast<long long>(std::time(nullptr))), 5);
        // The signed text joins each name and value with no separators, in query order, with the
        // signing token in place of the query token. It appends the raw body and wraps the whole
        // in the secret on both sides. The Python MD5 of it must equal the signature.
        const std::string signedText = std::string(kSecret) + "access_token" + kSigningToken + "method" + methods[i] +
                                       "nonce" + m[2].str() + "timestamp" + m[3].str() + r.body + kSecret;
        EXPECT_EQ(m[4].str(), PythonMd5(signedText));
        EXPECT_EQ(r.headers.at("content-length"), std::to_string(r.body.size()));
        EXPECT_EQ(r.headers.at("user-agent"), "User-Agent");
        for (const auto& [name, value] : r.headers) {
            EXPECT_EQ(value.find(kSecret), std::string::npos) << name;
            EXPECT_EQ(value.find(kSigningToken), std::string::npos) << name;
        }
        EXPECT_EQ((r.target + r.body).find(kSecret), std::string::npos);
        nonces.push_back(m[2].str());
    }
    // GetDataFields sends an empty body; it is still signed, since the body is simply empty in the
    // signed text.
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_NE(requests[1].body.find("函数"), std::string::npos);
    EXPECT_NE(requests[2].body.find(printBytes), std::string::npos);
    EXPECT_NE(nonces[0], nonces[1]);  // drawn afresh, even within one second
    EXPECT_NE(nonces[1], nonces[2]);
}

TEST_F(DataServiceTest, FormBodies)
{
    LoopbackHttpServer server(200, "{}");
    SignIn(server.Port());
    FlowFactor factor;
    // The expected body shows string values are percent-encoded with '-' escaped as %2D. Numeric
    // fields such as FDateOffset=-1 go out as bare digits and sign.
    factor.id = "0E984725-C51C-4bf4-9960-E1C80E27ABA0";
    factor.name = "批号";
    factor.prefix = "A&B";
    factor.dateFormat = "%Y%m%d";
    factor.dateOffset = -1;
    factor.dateOffsetType = 2;
    factor.infix = "";
    factor.index = 5;
    factor.indexMin = 1;
    factor.indexMax = 99999;
    factor.indexStep = 1;
    factor.indexLength = 5;
    factor.indexType = 0;
    // The space must come out as %20, not '+', and the '&' in the prefix as %26, so it cannot
    // split the field.
    factor.suffix = "x y";
    using Call = std::function<int32_t(DataServiceCredentials&, const QString&, std::vector<uint8_t>&)>;
    const struct {
        const char* owner;
        Call call;
        const char* body;
    } cases[] = {
        {"", [](auto& c, auto& o, auto& r) { return c.GetFlows(o, r); }, "FOwner="},
        {"张三", [](auto& c, auto& o, auto& r) { return c.GetFlows(o, r); }, "FOwner=%E5%BC%A0%E4%B8%89"},
        {"o-1", [&](auto& c, auto& o, auto& r) { return c.SaveFlow(o, factor, r); },
         "FID=0E984725%2DC51C%2D4bf4%2D9960%2DE1C80E27ABA0&FName=%E6%89%B9%E5%8F%B7&FPrefix=A%26B"
         "&FDateFormat=%25Y%25m%25d&FDateOffset=-1&FDateOffsetType=2&FInfix=&FIndex=5&FIndexMin=1"
         "&FIndexMax=99999&FIndexStep=1&FIndexLength=5&FIndexType=0&FSuffix=x%20y&FOwner=o%2D1"},
        {"me", [](auto& c, auto& o, auto& r) { return c.DeleteFlow(o, "7", r); }, "FID=7&FOwner=me"},
        {"me", [](auto& c, auto&, auto& r) { return c.DeleteFunc("", r); }, "FID="},
        {"me", [](auto& c, auto&, auto& r) { return c.GetServiceList(r); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Service().SetOwner(c.owner);
        // The message starts non-empty so that a successful call is seen to clear it.
        QString message = "stale";
        std::vector<uint8_t> reply;
        EXPECT_EQ(Run(DataService::RequestKind::Data, [&](auto& cr, auto& o) { return c.call(cr, o, reply); }, message),
                  0);
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(std::string(reply.begin(), reply.end()), "{}");
        const RecordedRequest r = server.Requests().back();
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.headers.at("content-type"), "application/x-www-form-urlencoded");
    }

    // An outside reader gets the factor back.
    const Json::Value pairs = PythonForm(server.Requests()[2].body);
    ASSERT_EQ(pairs.size(), 15u);
    EXPECT_EQ(pairs[0][1].asString(), Text(factor.id));
    EXPECT_EQ(pairs[1][1].asString(), "批号");
    EXPECT_EQ(pairs[2][1].asString(), "A&B");
    EXPECT_EQ(pairs[3][1].asString(), "%Y%m%d");
    EXPECT_EQ(pairs[4][1].asString(), "-1");
    EXPECT_EQ(pairs[13][1].asString(), "x y");
    EXPECT_EQ(pairs[14][0].asString(), "FOwner");
}

struct Part {
    std::string name;
    std::string value;
};

// Takes the boundary from the Content-Type header and checks the exact opening and closing
// delimiter lines. It then has Python parse the body, requiring zero defects and the expected part
// names, values and content types in order.
void ExpectParts(const RecordedRequest& r, const std::vector<Part>& expected)
{
    const std::string prefix = "multipart/form-data; boundary=";
    const std::string type = r.headers.at("content-type");
    ASSERT_EQ(type.rfind(prefix, 0), 0u) << type;
    const std::string boundary = type.substr(prefix.size());
    EXPECT_EQ(r.body.rfind("--" + boundary + "\r\n", 0), 0u);
    // The tail is 8 bytes plus the boundary: CR LF, two dashes, the boundary, two dashes, CR LF.
    EXPECT_EQ(r.body.substr(r.body.size() - boundary.size() - 8), "\r\n--" + boundary + "--\r\n");
    const Json::Value parsed = PythonMultipart(type, r.body);
    EXPECT_TRUE(parsed["multipart"].asBool());
    EXPECT_EQ(parsed["defects"].asInt(), 0);
    ASSERT_EQ(parsed["parts"].size(), expected.size());
    for (Json::ArrayIndex i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const Json::Value& part = parsed["parts"][i];
        EXPECT_EQ(part["name"].asString(), expected[i].name);
        const QByteArray value = QByteArray::fromBase64(QByteArray::fromStdString(part["value"].asString()));
        EXPECT_EQ(value.toStdString(), expected[i].value);
        // Only FPrintData is expected as application/octet-stream; every text field is text/plain.
        EXPECT_EQ(part["type"].asString(), expected[i].name == "FPrintData" ? "application/octet-stream" : "text/plain");
    }
    if (expected.back().name == "FPrintData") {
        // The print data part carries a fixed file name in its Content-Disposition.
        EXPECT_NE(r.body.find("name=\"FPrintData\"; filename=\"C:\\1.json\"\r\n"), std::string::npos);
    }
}

TEST_F(DataServiceTest, MultipartBodies)
{
    LoopbackHttpServer server(200, kPrintOk);
    SignIn(server.Port());
    Service().SetOwner("店主");
    // The data holds "\r\n--\r\n", which looks like a delimiter line, plus NUL and high bytes.
    // That is 7 + 2 + 2 + 2 + 4 = 17 bytes, so the boundary and binary handling are both tested.
    const std::string printData("{\"a\":1}\r\n--\r\n\0\x01\xfe\xff", 17);
    const PrintData print{reinterpret_cast<const uint8_t*>(printData.data()), printData.size()};
    using Call = std::function<int32_t(DataServiceCredentials&, const QString&)>;
    const struct {
        const char* what;
        DataService::RequestKind kind;
        Call call;
        std::vector<Part> parts;
    } cases[] = {
        {"AddFunc with an empty name", DataService::RequestKind::Data,
         [](auto& c, auto&) {
             std::vector<uint8_t> r;
             return c.AddFunc("", "说明", "function f()\r\n  return '&'\r\nend", r);
         },
         {{"FName", ""}, {"FNote", "说明"}, {"FDetail", "function f()\r\n  return '&'\r\nend"}}},
        {"UpdateFunc", DataService::RequestKind::Data,
         [](auto& c, auto&) {
             std::vector<uint8_t> r;
             return c.UpdateFunc("F1", "n", "", "d", r);
         },
         {{"FID", "F1"}, {"FName", "n"}, {"FNote", ""}, {"FDetail", "d"}}},
        {"PrintLabel with a flow data source", DataService::RequestKind::Print,
         [&](auto& c, auto& owner) {
             std::string data;
             // Passing true gives FUniqueKey "1", and the non-empty flow data adds an
             // FFlowDataSource part. FPrintMode is "0" in both PrintLabel cases.
             return c.PrintLabel(owner, "L-1", 3, "主键", true, "{\"流水\":1}", print, data);
         },
         {{"FLabelID", "L-1"},
          {"FPrintCount", "3"},
          {"FPrintMode", "0"},
          {"FOwner", "店主"},
          {"FPrimaryKey", "主键"},
          {"FUniqueKey", "1"},
          {"FFlowDataSource", "{\"流水\":1}"},
          {"FPrintData", printData}}},
        {"PrintLabel without flow data and print data", DataService::RequestKind::Print,
         [](auto& c, auto& owner) {
             std::string data;
             // An empty flow source with false leaves out FFlowDataSource, while FPrintData is
             // still sent, empty. The count -1 goes out as the text "-1".
             return c.PrintLabel(owner, "L-2", -1, "", false, "", PrintData{}, data);
         },
         {{"FLabelID", "L-2"},
          {"FPrintCount", "-1"},
          {"FPrintMode", "0"},
          {"FOwner", "店主"},
          {"FPrimaryKey", ""},
          {"FUniqueKey", "0"},
          {"FPrintData", ""}}},
        {"PrintToService", DataService::RequestKind::Print,
         [&](auto& c, auto& owner) {
             std::string data;
             // PrintToService adds FServiceID, FPrinterName and a fixed FPrintDefault "1" to the
             // fields PrintLabel sends.
             return c.PrintToService(owner, "L-3", "S-9", "打印机 1", 10, print, data);
         },
         {{"FLabelID", "L-3"},
          {"FServiceID", "S-9"},
          {"FPrinterName", "打印机 1"},
          {"FPrintCount", "10"},
          {"FOwner", "店主"},
          {"FPrintDefault", "1"},
          {"FUniqueKey", "0"},
          {"FPrintData", printData}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message = "stale";
        EXPECT_EQ(Run(c.kind, c.call, message), 0);
        EXPECT_TRUE(message.isEmpty());
        ExpectParts(server.Requests().back(), c.parts);
    }
    const auto requests = server.Requests();
    // Consecutive requests must use different boundaries.
    EXPECT_NE(requests[0].headers.at("content-type"), requests[1].headers.at("content-type"));  // fresh boundary
}

// The codes rank the ways a reply can fail. Text that is not JSON, including an empty reply or
// trailing words, gives -21. JSON lacking an integer ret or a text msg gives -22. ret 0 without a
// text data gives -23. Any other ret passes through with msg as the last error. data is filled
// only on success, as the ret -3 case with data "X" shows.
TEST_F(DataServiceTest, PrintReplies)
{
    const struct {
        const char* reply;
        int32_t result;
        const char* lastError;
        const char* data;
    } cases[] = {
        {kPrintOk, 0, "打印成功", "X1"},
        {R"({"ret":5,"msg":"标签不存在"})", 5, "标签不存在", ""},
        {R"({"ret":-3,"msg":"bad","data":"X"})", -3, "bad", ""},
        {R"({"ret":0,"msg":"ok"})", -23, "打印失败：响应格式不正确！", ""},
        {R"({"ret":0,"msg":"ok","data":7})", -23, "打印失败：响应格式不正确！", ""},
        {R"({"msg":"no ret"})", -22, "打印失败：JSON格式不正确！", ""},
        {R"({"ret":0,"data":"X"})", -22, "打印失败：JSON格式不正确！", ""},
        {R"({"ret":"0","msg":"","data":"X"})", -22, "打印失败：JSON格式不正确！", ""},
        {R"([0,"msg"])", -22, "打印失败：JSON格式不正确！", ""},
        {"ret=0", -21, "打印失败：JSON解析失败！", ""},
        {"", -21, "打印失败：JSON解析失败！", ""},
        {R"({"ret":0,"msg":"","data":"X1"} trailing)", -21, "打印失败：JSON解析失败！", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // A new server per case, because its reply is fixed when it is built.
        LoopbackHttpServer server(200, c.reply);
        SignIn(server.Port());
        QString message, lastError;
        std::string data;
        EXPECT_EQ(Run(DataService::RequestKind::Print,
                      [&](auto& cr, auto& owner) {
                          return cr.PrintLabel(owner, "L", 1, "", false, "", PrintData{}, data);
                      },
                      message, &lastError),
                  c.result);
        EXPECT_EQ(lastError, QString(c.lastError));
        // The caller's message is empty on success and equals the last error otherwise.
        EXPECT_EQ(message, c.result == 0 ? QString() : QString(c.lastError));
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(Service().LastResult(), c.result);
    }
}

// An HTTP status other than 200 gives -507, even for a 500 with a valid JSON body. A refused
// connection or unknown scheme gives -502, and a send or receive failure gives -506. An address
// with no scheme is treated as https, so the TLS handshake with the plain server fails like the
// explicit https case.
TEST_F(DataServiceTest, TransportFailures)
{
    LoopbackHttpServer notFound(404, "not here");
    LoopbackHttpServer serverError(500, "{\"ret\":0,\"msg\":\"\",\"data\":\"X\"}");
    LoopbackHttpServer silent(200, "", LoopbackHttpServer::Mode::Silent);
    const struct {
        const char* what;
        QString address;
        uint16_t port;
        int32_t result;
        const char* lastError;
    } cases[] = {
        {"404", "http://127.0.0.1/", notFound.Port(), -507, "HttpPost失败：请求出错！"},
        {"500", "http://127.0.0.1", serverError.Port(), -507, "HttpPost失败：请求出错！"},
        {"closed port", "http://127.0.0.1", LoopbackHttpServer::ClosedPort(), -502, "HttpPost失败：InternetConnect失败！"},
        {"silent server", "http://127.0.0.1", silent.Port(), -506, "HttpPost失败：发送数据失败！"},
        {"other scheme", "ftp://127.0.0.1", notFound.Port(), -502, "HttpPost失败：InternetConnect失败！"},
        {"https to a plain server", "https://127.0.0.1", notFound.Port(), -506, "HttpPost失败：发送数据失败！"},
        {"no scheme means https", "127.0.0.1", notFound.Port(), -506, "HttpPost失败：发送数据失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A 500 ms total time-out keeps each failing case well inside the 3 s bound checked below.
        SignIn(c.port, c.address, 500);
        std::vector<uint8_t> reply{'k'};
        QString message, lastError;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Run(DataService::RequestKind::Data, [&](auto& cr, auto&) { return cr.GetFuncs(reply); }, message,
                      &lastError),
                  c.result);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        // The data path reports a generic message and keeps the detail in lastError. The print
        // path below returns the detail itself as the message.
        EXPECT_EQ(message, "网络异常");
        EXPECT_EQ(lastError, QString(c.lastError));
        // On failure the reply vector keeps its prior contents.
        EXPECT_EQ(reply, std::vector<uint8_t>{'k'});  // no body is read

        std::string data = "kept";
        EXPECT_EQ(Service().PrintToService("L", "S", "P", 1, PrintData{}, data, message), c.result);
        EXPECT_EQ(message, QString(c.lastError));
        EXPECT_EQ(data, "kept");
    }
    // Four cases use notFound, and each runs twice: once on the data path and once on the print
    // path. ftp never connects, so 404, https and no-scheme give 2 + 2 + 2 = 6.
    EXPECT_EQ(notFound.Connections(), 6);  // the https attempts connect too
}

TEST_F(DataServiceTest, LargeReplyArrivesWhole)
{
    std::string body(10000, 'r');
    // A digit every 97 bytes marks position, so a lost or reordered chunk of the 10,000-byte reply
    // changes the content.
    for (size_t i = 0; i < body.size(); i += 97) body[i] = static_cast<char>('0' + i % 10);
    LoopbackHttpServer server(200, body);
    SignIn(server.Port());
    std::vector<uint8_t> reply{'>'};
    QString message;
    ASSERT_EQ(Service().GetDataFields(reply, message), 0);
    // The reply is appended after what the vector already held, so the '>' stays in front.
    EXPECT_EQ(std::string(reply.begin(), reply.end()), ">" + body);
}

// A hostile or broken server: every reply gives its code, nothing aborts, memory stays bounded
// and the time-out holds.
TEST_F(DataServiceTest, HostileReplies)
{
    using Mode = LoopbackHttpServer::Mode;
    // A 1 MiB reply cap (1,048,576 bytes) and a 2 s total time-out.
    constexpr int64_t kMaxReply = 1 << 20;
    constexpr int32_t kTimeoutMs = 2000;
    const struct {
        const char* what;
        std::string body;
        Mode mode;
        int32_t result;
    } cases[] = {
        {"1,001 levels of [", std::string(1001, '['), Mode::Reply, -21},
        {"100,000 levels of [", std::string(100000, '['), Mode::Reply, -21},
        {"100,000 levels of {\"a\":", [] {
             std::string text;
             for (int i = 0; i < 100000; ++i) text += "{\"a\":";
             return text;
         }(), Mode::Reply, -21},
        {"2 GB announced, sent without end", std::string(1 << 16, '['), Mode::Endless, -506},
        {"chunks without end", std::string(1 << 16, '['), Mode::EndlessChunked, -506},
        {"trickled past the time-out", std::string(1000, ' '), Mode::Trickle, -506},
        {"ret and msg of other types", R"({"ret":"0","msg":0,"data":"X"})", Mode::Reply, -22},
        {"ret not an integer", R"({"ret":0.5,"msg":"","data":"X"})", Mode::Reply, -22},
        {"ret beyond int32", R"({"ret":4294967296,"msg":"","data":"X"})", Mode::Reply, -22},
        {"data not a text", R"({"ret":0,"msg":"","data":{"a":1}})", Mode::Reply, -23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server(200, c.body, c.mode);
        SignIn(server.Port(), "http://127.0.0.1", kTimeoutMs, kMaxReply);
        QString message;
        std::string data = "kept";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Service().PrintToService("L", "S", "P", 1, PrintData{}, data, message), c.result);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(data, "kept");
        if (c.mode == Mode::Trickle) {
            // libcurl times the request on its own clock reading, a few milliseconds off ours.
            EXPECT_GE(elapsed.count(), kTimeoutMs - 20);
            EXPECT_LT(elapsed.count(), kTimeoutMs + 1000);
        } else {
            EXPECT_LT(elapsed.count(), kTimeoutMs);  // stopped by the size, not by the clock
        }
        if (c.mode == Mode::Endless || c.mode == Mode::EndlessChunked) {
            // What the server got into the socket: the body taken, plus what the kernel buffers hold.
            EXPECT_LT(server.BytesSent(), uint64_t{32} << 20);
        }
    }
}

// The reply size setting is exact: a body of that size arrives whole, one byte more is refused.
TEST_F(DataServiceTest, ReplySizeLimit)
{
    // Exactly 1,048,576 bytes arrive whole. 1,048,577 bytes give -506 with the reply vector left
    // empty.
    constexpr int64_t kMaxReply = 1 << 20;
    const struct {
        size_t size;
        int32_t result;
    } cases[] = {{kMaxReply, 0}, {kMaxReply + 1, -506}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        LoopbackHttpServer server(200, std::string(c.size, 'r'));
        SignIn(server.Port(), "http://127.0.0.1", 5000, kMaxReply);
        std::vector<uint8_t> reply;
        QString message;
        EXPECT_EQ(Service().GetDataFields(reply, message), c.result);
        EXPECT_EQ(reply.size(), c.result == 0 ? c.size : 0u);
    }
}

TEST_F(DataServiceTest, UnpairedSurrogateRefusesRequest)
{
    LoopbackHttpServer server(200, kPrintOk);
    SignIn(server.Port());
    // 0xD83D is a high surrogate with no low surrogate after it, so the owner cannot be encoded as
    // UTF-8.
    const QString lone = QString("ab") + QChar(0xD83D);
    Service().SetOwner(lone);
    using Call = std::function<int32_t(DataServiceCredentials&, const QString&)>;
    const struct {
        const char* what;
        DataService::RequestKind kind;
        Call call;
    } cases[] = {
        {"form", DataService::RequestKind::Data,
         [](auto& c, auto& owner) {
             std::vector<uint8_t> r;
             return c.GetFlows(owner, r);
         }},
        {"multipart", DataService::RequestKind::Data,
         [&](auto& c, auto&) {
             std::vector<uint8_t> r;
             // AddFunc ignores the owner here, so the refusal comes from the note, which starts
             // with a lone low surrogate.
             return c.AddFunc("ok", QString(QChar(0xDC00)) + "x", "", r);
         }},
        {"print", DataService::RequestKind::Print,
         [&](auto& c, auto&) {
             std::string data;
             // The owner is a plain "me" here; the lone surrogate is in the printer name.
             return c.PrintToService("me", "L", "S", lone, 1, PrintData{}, data);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        EXPECT_EQ(Run(c.kind, c.call, message), kRequestTextInvalid);
        EXPECT_EQ(message, "请求失败：文本中含有无效的字符！");
    }
    // Every case is refused before a connection is made.
    EXPECT_EQ(server.Connections(), 0);
}

}  // namespace

}  // namespace data_service_test
