/*
 * Validates and reads the texts typed into the channel edits and marks the edits themselves. The
 * two marks live as dynamic properties on the widget and share one style sheet, which ApplyColours
 * rebuilds from both.
 */
#include "logger/model/ChannelEditorKit.h"

#include "core/Win1252.h"
#include "ui/ScreenFit.h"

#include <QLocale>
#include <QPalette>
#include <QWidget>

#include <cmath>

QValidator::State Win1252Validator::validate(QString &input, int &) const
{
    for (QChar ch : std::as_const(input)) {
        char byte = 0;
        if (!Win1252::encodeChar(ch, byte))
            return Invalid;
    }
    return Acceptable;
}

void CenterWindowAt(QWidget *w, int iTop, int iLeft)
{
    CentreWindowAt(w, QPoint(iLeft, iTop));
}

namespace {
constexpr const char *RefusedProperty = "vduRefused";

void ApplyColours(QWidget *w)
{
    const bool bDiffers = w->property("vduDiffers").toBool();
    const bool bRefused = w->property(RefusedProperty).toBool();
    QString sheet;
    if (bDiffers)
        sheet += QStringLiteral("background-color: yellow;");
    if (bRefused)
        sheet += QStringLiteral("border: 2px solid red;");
    // Replaces any style sheet the widget had of its own; clearing both marks leaves it empty.
    w->setStyleSheet(sheet);
}
}  // namespace

void MarkDifference(QWidget *w, bool bDiffers)
{
    // A property never set reads as false, so clearing an unmarked widget returns here without
    // restyling it.
    if (!w || w->property("vduDiffers").toBool() == bDiffers)
        return;
    w->setProperty("vduDiffers", bDiffers);
    ApplyColours(w);
}

bool IsMarkedDifferent(const QWidget *w)
{
    return w && w->property("vduDiffers").toBool();
}

void MarkRefused(QWidget *w, bool bRefused)
{
    if (!w || w->property(RefusedProperty).toBool() == bRefused)
        return;
    w->setProperty(RefusedProperty, bRefused);
    ApplyColours(w);
}

bool IsMarkedRefused(const QWidget *w)
{
    return w && w->property(RefusedProperty).toBool();
}

std::optional<double> ReadDotNumber(const QString &sText)
{
    bool ok = false;
    const QString t = sText.trimmed();
    // A comma is refused first because the C locale would take it as a group separator, and
    // "1,234" would read as 1234.
    if (t.isEmpty() || t.contains(u','))
        return std::nullopt;
    const double v = QLocale::c().toDouble(t, &ok);
    // The C locale also reads "inf" and "nan" as numbers.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long long> ReadDotInteger(const QString &sText)
{
    bool ok = false;
    if (sText.contains(u','))
        return std::nullopt;
    const long long v = QLocale::c().toLongLong(sText.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}
