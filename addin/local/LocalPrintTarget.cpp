/*
 * Turns the ini's port and kind into an output channel through CreatePrintParams, and tells the
 * file channels apart from the device ones.
 */
#include "addin/local/LocalPrintTarget.h"

#include "printing/jobs/ParamNetwork.h"
#include "printing/jobs/PrintParamsFactory.h"
#include "printing/jobs/PrintTargetSettings.h"

namespace morvak {

LocalPrintTarget LocalPrintTarget::Read(const PrintTargetSettings& settings)
{
    // port is PrintPort of the defaults; kind is the settings' current kind.
    return {settings.ReadDefaults().printPort, settings.CurrentKind()};
}

std::unique_ptr<PrintParams> LocalPrintTarget::CreateChannel(const PrintTargetSettings& settings) const
{
    std::unique_ptr<PrintParams> channel;
    switch (CreatePrintParams(settings.Ini(), kind, port, channel)) {
    case ChannelSetup::Created:
        return channel;
    // UnknownKind returns null, and the run then ends with empty counts. Only BadSettings falls
    // through to the channel made below.
    case ChannelSetup::UnknownKind:
        return nullptr;
    case ChannelSetup::BadSettings:
        break;
    }
    // A network port outside 1..65535: every item fails in the network send, with its message.
    auto network = std::make_unique<ParamNetwork>();
    network->target = settings.ReadNetwork(port).address;
    network->port = 0;
    return network;
}

bool LocalPrintTarget::WritesFiles(const PrintParams& channel)
{
    // Only PDF and picture channels are file outputs; every other type writes to a device.
    return channel.type == PrintParams::Pdf || channel.type == PrintParams::Image;
}

}  // namespace morvak
