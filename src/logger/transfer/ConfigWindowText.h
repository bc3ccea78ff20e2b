#pragma once
// The configuration window's texts of the language module that are shown outside its class (its
// pages, the text page's captions, the reports, the file dialogs and the jobs' messages).
#include <QCoreApplication>
#include <QString>

inline QString ConfigWindowText(const char *text)
{
    return QCoreApplication::translate("TConfig_Form", text);
}
