#pragma once
#include <QString>

#include <ostream>

// Failed comparisons of texts print the text itself.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
