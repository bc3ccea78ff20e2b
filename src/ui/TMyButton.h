#pragma once
#include "core/TypesUnit.h"

#include <QPushButton>

// A button that carries the row it serves (sFctName) and the key state of its last click.
class TMyButton : public QPushButton, public TMyButtonFields
{
    Q_OBJECT
public:
    explicit TMyButton(const QString &caption, QWidget *parent = nullptr);
};
