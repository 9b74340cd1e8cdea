#pragma once
// The page "手动录入" of the print-data entry dialog: an edit grid (id 14026) with one row per
// distinct data field, whose value a click edits, and the record list (CDataRecordList). "添加"
// (14027) appends a record of the typed values and clears them; "重置" (14025) appends an empty
// record and clears them too.

#include <QStringList>
#include <QWidget>
#include <string>

class QPushButton;

namespace morvak {

class CButtonListCtrl;
class CDataRecordList;

class CDataFormPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kValueColumn = 0;
    static constexpr int kNameColumn = 1;

    explicit CDataFormPage(QWidget* parent = nullptr);

    // Adds a record-list column and an edit row for each name not yet there.
    void SetFieldNames(const QStringList& names);
    std::string GetRecordsJson() const;

    CButtonListCtrl* EditGrid() const { return editGrid_; }
    CDataRecordList* Records() const { return records_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* ResetButton() const { return reset_; }

    void OnAdd();
    void OnReset();

private:
    void ClearValues();

    CButtonListCtrl* editGrid_;
    CDataRecordList* records_;
    QPushButton* add_;
    QPushButton* reset_;
};

}  // namespace morvak
