#pragma once
#include <QPushButton>
#include <QString>

#include <cstdint>

// What the button carries beside its caption.
struct TMyButtonFields {
    bool bClicked = false;
    QString sFctName;  // the results grid stores the row index here
    int32_t iKey = 0;
    Qt::KeyboardModifiers SchiftState;
};


// A button that carries the row it serves (sFctName) and the key state of its last click.
class TMyButton : public QPushButton, public TMyButtonFields
{
    Q_OBJECT
public:
    explicit TMyButton(const QString &caption, QWidget *parent = nullptr);
};
