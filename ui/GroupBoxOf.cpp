/*
 * Wraps one widget in a titled group box, and the box's vertical layout reparents the content to
 * the group.
 */
#include "ui/GroupBoxOf.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace morvak {

QGroupBox* GroupBoxOf(const QString& title, QWidget* content, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

}  // namespace morvak
