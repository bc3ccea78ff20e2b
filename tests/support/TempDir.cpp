/*
 * Points XDG_DATA_HOME at the temporary folder and later restores the old value, or unsets it if
 * there was none.
 */
#include "support/TempDir.h"

#include <QStandardPaths>
#include <cstdlib>

TempDataHome::TempDataHome()
{
    m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
}

TempDataHome::~TempDataHome()
{
    if (m_hadDataHome)
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    else
        qunsetenv("XDG_DATA_HOME");
}
