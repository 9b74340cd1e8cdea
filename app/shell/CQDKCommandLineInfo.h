#pragma once
// The program's command line: every parameter after the program name, a leading "-" or "/"
// removed, and what start-up makes of them.

#include <QString>
#include <QStringList>

namespace morvak {

class CQDKCommandLineInfo {
public:
    enum class Command { Designer, Install, Uninstall, Preview, Open };

    // args as main() gets them, the program name first.
    void ParseCommandLine(const QStringList& args);
    // Adds one parameter: a leading "-" or "/" is removed.
    void ParseParam(const QString& param);

    const QStringList& Params() const { return params_; }
    // The parameters as given: file paths of "preview" keep their leading "/".
    const QStringList& RawParams() const { return raw_; }

    // "install" or "uninstall" first (any case); "preview" first with at least two more
    // parameters; "--open FILE"; anything else starts the designer.
    Command Kind() const;
    // The file of "--open FILE".
    const QString& OpenFile() const { return openFile_; }

private:
    QStringList params_;
    QStringList raw_;
    QString openFile_;
    bool openRequest_ = false;
};

}  // namespace morvak
