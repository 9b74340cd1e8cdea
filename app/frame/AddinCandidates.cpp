/*
 * Finds the optional add-in libraries beside the program and renders them as the add-in manager's
 * HTML list. ListAddinCandidates checks which files exist and whether their class is registered.
 * AddinListHtml turns each candidate into a table row whose button calls window.external.RegistDll
 * or UnRegistDll with the library's file URL, escaped by JsStringBody for a single-quoted script
 * string. Titles, descriptions and images come from a fixed per-kind table.
 */
#include "app/frame/AddinCandidates.h"

#include "foundation/ClassRegistry.h"
#include "foundation/TextConversion.h"
#include "foundation/TypeLibraryInfo.h"

#include <QFileInfo>
#include <QUrl>

namespace morvak {

namespace {

// Static text of one row: the name of its image under qrc:/res, its title and its description.
struct Shown {
    const char* image;
    const char* title;
    const char* description;
};

Shown ShownOf(AddinCandidate::Kind kind)
{
    switch (kind) {
    case AddinCandidate::Kind::Spreadsheet:
        return {"602", "QDKExcel插件",
                "QDK独创的Excel专属插件，安装后会在Excel中出现QDK功能菜单，利用Excel强大的数据表格功能，与QDK无缝集成，"
                "实现条码标签设计、数据录入、条码打印。"};
    case AddinCandidate::Kind::Control:
        return {"601", "QDKActiveX插件",
                "OCX开发插件，采用全API接口模式，以及丰富的API调用，开发者可将QDK功能、设计器方便快捷地集成到C/S、B/S等各类系统中。"};
    case AddinCandidate::Kind::QuickEntry:
        // The quick-entry kind, and any value outside the enum, fall through to the quick-entry
        // text below.
        break;
    }
    return {"603", "快速录入插件",
            "为了便于用户快速录入标签打印数据，QDK预置了快速录入插件，仿照Excel表格形式，任意输入打印数据，而不需要本机安装Office软件。"};
}

QString Escaped(const QString& text)
{
    QString out;
    HtmlEscape(text, out);
    return out;
}

QString ButtonHtml(const AddinCandidate& candidate)
{
    // The quick-entry plug-in is not installed or removed here, so it gets a disabled button.
    if (candidate.kind == AddinCandidate::Kind::QuickEntry) {
        return QStringLiteral("<button class=\"btnAction\" disabled style=\"color:#808080;border-color:#808080\">已安装</button>");
    }
    // The path becomes a percent-encoded file URL; if that yields nothing, the raw path is used
    // instead.
    QString url = QUrl::fromLocalFile(candidate.path).toString(QUrl::FullyEncoded);
    if (url.isEmpty()) url = candidate.path;
    // Installed candidates offer uninstall and the others offer install. For example, an installed
    // control library's button calls UnRegistDll with its URL.
    const QString call = candidate.installed ? QStringLiteral("UnRegistDll") : QStringLiteral("RegistDll");
    const QString label = candidate.installed ? QStringLiteral("卸载") : QStringLiteral("安装");
    return QStringLiteral("<button class=\"btnAction\" onmouseover=\"funSetBtnColor(this,'#FFFFFF','#4DBAF6')\" "
                          "onmouseout=\"funSetBtnColor(this,'#4DBAF6','#FFFFFF')\" "
                          "onclick=\"window.external.%1('%2')\">%3</button>")
        .arg(call, Escaped(JsStringBody(url)), label);
}

QString RowHtml(const AddinCandidate& candidate)
{
    const Shown shown = ShownOf(candidate.kind);
    return QStringLiteral("<tr><td style=\"width:64px;height:64px\" align=\"center\">"
                          "<img src=\"qrc:/res/%1\" width=\"48\" height=\"48\" border=\"0\"></td>"
                          "<td><table style=\"height:54px;width:100%;table-layout:fixed\" "
                          "cellpadding=\"0\" cellspacing=\"0\" border=\"0\">"
                          "<tr><td class=\"tdTitle\" style=\"height:20px\" align=\"left\">%2</td></tr>"
                          "<tr><td class=\"tdDesc\" align=\"left\">%3</td></tr></table></td>"
                          "<td style=\"width:120px\" align=\"center\">%4</td></tr>")
        .arg(QLatin1String(shown.image), QString::fromUtf8(shown.title), QString::fromUtf8(shown.description),
             ButtonHtml(candidate));
}

// Anything that exists and is not a directory counts, so a link that leads to a file passes too.
bool IsFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

}  // namespace

std::vector<AddinCandidate> ListAddinCandidates(const QString& programPath)
{
    const QFileInfo program(programPath);
    const QString folder = program.absolutePath();
    // The suffixes go onto the program's name without its last extension. For example,
    // /opt/q/QDKPro gives /opt/q/QDKProAddin.so and /opt/q/QDKProCtrl.so.
    const QString base = folder + QLatin1Char('/') + program.completeBaseName();
    std::vector<AddinCandidate> out;
    const std::pair<AddinCandidate::Kind, QString> registerable[] = {
        {AddinCandidate::Kind::Spreadsheet, base + QStringLiteral("Addin.so")},
        {AddinCandidate::Kind::Control, base + QStringLiteral("Ctrl.so")},
    };
    for (const auto& [kind, path] : registerable) {
        AddinCandidate candidate{kind, path, {}, false};
        // A registerable library is listed only when the file exists and its type library yields a
        // coclass id; otherwise it is left out without a message.
        if (!IsFile(path) || !ReadCoclassIdOfFile(path, candidate.classId)) continue;
        candidate.installed = !ProgIdOfClass(candidate.classId).isEmpty();
        out.push_back(candidate);
    }
    const QString quickEntry = folder + QStringLiteral("/QDKDataPrint.so");
    // The quick-entry plug-in is not checked for registration, so it is listed as installed
    // whenever its file exists.
    if (IsFile(quickEntry)) out.push_back({AddinCandidate::Kind::QuickEntry, quickEntry, {}, true});
    return out;
}

QString AddinListHtml(const std::vector<AddinCandidate>& candidates)
{
    // An empty list shows a placeholder in place of the table.
    if (candidates.empty()) {
        return QStringLiteral("<div style=\"font-family:'Microsoft YaHei';font-size:14px;color:#333333;cursor:default\">"
                              "<img src=\"qrc:/res/3079\" border=\"0\"><br>目前没有可用插件</div>");
    }
    QString html = QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\" "
                                  "style=\"width:100%;height:100%;table-layout:fixed\"><tr><td>"
                                  "<div class=\"scroll\" style=\"width:100%;height:100%;overflow:auto\">"
                                  "<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\" "
                                  "style=\"width:100%;height:auto;table-layout:fixed\">");
    for (const AddinCandidate& candidate : candidates) html += RowHtml(candidate);
    html += QStringLiteral("</table></div></td></tr>"
                           "<tr><td style=\"height:1px;background:#EBEBEB\"></td></tr>"
                           "<tr><td style=\"height:38px;font-family:'Microsoft YaHei';font-size:12px;padding-left:20px\">"
                           "共%1个插件</td></tr></table>")
                .arg(candidates.size());
    return html;
}

QString JsStringBody(const QString& text)
{
    // None of these characters can end a quoted script string or an HTML attribute.
    static const QString plain = QStringLiteral("/.:_-%~");
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool safe = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || plain.contains(c);
        if (safe) out += c;
        else out += QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QLatin1Char('0'));
    }
    return out;
}

}  // namespace morvak
