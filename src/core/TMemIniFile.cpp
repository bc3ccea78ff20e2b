#include "core/TMemIniFile.h"

#include "core/Win1252.h"

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <initializer_list>
#include <limits>

TMemIniFile::TMemIniFile(const QString &fileName)
    : m_fileName(fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_readOk = false;
        return;
    }
    SetText(file.readAll());
}

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// What one line of the file is, after trimming.
struct ParsedLine
{
    enum Kind { Blank, Comment, Header, KeyValue, Other };
    Kind kind = Blank;
    QString name;   // section name or key
    QString value;
};

ParsedLine classify(const QByteArray &raw)
{
    const QString line = TMemIniFile::TrimIni(Win1252::toUnicode(raw));
    if (line.isEmpty())
        return {};
    if (line.startsWith(u';'))
        return {ParsedLine::Comment, {}, {}};
    if (line.startsWith(u'[') && line.endsWith(u']'))
        return {ParsedLine::Header, TMemIniFile::TrimIni(line.mid(1, line.size() - 2)), {}};
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {ParsedLine::Other, {}, {}};
    return {ParsedLine::KeyValue, TMemIniFile::TrimIni(line.left(eq)), TMemIniFile::TrimIni(line.mid(eq + 1))};
}

bool isBlankOrComment(const QByteArray &raw)
{
    const ParsedLine::Kind kind = classify(raw).kind;
    return kind == ParsedLine::Blank || kind == ParsedLine::Comment;
}

// The first character of text that Windows-1252 has no byte for, or a null character.
QChar firstUnencodable(const QString &text)
{
    char byte = 0;
    for (const QChar ch : text)
        if (!Win1252::encodeChar(ch, byte))
            return ch;
    return QChar();
}

}  // namespace

QString TMemIniFile::TrimIni(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.sliced(first, last - first);
}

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
    m_bom.clear();
    m_lines.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_encodingError.clear();
}

void TMemIniFile::SetText(const QByteArray &bytes)
{
    Clear();
    qsizetype start = 0;
    if (bytes.startsWith(kUtf8Bom)) {
        m_bom = QByteArray(kUtf8Bom);
        start = m_bom.size();
    }
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        Line line;
        if (end < 0) {
            end = bytes.size();
            line.text = bytes.mid(start);
        } else {
            const bool cr = end > start && bytes[end - 1] == '\r';
            line.text = bytes.mid(start, end - start - (cr ? 1 : 0));
            line.eol = cr ? kCrLf : QByteArrayLiteral("\n");
        }
        m_lines.append(line);
        start = end + 1;
    }
    parseLines();
}

void TMemIniFile::parseLines()
{
    m_sections.clear();
    m_sectionIndex.clear();
    qsizetype current = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        Line &line = m_lines[i];
        const ParsedLine parsed = classify(line.text);
        line.header = parsed.kind == ParsedLine::Header;
        if (line.header) {
            const QString folded = fold(parsed.name);
            const auto it = m_sectionIndex.constFind(folded);
            if (it != m_sectionIndex.constEnd()) {
                current = *it;
                m_sections[current].headerLine = i;
            } else {
                current = m_sections.size();
                m_sectionIndex.insert(folded, current);
                m_sections.append(Section{parsed.name, i, {}, {}});
            }
            continue;
        }
        if (parsed.kind != ParsedLine::KeyValue || current < 0)
            continue;
        Section &section = m_sections[current];
        const QString folded = fold(parsed.name);
        if (section.index.contains(folded))
            continue;
        section.index.insert(folded, section.entries.size());
        section.entries.append({parsed.name, parsed.value, i});
    }
}

QByteArray TMemIniFile::Text() const
{
    QByteArray text = m_bom;
    for (const Line &line : m_lines)
        text += line.text + line.eol;
    return text;
}

bool TMemIniFile::refuseUnencodable(const QString &section, const QString &key, const QString &value)
{
    QChar bad;
    for (const QString *text : {&section, &key, &value}) {
        bad = firstUnencodable(*text);
        if (!bad.isNull())
            break;
    }
    if (bad.isNull())
        return false;
    if (m_encodingError.isEmpty())
        m_encodingError = QStringLiteral("Feld [%1] %2: das Zeichen \"%3\" (U+%4) kann in Windows-1252 nicht "
                                         "gespeichert werden.")
                              .arg(section, key, QString(bad),
                                   QString::number(bad.unicode(), 16).toUpper().rightJustified(4, u'0'));
    return true;
}

