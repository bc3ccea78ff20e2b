#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An INI document held in memory: the whole file is read at construction, edited in place and
// written back with UpdateFile. Sections and keys are compared without regard to ASCII case; keys
// and values are trimmed of bytes up to 32 (a non-breaking space is kept) and split at the first
// "="; lines starting with ";" are comments. The file is Windows-1252 with CR LF line ends; a leading
// UTF-8 byte-order mark is skipped (HadBom) and written back as it was.
//
// Files are edited by hand, so a rewrite keeps every line it does not change, byte for byte and in
// place: comments, blank lines, lines without "=", text before the first section, later keys of a
// name already seen and repeated sections. For reading:
// - a key that appears twice in a section: the first one counts;
// - a section that appears twice: its keys are merged, and new keys go to the end of its last
//   occurrence;
// - text before the first section and lines without "=" carry no key.
// A text that Windows-1252 cannot hold is refused: the write returns false and UpdateFile reports
// the field instead of writing "?".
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
    // The text began with a UTF-8 byte-order mark, which was skipped.
    bool HadBom() const { return !m_bom.isEmpty(); }

    void SetText(const QByteArray &bytes);
    QByteArray Text() const;
    void Clear();

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Integers as the classic INI classes read them: decimal, or hexadecimal after "$" or "0x";
    // anything else (trailing junk included) gives the default.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // True for any integer other than 0, as the classic classes read it.
    bool ReadBool(const QString &section, const QString &key, bool def) const;

    // False, with nothing changed, when section, key or value hold a character that Windows-1252
    // cannot hold; UpdateFile then refuses with a message naming the field.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool WriteBool(const QString &section, const QString &key, bool value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;  // key names in file order
    // Removes every line of the key in the section, later ones of the same name too.
    void DeleteKey(const QString &section, const QString &key);
    // Removes every occurrence of the section with all its lines.
    void EraseSection(const QString &section);

    // The first refused write since the text was set ("" when none).
    QString EncodingError() const { return m_encodingError; }

    // Writes the document to FileName() through a temporary file renamed over the target. Refused
    // (false, nothing written) after a refused write.
    bool UpdateFile(QString *error = nullptr) const;

    static bool ParseInteger(const QString &text, int &value);
    // Without leading and trailing bytes up to 32 (blank, tab, CR, control characters).
    static QString TrimIni(const QString &text);

private:
    struct Line
    {
        QByteArray text;  // as read, without its line end
        QByteArray eol;   // "\r\n", "\n" or, for a last line without one, ""
        bool header = false;
    };
    struct Entry
    {
        QString key;
        QString value;
        qsizetype line = 0;
    };
    struct Section
    {
        QString name;
        qsizetype headerLine = 0;  // last occurrence, where new keys go
        QList<Entry> entries;
        QHash<QString, qsizetype> index;
    };

    static QString fold(const QString &name);
    const Entry *find(const QString &section, const QString &key) const;
    void parseLines();
    bool refuseUnencodable(const QString &section, const QString &key, const QString &value);
    qsizetype appendSection(const QString &name);
    qsizetype insertionLine(const Section &section) const;
    void insertLine(qsizetype at, const QByteArray &text);

    QString m_fileName;
    bool m_readOk = true;
    QByteArray m_bom;
    QList<Line> m_lines;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex;
    QString m_encodingError;
};
