#pragma once
// "数据集预览": runs a data set's query and shows its first rows in a grid (14020), a "#" column
// first. The number of rows comes from edit 15205 (200 at opening), at most 10000; "刷新" runs the
// query again. A data-source error is shown and leaves the grid with what was read before it.
//
//   CDataSetPreviewDlg preview(connectionText, sql, this);
//   preview.exec();

#include <QDialog>
#include <QString>

class QLineEdit;
class QTableWidget;

namespace morvak {

class CDataSetPreviewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGridId = 14020;
    static constexpr int kRowCountId = 15205;
    static constexpr int kMaxRowCountId = 15206;
    static constexpr int kRefreshId = 13008;
    static constexpr int kMaxRows = 10000;

    CDataSetPreviewDlg(const QString& connectionText, const QString& sql, QWidget* parent = nullptr);

    // The rows one run shows for the text of the row-count edit: a number of kMaxRows or more, or a
    // negative one, gives kMaxRows; 0 and text that is no number give 1.
    static int RowLimit(const QString& text);

    // Runs the query into the grid; also at opening and on "刷新".
    void LoadPreview();
    int exec() override;

    QTableWidget* Grid() const { return grid_; }
    QLineEdit* RowCountEdit() const { return rowCount_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QString connectionText_;
    QString sql_;
    QTableWidget* grid_;
    QLineEdit* rowCount_;
    QLineEdit* maxRowCount_;
};

}  // namespace morvak
