#pragma once
// The "普通" page of the format editor: a template whose {0} stands for the element's own data
// field and {"name"} for the field called name, with the variable picker and the placeholder list.

#include <QString>
#include <QWidget>

#include "data/FormatVariableStore.h"

class QPlainTextEdit;

namespace morvak {

class CFormatTextPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 15227;
    static constexpr int kTemplateId = 15228;
    static constexpr int kInsertId = 15229;
    static constexpr int kListId = 15230;

    explicit CFormatTextPage(QWidget* parent = nullptr);

    QPlainTextEdit* Edit() const { return edit_; }

    // "插入变量": the picked name's {"name"} placeholder replaces the selection.
    void OnInsertVariable();
    // "变量列表": the template's placeholders, {0} forms first, in a message box.
    void OnListVariables();

    FormatVariableStore variables;

private:
    QPlainTextEdit* edit_;
};

}  // namespace morvak
