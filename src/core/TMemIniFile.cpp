/*
 * Keeps an INI file in memory as an ordered list of sections with ordered entries, and finds them
 * through hash indexes from folded names to list positions. SetText parses bytes into this model,
 * readers look entries up through find, and WriteString adds or changes them through sectionFor.
 * Text turns the model back into bytes, which UpdateFile saves. Because the indexes hold
 * positions, each removal has to rebuild the affected index. Comments and lines without "=" are
 * not kept in the model, so saving drops them.
 */
#include "core/TMemIniFile.h"

#include "core/Win1252.h"

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <limits>

namespace {

// Trims as the classic INI classes do: every character up to the blank, and nothing above it, so
// a value ending in a no-break space (byte 0xA0) keeps it.
QString trimClassic(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace

TMemIniFile::TMemIniFile(const QString &fileName)
    : m_fileName(fileName)
{
    QFile file(fileName);
    // A missing file is simply an empty set of sections; only a file that exists but cannot be
    // opened clears m_readOk.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_readOk = false;
        return;
    }
    SetText(file.readAll());
}

// Folds ASCII letters only, so names differing in the case of an umlaut remain distinct. Index
// keys and lookups must both pass through here to meet.
QString TMemIniFile::fold(const QString &name)
{
    QString folded = name;
    for (QChar &ch : folded) {
        const char16_t u = ch.unicode();
        if (u >= 'A' && u <= 'Z')
            ch = QChar(char16_t(u + ('a' - 'A')));
    }
    return folded;
}

void TMemIniFile::Clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
}

void TMemIniFile::SetText(const QByteArray &bytes)
{
    Clear();
    // Points into m_sections, whose storage may move when a section is appended. It stays usable
    // because each header, the only place that appends here, assigns it anew.
    Section *current = nullptr;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // Lines are split at "\n" alone; the trim also removes the "\r" of a CRLF ending.
        const QString line = trimClassic(Win1252::toUnicode(bytes.mid(start, end - start)));
        start = end + 1;
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A repeated header continues the section first created under that name instead of
            // starting a second one.
            current = &sectionFor(trimClassic(line.mid(1, line.size() - 2)));
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Entries ahead of the first header belong to no section and are skipped.
        if (!current || eq < 0)
            continue;
        const QString key = trimClassic(line.left(eq));
        const QString folded = fold(key);
        // The first of several equal keys wins; later ones are ignored.
        if (current->index.contains(folded))
            continue;
        // Inserted before the append, while size() is still the position the new entry will get.
        current->index.insert(folded, current->entries.size());
        // Only the first "=" separates, so "a=b=c" gives key "a" and value "b=c".
        current->entries.append({key, trimClassic(line.mid(eq + 1))});
    }
}

QByteArray TMemIniFile::Text() const
{
    QString text;
    for (const Section &section : m_sections) {
        text += QLatin1Char('[') + section.name + QLatin1String("]\r\n");
        for (const Entry &entry : section.entries)
            text += entry.key + QLatin1Char('=') + entry.value + QLatin1String("\r\n");
        text += QLatin1String("\r\n");
    }
    return Win1252::fromUnicode(text);
}

// Finds or creates a section, keeping the spelling it was first given. The reference holds only
// until sections are added or removed.
TMemIniFile::Section &TMemIniFile::sectionFor(const QString &name)
{
    const QString folded = fold(name);
    const auto it = m_sectionIndex.constFind(folded);
    if (it != m_sectionIndex.constEnd())
        return m_sections[*it];
    m_sectionIndex.insert(folded, m_sections.size());
    m_sections.append(Section{name, {}, {}});
    return m_sections.last();
}

void TMemIniFile::reindexSections()
{
    m_sectionIndex.clear();
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(fold(m_sections[i].name), i);
}

// Names are folded but not trimmed here, so callers pass them without surrounding blanks. The
// pointer is valid only until the model changes.
const TMemIniFile::Entry *TMemIniFile::find(const QString &section, const QString &key) const
{
    const auto s = m_sectionIndex.constFind(fold(section));
    if (s == m_sectionIndex.constEnd())
        return nullptr;
    const Section &sec = m_sections[*s];
    const auto k = sec.index.constFind(fold(key));
    if (k == sec.index.constEnd())
        return nullptr;
    return &sec.entries[*k];
}

