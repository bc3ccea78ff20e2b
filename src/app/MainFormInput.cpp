#include "app/MainFormInput.h"

#include <QWidget>

#include "core/TMemIniFile.h"
#include "ui/ScreenFit.h"

#include <algorithm>

std::optional<int> ParseIntText(const QString &text)
{
    int value = 0;
    if (TMemIniFile::ParseInteger(text, value))
        return value;
    return std::nullopt;
}

std::optional<int> CheckTimeoutText(const QString &text, int maxValue)
{
    const std::optional<int> value = ParseIntText(text);
    if (!value || *value < 0)
        return std::nullopt;
    if (maxValue > 0 && *value > maxValue)
        return maxValue;
    return value;
}

QString BusIdFromInput(const QString &text)
{
    const std::optional<int> id = ParseIntText(text);
    if (!id || *id < 0 || *id > 99)
        return QStringLiteral("00");
    return QString::number(*id).rightJustified(2, QLatin1Char('0'));
}

int PasswordFromInput(const QString &text, int def)
{
    return ParseIntText(text).value_or(def);
}

void ApplyWindowRect(QWidget *window, const TWindowRect &rect, const QSize &minSize)
{
    RestoreWindowRect(window, QRect(rect.iLeft, rect.iTop, rect.iWidth, rect.iHeight), minSize);
}

TWindowRect WindowRectOf(const QWidget *window, const TWindowRect &fallback)
{
    if (!window)
        return fallback;
    return {window->y(), window->x(), window->width(), window->height()};
}
