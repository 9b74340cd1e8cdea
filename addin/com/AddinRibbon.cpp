/*
 * Holds the ribbon's custom-UI XML and the menu entries as function-local statics, built once on
 * first use. Both offer the same five commands. Ribbon buttons name the object's methods through
 * onAction, while menu entries pair a caption and face number with an AddinCommand.
 */
#include "addin/com/AddinRibbon.h"

namespace morvak {

const QString& AddinRibbonXml()
{
    // Elements follow one another, each after as many tabs as it is deep.
    static const QString xml = QString::fromUtf16(
    u"<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\" loadImage=\"GetImage\">"
    u"\t<ribbon>"
    u"\t\t<tabs>"
    u"\t\t\t<tab id=\"CustomTab\" label=\"QDK专业版\">"
    u"\t\t\t\t<group id=\"CustomGroup\" label=\"命令菜单\">"
    u"\t\t\t\t\t<button id=\"btnPrintLine\" size=\"large\" label=\"打印本行\" image=\"205\" onAction=\"PrintLine\"/>"
    u"\t\t\t\t\t<button id=\"btnPrintPage\" size=\"large\" label=\"打印本页\" image=\"206\" onAction=\"PrintPage\"/>"
    u"\t\t\t\t\t<button id=\"btnPrintSelect\" size=\"large\" label=\"打印选中\" image=\"211\" onAction=\"PrintSelect\"/>"
    u"\t\t\t\t\t<button id=\"btnPrintConfig\" size=\"large\" label=\"打印设置\" image=\"207\" onAction=\"PrintConfig\"/>"
    u"\t\t\t\t\t<button id=\"btnDesignLabel\" size=\"large\" label=\"设计标签\" image=\"208\" onAction=\"DesignLabel\"/>"
    u"\t\t\t\t</group>"
    u"\t\t\t</tab>"
    u"\t\t</tabs>"
    u"\t</ribbon>"
    u"</customUI>");
    return xml;
}

// Entries appear here in menu order. The PrintConfig entry is captioned 服务设置, while the ribbon's
// button for the same command reads 打印设置.
const std::array<AddinMenuEntry, 5>& AddinMenuEntries()
{
    static const std::array<AddinMenuEntry, 5> entries = {{
        {"打印本行", 201, AddinCommand::PrintLine},
        {"打印本页", 203, AddinCommand::PrintPage},
        {"打印选中", 210, AddinCommand::PrintSelect},
        {"服务设置", 202, AddinCommand::PrintConfig},
        {"设计标签", 204, AddinCommand::DesignLabel},
    }};
    return entries;
}

}  // namespace morvak
