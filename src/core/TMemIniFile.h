#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An INI document held in memory: the whole file is read at construction, edited in place and
// written back with UpdateFile. Sections and keys are compared without regard to ASCII case; keys
// and values are split at the first "=" and trimmed of control characters and blanks (not of other
// characters such as the no-break space); lines starting with ";" are comments. The file is
// Windows-1252 with CR LF line ends.
//
// Decisions for malformed files:
// - a key that appears twice in a section: the first one counts, the later ones are dropped;
// - a section that appears twice: its keys are merged into the first occurrence;
// - text before the first section and lines without "=" are ignored (and not written back).
class TMemIniFile
{
public:
    TMemIniFile() = default;
    // Reads the file when it exists; a missing file gives an empty document.
    explicit TMemIniFile(const QString &fileName);

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    // False when the file exists but could not be read.
    bool ReadOk() const { return m_readOk; }

    void SetText(const QByteArray &bytes);
    QByteArray Text() const;
    void Clear();

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Integers as the classic INI classes read them: decimal, or hexadecimal after "$" or "0x";
    // anything else (trailing junk included) gives the default.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // True for any integer other than 0, as the classic classes read it.
    bool ReadBool(const QString &section, const QString &key, bool def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;  // key names in file order
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);

    // Writes the document to FileName() through a temporary file renamed over the target.
    bool UpdateFile(QString *error = nullptr) const;

    static bool ParseInteger(const QString &text, int &value);

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> index;
    };

    static QString fold(const QString &name);
    const Entry *find(const QString &section, const QString &key) const;
    Section &sectionFor(const QString &name);
    void reindexSections();

    QString m_fileName;
    bool m_readOk = true;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex;
};
