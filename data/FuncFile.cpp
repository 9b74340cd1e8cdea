/*
 * Reads and writes script-function files with jsoncpp. Load scans a folder and turns each file
 * that Parse accepts into a FuncInfo whose id is its path. Bytes and Write produce the file for
 * one FuncInfo, and EnsureFolder prepares the folder before writing.
 */
#include "data/FuncFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <json/value.h>

#include "data/DataFolders.h"
#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/SpecialFile.h"
#include "platform/DataRoot.h"
#include "platform/SaveFileBytes.h"

namespace morvak {

QString FuncFile::Folder()
{
    return DataRoot() + QStringLiteral("/Scripts");
}

bool FuncFile::Parse(std::string_view text, FuncInfo& info)
{
    Json::Value root;
    // Text that is not JSON, or whose top value is not an object, is rejected before any member is
    // looked at. A missing member reads as null and fails the string test below.
    if (!ParseJson(text, root) || !root.isObject()) return false;
    const Json::Value& name = root["name"];
    const Json::Value& desc = root["desc"];
    const Json::Value& detail = root["detail"];
    if (!name.isString() || !desc.isString() || !detail.isString()) return false;
    info.name = QString::fromStdString(name.asString());
    info.desc = QString::fromStdString(desc.asString());
    info.detail = QString::fromStdString(detail.asString());
    return true;
}

void FuncFile::Load(const QString& folder, FuncInfoList& funcs)
{
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir()) return;
    // Hidden files are listed too, and Unsorted leaves funcs in whatever order the file system
    // returns.
    for (const QFileInfo& entry : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        QFile file(entry.absoluteFilePath());
        if (IsSpecialFile(entry.absoluteFilePath()) || !file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        FuncInfo info;
        if (!Parse(std::string_view(bytes.constData(), size_t(bytes.size())), info)) continue;
        // The id is built from folder as it was given, so a relative folder gives relative ids.
        info.id = folder + QLatin1Char('/') + entry.fileName();
        funcs.append(info);
    }
}

QByteArray FuncFile::Bytes(const FuncInfo& info)
{
    Json::Value root(Json::objectValue);
    root["name"] = info.name.toStdString();
    root["desc"] = info.desc.toStdString();
    root["detail"] = info.detail.toStdString();
    return QByteArray::fromStdString(JsonStyledWriter::Write(root));
}

bool FuncFile::Write(const QString& path, const FuncInfo& info)
{
    return SaveFileBytes(path, Bytes(info), FileAccess::Default);
}

bool FuncFile::EnsureFolder(const QString& folder)
{
    const QFileInfo entry(folder);
    if (entry.isDir()) return true;
    // QFileInfo::exists is false for a symbolic link whose target is missing, so isSymLink catches
    // that case. Either way the entry must be removed before mkpath can create a folder in its
    // place.
    if ((entry.exists() || entry.isSymLink()) && !QFile::remove(folder)) return false;
    return QDir().mkpath(folder);
}

}  // namespace morvak
