#pragma once
// The picture pane's commands: pictures copied in under names not yet taken, and deleted after a
// question.

#include <QStringList>

#include "app/library/CUserImageView.h"

namespace morvak {

class CUserImageViewPro : public CUserImageView {
    Q_OBJECT
public:
    // Fills the list at once.
    explicit CUserImageViewPro(QWidget* parent = nullptr);

    // Asks for picture files, then AddPictureFiles.
    void AddPictures() override;
    // Copies each file into the picture folder, never replacing one there: a taken name gets a
    // number ("a (2).png"). Fills the list again when one was copied.
    void AddPictureFiles(const QStringList& files);
    void DeleteSelectedPicture() override;
};

}  // namespace morvak
