#pragma once
// The process-wide folders of the program and the field bindings of the active label.

#include "foundation/FieldBinding.h"

#include <QString>
#include <memory>
#include <vector>

namespace morvak {

class CQDKClientData {
public:
    static CQDKClientData& Instance();

    CQDKClientData() = default;
    virtual ~CQDKClientData() = default;
    CQDKClientData(const CQDKClientData&) = delete;
    CQDKClientData& operator=(const CQDKClientData&) = delete;

    // Fills the folders from the data root; nothing is created or tested.
    void Init();

    const QString& ProgramFolder() const { return programFolder_; }
    const QString& UserFilesFolder() const { return userFilesFolder_; }
    const QString& SysFontsFolder() const { return sysFontsFolder_; }
    const QString& UserImagesFolder() const { return userImagesFolder_; }

    // Rebuilt by the design surface whenever the data source of the active document changes.
    std::vector<std::unique_ptr<FieldBinding>>& FieldBindings() { return fieldBindings_; }

private:
    QString programFolder_;     // the data root
    QString userFilesFolder_;   // <data root>/Files
    QString sysFontsFolder_;    // <data root>/Files/SysFonts
    QString userImagesFolder_;  // <data root>/Files/UserImages
    std::vector<std::unique_ptr<FieldBinding>> fieldBindings_;
};

}  // namespace morvak
