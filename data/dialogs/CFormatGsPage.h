#pragma once
// The "GS1" page of the format editor: an ordered list of GS1 elements (an application identifier
// with a fixed value or a data-field name) and the human-readable preview of the list with the
// variables' sample values. The list is stored as a JSON array of {"code", "type", "value"}.

#include <QString>
#include <QWidget>

#include "data/FormatVariableStore.h"

class QLineEdit;

namespace morvak {

class MarkedList;

class CFormatGsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 15331;
    static constexpr int kListId = 15332;
    static constexpr int kAddId = 15333;
    static constexpr int kEditId = 15334;
    static constexpr int kDeleteId = 15335;
    static constexpr int kUpId = 15336;
    static constexpr int kDownId = 15337;
    static constexpr int kPreviewId = 15338;

    explicit CFormatGsPage(QWidget* parent = nullptr);

    // Replaces the rows with the elements of a stored list (none when it does not read).
    void LoadElements(const QString& text);
    // The rows as a stored list; false, after telling the user, when there are none.
    bool GetElementList(QString& text);
    // "(code)" and the value of each row: a fixed value, or the data field's sample value.
    void UpdatePreview();

    MarkedList* List() const { return list_; }

    void OnAdd();
    void OnEdit();
    void OnDelete();
    // Exchanges the marked row with its neighbour (step −1 or 1) and marks the moved row.
    void OnMove(int step);

    FormatVariableStore variables;

private:
    // Appends or rewrites (row ≥ 0) a row; the row's index is the element type.
    void SetRow(int row, int type, const QString& code, const QString& value);
    // The marked row; -1 after telling the user when there is none.
    int RequireMarkedRow();

    MarkedList* list_;
    QLineEdit* preview_;
};

}  // namespace morvak
