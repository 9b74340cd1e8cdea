/*
 * Reads the label's frame and refuses damaged or incompatible files. It then collects the field
 * names from the frame's JSON block and appends the two copy-count names. A label without a block
 * still yields those two names.
 */
#include "addin/com/LabelTemplateFields.h"

#include <json/value.h>

#include "foundation/JsonParse.h"
#include "model/file/LabelFrame.h"

namespace morvak {

namespace {

const QString kCopies = QStringLiteral("$打印份数$");
const QString kSerialCopies = QStringLiteral("$流水份数$");

// An empty name is left out: an empty header cell would end the header.
void AddOnce(QStringList& names, const QString& name)
{
    if (!name.isEmpty() && !names.contains(name)) names.append(name);
}

// The block's names; an empty text or the refusing message.
QString BlockNames(const LabelFrame& frame, QStringList& names)
{
    // No block at all is not an error; names stay empty and the caller adds only the two copy
    // names.
    if (frame.paper.fieldNamesLength < 1) return QString();
    Json::Value root;
    if (!ParseJson(frame.fieldNames, root) || !root.isArray() || root.empty())
        return QStringLiteral("数据源格式不正确！");
    for (const Json::Value& element : root) {
        // For example, ["a", null, "a", true] gives "a" and "true".
        if (element.isNull()) continue;
        if (element.isString())
            AddOnce(names, QString::fromStdString(element.asString()));
        else if (element.isBool())
            AddOnce(names, element.asBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else
            return QStringLiteral("读取失败");
    }
    return QString();
}

}  // namespace

QString ReadTemplateFields(const std::vector<uint8_t>& labelBytes, QStringList& names)
{
    names.clear();
    const LabelFrame frame = ReadLabelFrame(labelBytes);
    if (frame.status == LabelStatus::Damaged) return QStringLiteral("标签文件已损坏！");
    if (frame.status == LabelStatus::Incompatible) return QStringLiteral("标签版本不兼容！");
    const QString refused = BlockNames(frame, names);
    if (!refused.isEmpty()) {
        // Names gathered before a bad element are dropped, so a refusal always leaves names empty.
        names.clear();
        return refused;
    }
    // A block that already named a copy field keeps it in its own place, because AddOnce does not
    // add it again.
    AddOnce(names, kCopies);
    AddOnce(names, kSerialCopies);
    return QString();
}

}  // namespace morvak
