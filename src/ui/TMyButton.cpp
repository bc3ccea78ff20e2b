/*
 * Notes each click and the modifier keys held in the button's own fields; slots connected later
 * run after this one and can read them.
 */
#include "ui/TMyButton.h"

#include <QApplication>

TMyButton::TMyButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        bClicked = true;
        SchiftState = QApplication::keyboardModifiers();
    });
}
