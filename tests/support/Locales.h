#pragma once
#include <QLocale>

#include <clocale>
#include <functional>
#include <string>

// Runs body once in the C locale and once with German as the default locale (and the C library's
// German locale when this machine has one), where "," is the decimal separator.
inline void ForCAndGermanLocale(const std::function<void(const char *)> &body)
{
    body("C");
    const QLocale oldDefault;
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool cGerman = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    body(cGerman ? "de_DE (Qt and C library)" : "de_DE (Qt only)");
    std::setlocale(LC_ALL, oldC.c_str());
    QLocale::setDefault(oldDefault);
}

