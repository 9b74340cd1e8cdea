#pragma once
// The busy-dialog tasks of the script-function dialogs' online store, and the one way their
// replies are read. Each task runs the service request steps on the worker thread and returns 0;
// failures are shown from the worker, and a success sends the reply record to the owner window,
// waiting until it is handled.

#include <QString>

#include "data/FuncInfo.h"
#include "data/dialogs/HttpPostParams.h"

class QWidget;

namespace Json {
class Value;
}

namespace morvak {

using FuncPostParams = HttpPostParams<FuncInfo>;

// GetFuncs; WM_FUNC_LIST_REPLY.
int LoadFuncsTask(const ServiceWindow& owner);
// DeleteFunc of the block's function id; WM_FUNC_DELETE_REPLY.
int DeleteFuncTask(FuncPostParams& block);
// AddFunc of the block's name, desc and detail; WM_FUNC_ADD_REPLY.
int AddFuncTask(FuncPostParams& block);
// UpdateFunc of the block's function; WM_FUNC_UPDATE_REPLY.
int UpdateFuncTask(FuncPostParams& block);

// Reads a handed-over reply into root. True when the service took the request; otherwise the
// reason is shown at parent (nothing for a null reply): "操作响应内容为空！", "JSON格式不正确！",
// the reply's "msg", failureText, or "JSON解析异常！" when reading throws.
bool ReadFuncReply(const HttpPostData* reply, const QString& failureText, Json::Value& root, QWidget* parent);

}  // namespace morvak
