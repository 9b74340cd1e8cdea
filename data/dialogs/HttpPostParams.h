#pragma once
// The request block of an online change of one item (a script function): the window told of the
// outcome, the reply record, and the item, owned by the block. The busy dialog's task only reads
// the item and writes the reply.

#include <memory>

#include "data/dialogs/ServiceWindow.h"
#include "foundation/HttpPostData.h"

namespace morvak {

template <class T>
struct HttpPostParams {
    ServiceWindow owner;
    HttpPostData reply;
    std::unique_ptr<T> item;
};

}  // namespace morvak
