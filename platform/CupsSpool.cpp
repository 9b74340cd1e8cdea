#include "platform/CupsSpool.h"

#include <cups/cups.h>

namespace morvak {

namespace {

SpoolOutcome Failed(SpoolStep step)
{
    return {step, static_cast<int>(cupsLastError()), QString::fromUtf8(cupsLastErrorString())};
}

}  // namespace

SpoolOutcome SpoolRawJob(const QString& printer, const QString& title, const uint8_t* bytes, size_t length)
{
    const QByteArray name = printer.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (dest == nullptr || printer.isEmpty()) {
        cupsFreeDests(dest != nullptr ? 1 : 0, dest);
        return Failed(SpoolStep::FindPrinter);
    }
    cupsFreeDests(1, dest);

    const QByteArray titleText = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), titleText.constData(), 0, nullptr);
    if (job <= 0) return Failed(SpoolStep::CreateJob);
    auto cancel = [&](SpoolStep step) {
        SpoolOutcome outcome = Failed(step);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return outcome;
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, titleText.constData(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE)
        return cancel(SpoolStep::StartDocument);
    // libcups writes in pieces of at most INT_MAX bytes.
    for (size_t done = 0; done < length;) {
        const size_t piece = std::min<size_t>(length - done, 1 << 20);
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes + done), piece) !=
            HTTP_STATUS_CONTINUE) {
            cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            return cancel(SpoolStep::WriteData);
        }
        done += piece;
    }
    if (!IppStatusTaken(cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData())))
        return cancel(SpoolStep::FinishDocument);
    return {};
}

int CupsLastErrorCode()
{
    return static_cast<int>(cupsLastError());
}

bool IppStatusTaken(int status)
{
    return status >= IPP_STATUS_OK && status <= 0x00FF;
}

bool CupsLastRequestTaken(QString& message)
{
    if (IppStatusTaken(cupsLastError())) return true;
    message = QString::fromUtf8(cupsLastErrorString());
    return false;
}

bool ListCupsQueues(std::vector<std::pair<QString, QString>>& queues)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    if (count == 0 && !IppStatusTaken(cupsLastError())) return false;
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance != nullptr) continue;
        const char* uri = cupsGetOption("device-uri", dests[i].num_options, dests[i].options);
        queues.emplace_back(QString::fromUtf8(dests[i].name), QString::fromUtf8(uri != nullptr ? uri : ""));
    }
    cupsFreeDests(count, dests);
    return true;
}

}  // namespace morvak
