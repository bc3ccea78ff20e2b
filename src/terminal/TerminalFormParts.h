#pragma once
// What the terminal window's source files share: the read/write choice's items and the grey
// background of edits that only show.
#include <QColor>
#include <QLineEdit>
#include <QPalette>

inline constexpr int kRegisterReadItem = 0;
inline constexpr int kRegisterWriteItem = 1;

inline void SetEditGrey(QLineEdit *edit, bool grey)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, grey ? QColor(Qt::lightGray) : QColor(Qt::white));
    edit->setPalette(p);
}
