/*
 * Adapts a CQDKClientDoc to the PropertiesDocument interface the properties pane uses, forwarding
 * each call to the wrapped document; repainting invalidates every view of its manager.
 */
#include "app/properties/ClientDocProperties.h"

#include "app/shell/CQDKClientDoc.h"
#include "ui/UIManager.h"

namespace morvak {

UIBaseCanvas& ClientDocProperties::Canvas()
{
    return doc_.Canvas();
}

void ClientDocProperties::SelectElementById(int32_t id)
{
    doc_.SelectElementById(id);
}

void ClientDocProperties::OnPropertiesChanged()
{
    doc_.OnPropertiesChanged(nullptr);
}

void ClientDocProperties::UpdateAllViews()
{
    doc_.Manager().InvalidateAll();
}

}  // namespace morvak
