#pragma once
// Dialog controls are named "id<control id>" so that owners, tests and feedback entries can find
// them by the numeric id the dialog was designed with.

#include <QObject>
#include <QString>

namespace morvak {

inline QString ControlName(int id)
{
    return QStringLiteral("id%1").arg(id);
}

inline void SetControlId(QObject* control, int id)
{
    control->setObjectName(ControlName(id));
}

// control named for id, for building a dialog in one expression.
template <class T>
T* WithControlId(T* control, int id)
{
    SetControlId(control, id);
    return control;
}

// The child of parent (at any depth) of type T named for id; null when there is none.
template <class T>
T* FindControl(const QObject* parent, int id)
{
    return parent->findChild<T*>(ControlName(id));
}

}  // namespace morvak
