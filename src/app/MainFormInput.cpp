/*
 * Turns text typed into the main window into checked values, and converts window positions to and
 * from their stored form. Timeouts, bus IDs and passwords all go through ParseIntText and differ
 * only in how they treat bad or out-of-range numbers.
 */
#include "app/MainFormInput.h"

#include <QCoreApplication>
#include <QHostAddress>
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

namespace {

bool AllDigits(const QString &text)
{
    // The check for empty text is needed because all_of is true for an empty range. Comparing with
    // 0 to 9 keeps out digits of other scripts.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsHostLabel(const QString &label)
{
    constexpr qsizetype kMaxLabel = 63;
    if (label.isEmpty() || label.size() > kMaxLabel || label.startsWith(u'-') || label.endsWith(u'-'))
        return false;
    return std::all_of(label.begin(), label.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
    });
}

}  // namespace

bool IsValidHostText(const QString &text)
{
    if (text.contains(u':'))
        return QHostAddress(text).protocol() == QAbstractSocket::IPv6Protocol;
    const QStringList labels = text.split(u'.');
    const bool numeric = std::all_of(labels.begin(), labels.end(), AllDigits);
    if (labels.size() == 4 || numeric) {
        constexpr qsizetype kMaxDigits = 3;
        return labels.size() == 4 && numeric && std::all_of(labels.begin(), labels.end(), [](const QString &l) {
                   // The length is tested first because toInt returns 0 on overflow, which would
                   // let a very long number pass as 0.
                   return l.size() <= kMaxDigits && l.toInt() <= 255;
               });
    }
    constexpr qsizetype kMaxName = 253;
    // An empty text or a doubled dot leaves an empty label, which IsHostLabel refuses.
    return text.size() <= kMaxName && std::all_of(labels.begin(), labels.end(), IsHostLabel);
}

QString IpAddressRefusal(const QString &text)
{
    // An empty return means the address is accepted.
    if (IsValidHostText(text))
        return {};
    if (text.isEmpty())
        return QCoreApplication::translate("TMainForm", "Bitte geben Sie eine IP-Adresse ein.");
    return QCoreApplication::translate("TMainForm", "Die IP-Adresse \"%1\" ist ungültig.\nGeben Sie vier Zahlen von 0 bis "
                                                    "255 mit Punkten dazwischen ein (z. B. 192.168.1.10) oder einen "
                                                    "Rechnernamen.")
        .arg(text);
}

std::optional<int> CheckTimeoutText(const QString &text, int maxValue)
{
    const std::optional<int> value = ParseIntText(text);
    if (!value || *value < 0)
        return std::nullopt;
    // A maxValue of 0 or less means no upper limit. With a limit of 5000, an input of 9000 gives
    // 5000, while negative or unreadable input gives no value.
    if (maxValue > 0 && *value > maxValue)
        return maxValue;
    return value;
}

QString BusIdFromInput(const QString &text)
{
    const std::optional<int> id = ParseIntText(text);
    // 7 becomes 07, while 100, -1 and abc all become 00, the same result as a typed 0.
    if (!id || *id < 0 || *id > 99)
        return QStringLiteral("00");
    return QString::number(*id).rightJustified(2, QLatin1Char('0'));
}

int PasswordFromInput(const QString &text, int def)
{
    // The default replaces only text that is not a number; a negative number is passed on.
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
