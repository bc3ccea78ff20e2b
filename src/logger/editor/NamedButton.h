#pragma once
// A button of the configuration window and its companions, carrying its given control name, by
// which tests find it.
#include <QString>
#include <QWidget>

template <class Button>
Button *NewNamedButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new Button(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    return button;
}
