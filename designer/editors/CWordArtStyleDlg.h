#pragma once
// "艺术字样式": the eight word-art effects as pictures, in code order (0 "自由拉伸" … 7 "向下弧形").
// After Accepted, code is the chosen effect; OK without a chosen picture keeps the dialog open.
// Nothing is preselected.

#include <QDialog>
#include <QPixmap>
#include <vector>

class QListWidget;

namespace morvak {

class CWordArtStyleDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15210;
    static constexpr int kListId = 15223;
    static constexpr uint32_t kPictureStrip = 13542;
    static constexpr int kPictureWidth = 110;

    explicit CWordArtStyleDlg(QWidget* parent = nullptr);

    // Fills the list; without the picture strip the list stays empty.
    int exec() override;
    void accept() override;

    QListWidget* List() const { return list_; }

    // The strip cut into pictures kPictureWidth wide, pure red transparent; empty when it is missing.
    static std::vector<QPixmap> LoadPictures();

    int code = 0;

private:
    void OnInitDialog();

    QListWidget* list_;
};

}  // namespace morvak
