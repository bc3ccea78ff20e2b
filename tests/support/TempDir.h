#pragma once
#include <QString>
#include <QTemporaryDir>

// A temporary folder that also serves as the user's data folder (XDG_DATA_HOME) while it lives,
// so code that writes to the application-data folder stays inside the test.
class TempDataHome
{
public:
    TempDataHome();
    ~TempDataHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldDataHome;
    bool m_hadDataHome = false;
};
