#pragma once
// "数据源格式": a read-only text filling the window (the data fields of a label as indented
// JSON, say). No buttons; closing it or Esc ends it.
//
//   CDataSourceFormat window(this);
//   window.text = fieldsJson;
//   window.exec();

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace morvak {

class CDataSourceFormat : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13425;
    static constexpr int kTextId = 13426;

    explicit CDataSourceFormat(QWidget* parent = nullptr);

    // Shown unchanged from the opening on.
    QString text;

    int exec() override;
    // Puts text into the edit.
    void OnInitDialog();

    QPlainTextEdit* Edit() const { return edit_; }

private:
    QPlainTextEdit* edit_;
};

}  // namespace morvak
