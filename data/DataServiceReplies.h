#pragma once
// Readers of the data service's replies to GetDataFields and GetFlows: JSON objects with "ret"
// (the integer 0 for success), "msg" (the error text otherwise) and "data". Members are
// type-checked: one that is missing or of another type reads as empty (texts) or keeps the
// factor's default (numbers), and elements of "data" that are not objects are skipped.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "data/DataFieldGroup.h"
#include "data/FlowNO.h"
#include "data/FuncInfo.h"

namespace Json {
class Value;
}

namespace morvak {

// Appends a group per element of "data" (its "FName"), with a field per element of its "FFields"
// ("FName", "FDesc"); groups without fields are kept. False with the message to show for an empty
// reply ("获取数据字段列表失败！"), one that is no JSON object with "ret" ("JSON格式不正确！"), or a
// "ret" other than 0 (its "msg" when that is a text, else "获取数据字段列表失败！").
bool ReadDataFieldReply(const std::vector<uint8_t>& reply, DataFieldGroupList& groups, QString& message);

// Empties flows and fills them from the objects of "data", in order. Gives the messages to show,
// none on success: "JSON格式不正确！" for a reply that is no JSON object with "ret", and for that
// or any "ret" other than 0 the reply's "msg" when it is a text, else "获取流水因子列表失败！".
// A refused reply leaves flows empty.
QStringList ReadFlowListReply(const std::vector<uint8_t>& reply, QList<FlowNO>& flows);

// The script-function dialogs' reading of a reply into root. True for a JSON object whose "ret"
// is the integer 0. Otherwise false with the message to show: "操作响应内容为空！" for no bytes,
// "JSON格式不正确！" for one that is no JSON object with "ret", the reply's "msg" when it is a
// text, else failureText.
bool ReadServiceReply(const std::vector<uint8_t>& reply, const QString& failureText, Json::Value& root,
                      QString& message);

// The functions of a reply's "data" array, in order: "FID", "FName", "FNote" and "FDetail" of each
// object element (other elements are skipped, members that are no text read as empty).
FuncInfoList ReadFuncList(const Json::Value& data);

}  // namespace morvak