void TMemIniFile::insertLine(qsizetype at, const QByteArray &text)
{
    if (at > 0 && m_lines[at - 1].eol.isEmpty())
        m_lines[at - 1].eol = kCrLf;
    m_lines.insert(at, Line{text, kCrLf, false});
    for (Section &section : m_sections) {
        if (section.headerLine >= at)
            ++section.headerLine;
        for (Entry &entry : section.entries)
            if (entry.line >= at)
                ++entry.line;
    }
}

qsizetype TMemIniFile::appendSection(const QString &name)
{
    // A blank line before the new section, and one after it that its keys go in front of.
    if (!m_lines.isEmpty() && classify(m_lines.last().text).kind != ParsedLine::Blank)
        insertLine(m_lines.size(), QByteArray());
    const qsizetype header = m_lines.size();
    insertLine(header, Win1252::fromUnicode(QLatin1Char('[') + name + QLatin1Char(']')));
    m_lines[header].header = true;
    insertLine(m_lines.size(), QByteArray());
    m_sectionIndex.insert(fold(name), m_sections.size());
    m_sections.append(Section{name, header, {}, {}});
    return m_sections.size() - 1;
}

// After the last line of the section's last occurrence that is neither blank nor a comment, so the
// keys stay in file order.
qsizetype TMemIniFile::insertionLine(const Section &section) const
{
    qsizetype after = section.headerLine;
    for (qsizetype i = section.headerLine + 1; i < m_lines.size() && !m_lines[i].header; ++i)
        if (!isBlankOrComment(m_lines[i].text))
            after = i;
    return after + 1;
}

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
    if (first == last || *first == '-' || *first == '+')
        return false;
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
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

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
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TMemIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = TrimIni(section);
    const QString name = TrimIni(key);
    const QString text = TrimIni(value);
    if (refuseUnencodable(sectionName, name, text))
        return false;
    const auto s = m_sectionIndex.constFind(fold(sectionName));
    const qsizetype index = s != m_sectionIndex.constEnd() ? *s : appendSection(sectionName);
    Section &sec = m_sections[index];
    const QString folded = fold(name);
    const auto it = sec.index.constFind(folded);
    if (it != sec.index.constEnd()) {
        Entry &entry = sec.entries[*it];
        if (entry.value == text)
            return true;  // the line stays as the file had it
        Line &line = m_lines[entry.line];
        line.text = line.text.left(line.text.indexOf('=') + 1) + Win1252::fromUnicode(text);
        entry.value = text;
        return true;
    }
    const qsizetype at = insertionLine(sec);
    insertLine(at, Win1252::fromUnicode(name + QLatin1Char('=') + text));
    sec.index.insert(folded, sec.entries.size());
    sec.entries.append({name, text, at});
    return true;
}

bool TMemIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TMemIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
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
    if (!find(section, key))
        return;
    const QString target = fold(section);
    const QString folded = fold(key);
    bool inSection = false;
    QList<Line> kept;
    kept.reserve(m_lines.size());
    for (const Line &line : std::as_const(m_lines)) {
        const ParsedLine parsed = classify(line.text);
        if (parsed.kind == ParsedLine::Header)
            inSection = fold(parsed.name) == target;
        else if (inSection && parsed.kind == ParsedLine::KeyValue && fold(parsed.name) == folded)
            continue;
        kept.append(line);
    }
    m_lines = kept;
    parseLines();
}

void TMemIniFile::EraseSection(const QString &section)
{
    if (!SectionExists(section))
        return;
    const QString target = fold(section);
    bool inSection = false;
    QList<Line> kept;
    kept.reserve(m_lines.size());
    for (const Line &line : std::as_const(m_lines)) {
        if (line.header)
            inSection = fold(classify(line.text).name) == target;
        if (!inSection)
            kept.append(line);
    }
    m_lines = kept;
    parseLines();
}

bool TMemIniFile::UpdateFile(QString *error) const
{
    if (!m_encodingError.isEmpty()) {
        if (error)
            *error = m_encodingError;
        return false;
    }
    QSaveFile file(m_fileName);
    const QByteArray bytes = Text();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
