/*
 * Splits the arguments into a stripped and a raw list and decides the start-up command from them.
 * ParseCommandLine clears all state first, so a second call describes only its own arguments.
 */
#include "app/shell/CQDKCommandLineInfo.h"

namespace morvak {

void CQDKCommandLineInfo::ParseCommandLine(const QStringList& args)
{
    params_.clear();
    raw_.clear();
    openFile_.clear();
    // The desktop entries start "QDKPro --open FILE"; a file chooser may give no file at all.
    openRequest_ = args.size() == 3 && args[1] == QLatin1String("--open") && !args[2].isEmpty();
    if (openRequest_) openFile_ = args[2];
    for (qsizetype i = 1; i < args.size(); ++i) ParseParam(args[i]);
}

void CQDKCommandLineInfo::ParseParam(const QString& param)
{
    raw_.append(param);
    if (param.startsWith(QLatin1Char('-')) || param.startsWith(QLatin1Char('/'))) {
        // Only one character is removed, so "--open" is stored as "-open".
        params_.append(param.mid(1));
    } else {
        params_.append(param);
    }
}

CQDKCommandLineInfo::Command CQDKCommandLineInfo::Kind() const
{
    if (openRequest_) return Command::Open;
    if (params_.isEmpty()) return Command::Designer;
    const QString& first = params_.front();
    if (first.compare(QLatin1String("install"), Qt::CaseInsensitive) == 0) return Command::Install;
    if (first.compare(QLatin1String("uninstall"), Qt::CaseInsensitive) == 0) return Command::Uninstall;
    // Three parameters: "preview", the label file and the data file.
    if (params_.size() >= 3 && first.compare(QLatin1String("preview"), Qt::CaseInsensitive) == 0) {
        return Command::Preview;
    }
    return Command::Designer;
}

}  // namespace morvak