QString TMemIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const Entry *entry = find(section, key);
    // A key that is present with an empty value returns that empty value, not the default.
    return entry ? entry->value : def;
}

bool TMemIniFile::ParseInteger(const QString &text, int &value)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    bool negative = false;
    if (first != last && (*first == '-' || *first == '+')) {
        negative = *first == '-';
        ++first;
    }
    int base = 10;
    if (first != last && *first == '$') {
        base = 16;
        ++first;
    } else if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        base = 16;
        first += 2;
    }
    // from_chars accepts a minus itself, so without this test "--5" would be read as 5.
    if (first == last || *first == '-' || *first == '+')
        return false;
    // Wider than int so that 2147483648 fits before the sign is applied, which lets "-2147483648"
    // through.
    long long magnitude = 0;
    const auto result = std::from_chars(first, last, magnitude, base);
    if (result.ec != std::errc() || result.ptr != last)
        return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    // Hexadecimal text names the bit pattern, so "$FFFFFFFF" is -1 as in the classic classes.
    if (base == 16 && !negative && signedValue > std::numeric_limits<int>::max()
        && signedValue <= std::numeric_limits<unsigned int>::max()) {
        value = static_cast<int>(static_cast<unsigned int>(signedValue));
        return true;
    }
    // Decimal text gets no bit-pattern treatment: "4294967295" fails here, while "$FFFFFFFF" was
    // accepted above.
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

// A missing key and a value that is not an integer both give the default.
int TMemIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    const Entry *entry = find(section, key);
    int value = 0;
    if (entry && ParseInteger(entry->value, value))
        return value;
    return def;
}

bool TMemIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // Any non-zero integer counts as true; a word such as "true" does not parse and gives the
    // default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Trimmed as SetText trims, so names and values match what reading the saved file back would
    // give.
    Section &sec = sectionFor(trimClassic(section));
    const QString name = trimClassic(key);
    const QString folded = fold(name);
    const auto it = sec.index.constFind(folded);
    if (it != sec.index.constEnd()) {
        // Overwriting keeps the entry's position and the original spelling of its key.
        sec.entries[*it].value = trimClassic(value);
        return;
    }
    sec.index.insert(folded, sec.entries.size());
    sec.entries.append({name, trimClassic(value)});
}

void TMemIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TMemIniFile::SectionExists(const QString &section) const
{
    return m_sectionIndex.contains(fold(section));
}

bool TMemIniFile::ValueExists(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList names;
    names.reserve(m_sections.size());
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

QStringList TMemIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const auto s = m_sectionIndex.constFind(fold(section));
    if (s == m_sectionIndex.constEnd())
        return keys;
    for (const Entry &entry : m_sections[*s].entries)
        keys.append(entry.key);
    return keys;
}

void TMemIniFile::DeleteKey(const QString &section, const QString &key)
{
    const auto s = m_sectionIndex.constFind(fold(section));
    if (s == m_sectionIndex.constEnd())
        return;
    Section &sec = m_sections[*s];
    const auto k = sec.index.constFind(fold(key));
    if (k == sec.index.constEnd())
        return;
    // Later entries move down by one, so their indexed positions would be wrong without the
    // rebuild. The section stays even when its last key goes.
    sec.entries.removeAt(*k);
    sec.index.clear();
    for (qsizetype i = 0; i < sec.entries.size(); ++i)
        sec.index.insert(fold(sec.entries[i].key), i);
}

void TMemIniFile::EraseSection(const QString &section)
{
    const auto s = m_sectionIndex.constFind(fold(section));
    if (s == m_sectionIndex.constEnd())
        return;
    m_sections.removeAt(*s);
    // Sections behind the removed one have shifted, so every stored position is computed again.
    reindexSections();
}

bool TMemIniFile::UpdateFile(QString *error) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // open or write leaves the existing file as it was.
    QSaveFile file(m_fileName);
    const QByteArray bytes = Text();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
