#pragma once
// Small pieces the channel settings windows share: an edit validator that refuses what the
// Windows-1252 records cannot hold, centring a dialog on a point, the difference mark, and number
// texts with "." whatever the locale.

#include <QString>
#include <QValidator>

#include <optional>

class QWidget;

// Refuses any text with a character that has no Windows-1252 byte (the records store bytes).
class Win1252Validator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Places the window so that its centre lies at (iTop, iLeft), by the size it shows with (see
// CentreWindowAt).
void CenterWindowAt(QWidget *w, int iTop, int iLeft);

// Yellow where the working copy differs from the logger's copy; the style's colour otherwise.
void MarkDifference(QWidget *w, bool bDiffers);
bool IsMarkedDifferent(const QWidget *w);
// A red frame on an edit whose text was refused; cleared once the edit holds a valid text again.
void MarkRefused(QWidget *w, bool bRefused);
bool IsMarkedRefused(const QWidget *w);

// A decimal number written with "." (no group separators), read back in full or not at all.
std::optional<double> ReadDotNumber(const QString &sText);
std::optional<long long> ReadDotInteger(const QString &sText);
