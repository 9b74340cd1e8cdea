#pragma once
// "数据源配置": the data links (.udl) of the data-link folder, one row each with its name and its
// connection string (passwords masked). "添加" and "修改" go through the data-link dialog, "删除"
// removes the file, "测试连接" opens the data link and closes it again. The window has no OK
// button; closing it or Esc ends it.
//
//   CDataSourceDlg dialog(this);
//   dialog.exec();

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

namespace morvak {

class MarkedList;

class CDataSourceDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15036;
    static constexpr int kListId = 15037;
    static constexpr int kRefreshId = 15038;
    static constexpr int kAddId = 15039;
    static constexpr int kModifyId = 15040;
    static constexpr int kDeleteId = 15041;
    static constexpr int kTestId = 15042;
    static constexpr int kNameColumn = 0;
    static constexpr int kStringColumn = 1;

    // How a connection string is made or edited: true after OK with the string in text. Both
    // are the data-link dialog's prompts unless the owner puts others here.
    using LinkPrompt = std::function<bool(QWidget*, QString&)>;
    LinkPrompt promptNew;
    LinkPrompt promptEdit;

    explicit CDataSourceDlg(QWidget* parent = nullptr);

    int exec() override;
    // Computes the folder and fills the list.
    void OnInitDialog();

    void OnRefresh();
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnTest();

    MarkedList* List() const { return list_; }

private:
    // The selection mark, or -1 after "请选择一个数据源！".
    int MarkedRow();
    QString RowName(int row) const;
    const QString& RowPath(int row) const;
    QStringList RowNames() const;
    void AddRow(const QString& name, const QString& path, const QString& connectionString);
    // Whether the row's file is there; when it is not, offers to remove the row.
    bool RowFileExists(int row);
    // Makes the folder a folder (a file in its place is removed first); false after a message.
    bool MakeFolder();

    QString folder_;
    // The file of each row: rows hold an index into it.
    QStringList paths_;
    MarkedList* list_;
};

}  // namespace morvak
