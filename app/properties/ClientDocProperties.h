#pragma once
// A label document as the properties pane sees it.

#include "app/properties/PropertiesDocument.h"

namespace morvak {

class CQDKClientDoc;

class ClientDocProperties : public PropertiesDocument {
public:
    explicit ClientDocProperties(CQDKClientDoc& doc) : doc_(doc) {}

    UIBaseCanvas& Canvas() override;
    void SelectElementById(int32_t id) override;
    void OnPropertiesChanged() override;
    void UpdateAllViews() override;

private:
    CQDKClientDoc& doc_;
};

}  // namespace morvak
