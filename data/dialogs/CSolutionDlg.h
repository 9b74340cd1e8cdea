#pragma once
// The query-solution dialog "条件过滤" of one label. It lists the solutions of the label's
// solution file (SolutionFile.h), loads a clicked one into the conditions grid (15087) and the
// parameters grid (15088), saves and deletes them; OK runs the conditions and parameters on screen
// against the label's data set (SolutionRun.h) and ends with the records as print data. A data
// source error, "查询不到相关数据！" and No to the binding question leave it open.
//
//   QString path;
//   if (SolutionIniExists(labelId, path)) {
//       CSolutionDlg dialog(path, this);
//       if (dialog.exec() == QDialog::Accepted) LoadPrintData(dialog.ResultText());
//   }

#include <QDialog>
#include <QMap>
#include <QString>
#include <cstdint>
#include <string>

#include "data/QuerySolution.h"
#include "data/SolutionFile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace morvak {

class CButtonListCtrl;

class CSolutionDlg : public QDialog {
    Q_OBJECT
public:
    // Commands of the view menu of button 15092.
    static constexpr int kIconViewCommand = 20000;
    static constexpr int kListViewCommand = 20001;

    // Opens on the solution file at that path (which may be missing: then only "默认方案" is
    // listed and no field can be chosen). Reads the binding and the data set at once; a data link
    // that is missing is reported here.
    explicit CSolutionDlg(const QString& solutionFile, QWidget* parent = nullptr);

    // Reads the binding and the data set: the field list, the connection text and the SQL. True
    // when the data set can be used.
    bool LoadBinding();
    // Shows the solution of that name in the grids ("默认方案": empty grids) and makes it current.
    void LoadSolution(const QString& name);
    // Writes the grids into the section of that name; false (after a message) when it failed.
    bool SaveSolution(const QString& name);
    // The conditions and parameters on screen.
    QuerySolution SolutionOnScreen() const;

    const QString& CurrentName() const { return currentName_; }
    const QString& ConnectionText() const { return connectionText_; }
    const QString& DataSetSql() const { return sql_; }
    // The print data (UTF-8) after OK; empty before and after Cancel.
    const std::string& ResultText() const { return result_; }

    // After the view menu closed: the command chosen, 0 for none.
    void ApplyViewCommand(int command);

    // Runs the solution on screen; ends with Accepted only when records were made.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillChoiceLists();
    void FillSolutionList();
    void AddSolutionItem(const QString& name);
    void ClickBesideSolutions();

    void OnFieldChosen();
    void OnRelationChosen();
    void ShowSetBox(bool shown);
    void OnBrowseSet();
    void OnAddCondition();
    void OnAddParameter();
    void OnSave();
    void OnDelete();
    void OnViewButton();
    void CompactSetCell(int row, int column);

    void AppendCondition(const SolutionCondition& condition);
    void AppendParameter(const SolutionParameter& parameter);
    bool AskNewName(QString& name);

    SolutionFile file_;
    SolutionBinding binding_;
    QString connectionText_;
    QString sql_;
    QString currentName_;
    std::string result_;

    QListWidget* solutions_ = nullptr;
    QToolButton* viewButton_ = nullptr;
    QComboBox* leftBracket_ = nullptr;
    QComboBox* field_ = nullptr;
    QComboBox* relation_ = nullptr;
    QComboBox* rightBracket_ = nullptr;
    QComboBox* connector_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLineEdit* setBox_ = nullptr;
    QPushButton* browseSet_ = nullptr;
    QLabel* currentLabel_ = nullptr;
    CButtonListCtrl* conditions_ = nullptr;
    QComboBox* parameterName_ = nullptr;
    QLineEdit* parameterValue_ = nullptr;
    CButtonListCtrl* parameters_ = nullptr;
};

}  // namespace morvak
