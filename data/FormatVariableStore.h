#pragma once
// The variables a format editor offers: data-field names with a sample value each, in the order
// they were offered. Setting a name again replaces its value in place.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace morvak {

class FormatVariableStore {
public:
    void Set(const QString& name, const QString& value);
    // The sample value of name; false (value untouched) when name is not offered.
    bool Value(const QString& name, QString& value) const;
    QStringList Names() const;
    const QList<QPair<QString, QString>>& Entries() const { return entries_; }
    bool IsEmpty() const { return entries_.isEmpty(); }

    // The record a script is tried against: one string member per variable, as styled JSON.
    QString RecordJson() const;

private:
    QList<QPair<QString, QString>> entries_;
};

}  // namespace morvak
