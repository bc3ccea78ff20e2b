/*
 * Moves settings between an INI document in memory and plain structs, mostly by walking tables
 * that pair a section and key with a pointer to a struct member. Reading starts from a
 * default-constructed struct, so the member initialisers in the header act as the defaults for
 * texts and numbers. Reading and writing loop over the same tables, so a row added to one is
 * covered in both directions. Check list ticks take another route: they are read as names, which
 * ApplyCheckedNames later matches against a filled list, and they are written from the lists
 * themselves.
 */
#include "app/MainFormSettings.h"

#include "core/TMemIniFile.h"

#include <array>

namespace {

// A key read as text with the default "?"; "?" counts as missing.
const QString kMissing = QStringLiteral("?");

// Ties an INI key to a text member of the settings. The value passes through as text in both
// directions, without being parsed.
struct TextKey {
    const char *section;
    const char *key;
    QString TMainFormSettings::*field;
};

// The count must match the rows. More rows than the count do not compile, but a count set too high
// leaves a last row of null pointers, which the loops would then use.
constexpr std::array<TextKey, 10> kTextKeys = {{
    {"Ethernet", "IP-address", &TMainFormSettings::sIP_Address},
    {"Ethernet", "port-no", &TMainFormSettings::sIP_Port_No},
    {"Modbus over TCP/IP", "Transaction ID", &TMainFormSettings::sTransactionID},
    {"Modbus over TCP/IP", "Protocol ID", &TMainFormSettings::sProtocolID},
    {"Modbus over TCP/IP", "Unit ID", &TMainFormSettings::sUnitID},
    {"Bus addresses", "Start ID", &TMainFormSettings::sStartID},
    {"Bus addresses", "End ID", &TMainFormSettings::sEndID},
    {"Timeouts", "Read", &TMainFormSettings::sReadTimeout},
    {"Timeouts", "Write", &TMainFormSettings::sWriteTimeout},
    {"Timeouts", "After command", &TMainFormSettings::sAfterCmdTimeout},
}};

struct BoolKey {
    const char *section;
    const char *key;
    bool TMainFormSettings::*field;
};

constexpr std::array<BoolKey, 3> kBoolKeys = {{
    {"Bus addresses", "Check ID", &TMainFormSettings::bCheckID},
    {"General", "Stop after 1 found device", &TMainFormSettings::bStopAfterFirstFoundDevice},
    {"General", "Show I/O data", &TMainFormSettings::bShowIOData},
}};

struct WindowKey {
    const char *prefix;
    TWindowRect TMainFormSettings::*field;
};

// The prefix is the first half of four keys: "MainForm" gives "MainForm Top", "MainForm Left",
// "MainForm Width" and "MainForm Height", all in kWindowSection.
constexpr std::array<WindowKey, 3> kWindowKeys = {{
    {"MainForm", &TMainFormSettings::MainForm},
    {"TerminalForm", &TMainFormSettings::TerminalForm},
    {"MeasValForm", &TMainFormSettings::MeasValForm},
}};

const QString kWindowSection = QStringLiteral("Window Settings");
const QString kComPortSection = QStringLiteral("Checked COM Ports");
const QString kComPortKey = QStringLiteral("COM_Port");
const QString kBaudSection = QStringLiteral("Checked Baudrates");
const QString kBaudKey = QStringLiteral("Baudrate");

// Takes the values of the section and ignores what the keys are called, so "COM_Port2=COM7" yields
// just "COM7". The index in the key is of no use on reading, because the list may hold other
// entries by then.
std::optional<QStringList> readCheckedNames(const TMemIniFile &ini, const QString &section)
{
    const QStringList keys = ini.ReadSection(section);
    if (keys.isEmpty())
        return std::nullopt;
    QStringList names;
    for (const QString &key : keys)
        names.append(ini.ReadString(section, key, QString()));
    return names;
}

// With the items COM1, COM3 and COM7 and ticks on the first and last, this writes COM_Port0=COM1
// and COM_Port2=COM7.
void writeChecked(TMemIniFile &ini, const QString &section, const QString &keyPrefix, const TCheckListState &list)
{
    if (list.slItems.isEmpty())
        return;
    // Needed because only ticked entries are written: without it, the key of an entry ticked
    // earlier and unticked since would stay and be read as ticked.
    ini.EraseSection(section);
    // An entry beyond the end of abChecked counts as unticked, so the two lists may differ in
    // length.
    for (qsizetype i = 0; i < list.slItems.size(); ++i)
        if (i < list.abChecked.size() && list.abChecked[i])
            ini.WriteString(section, keyPrefix + QString::number(i), list.slItems[i]);
}

// Gives def both for a missing key and for a text that ParseInteger refuses. Negative numbers
// pass, which window positions can need.
int readNumber(const TMemIniFile &ini, const QString &section, const QString &key, int def)
{
    const QString text = ini.ReadString(section, key, kMissing);
    int value = 0;
    return text != kMissing && TMemIniFile::ParseInteger(text, value) ? value : def;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

}  // namespace

TProgramIniSettings ReadProgramIni(const TMemIniFile &ini)
{
    TProgramIniSettings p;
    const QString poll = ini.ReadString(QStringLiteral("TERMINAL"), QStringLiteral("Poll Intervall"), kMissing);
    int value = 0;
    // A negative interval would wrap to days as an unsigned number; it counts as no number.
    if (poll != kMissing && TMemIniFile::ParseInteger(poll, value) && value >= 0)
        p.TerminalPollIntervall = uint32_t(value);
    const QString code = ini.ReadString(QLatin1String(FIRMWARE_SETTINGS_SECTION),
                                        QLatin1String(FIRMWARE_FAMILY_ACCESS_CODE_KEY), kMissing);
    int codeValue = 0;
    if (code != kMissing && TMemIniFile::ParseInteger(code, codeValue) && codeValue >= 0)
        p.iFamilyAccessCode = codeValue;
    // Only the exact text "1" switches a feature on. A missing key reads as "?" and so leaves it
    // off.
    const auto isOne = [&ini](const char *section, const char *key) {
        return ini.ReadString(QLatin1String(section), QLatin1String(key), kMissing) == QLatin1String("1");
    };
    p.bTestButtonVisible = isOne("GENERAL", "Test Button");
    p.bGenDevIniButtonVisible = isOne("GENERAL", "GenDevIni Button");
    p.bSerNoPageVisible = isOne("SERIAL_NUMBER", "Enable");
    return p;
}

TMainFormSettings ReadSurfaceSettings(const TMemIniFile &ini)
{
    TMainFormSettings s;
    // The field's current value is handed in as the default, so a missing key leaves the
    // initialiser's text in place.
    for (const TextKey &k : kTextKeys)
        s.*k.field = ini.ReadString(QLatin1String(k.section), QLatin1String(k.key), s.*k.field);
    s.CheckedComPorts = readCheckedNames(ini, kComPortSection);
    s.CheckedBaudrates = readCheckedNames(ini, kBaudSection);
    // Must stay in step with boolText: only "TRUE" in capitals counts as true, and a missing key
    // gives false.
    for (const BoolKey &k : kBoolKeys)
        s.*k.field = ini.ReadString(QLatin1String(k.section), QLatin1String(k.key), QStringLiteral("FALSE"))
                     == QLatin1String("TRUE");
    // Each of the four numbers falls back alone. If only the main window's width is unreadable, it
    // becomes 898 while the stored top, left and height still apply.
    for (const WindowKey &k : kWindowKeys) {
        TWindowRect &r = s.*k.field;
        const QString prefix = QLatin1String(k.prefix);
        r.iTop = readNumber(ini, kWindowSection, prefix + QStringLiteral(" Top"), r.iTop);
        r.iLeft = readNumber(ini, kWindowSection, prefix + QStringLiteral(" Left"), r.iLeft);
        r.iWidth = readNumber(ini, kWindowSection, prefix + QStringLiteral(" Width"), r.iWidth);
        r.iHeight = readNumber(ini, kWindowSection, prefix + QStringLiteral(" Height"), r.iHeight);
    }
    return s;
}

void WriteSurfaceSettings(TMemIniFile &ini, const TMainFormSettings &s, const TCheckListState &comPorts,
                          const TCheckListState &baudrates)
{
    for (const TextKey &k : kTextKeys)
        ini.WriteString(QLatin1String(k.section), QLatin1String(k.key), s.*k.field);
    writeChecked(ini, kComPortSection, kComPortKey, comPorts);
    writeChecked(ini, kBaudSection, kBaudKey, baudrates);
    for (const BoolKey &k : kBoolKeys)
        ini.WriteString(QLatin1String(k.section), QLatin1String(k.key), boolText(s.*k.field));
    for (const WindowKey &k : kWindowKeys) {
        const TWindowRect &r = s.*k.field;
        const QString prefix = QLatin1String(k.prefix);
        ini.WriteString(kWindowSection, prefix + QStringLiteral(" Top"), QString::number(r.iTop));
        ini.WriteString(kWindowSection, prefix + QStringLiteral(" Left"), QString::number(r.iLeft));
        ini.WriteString(kWindowSection, prefix + QStringLiteral(" Width"), QString::number(r.iWidth));
        ini.WriteString(kWindowSection, prefix + QStringLiteral(" Height"), QString::number(r.iHeight));
    }
}

void ApplyCheckedNames(const QStringList &names, TCheckListState &list)
{
    // Sized to slItems first, so that an index found there is also valid in abChecked. With the
    // items COM1 and COM3 and the names COM3 and COM9, the result is false, true.
    list.abChecked = QList<bool>(list.slItems.size(), false);
    for (const QString &name : names) {
        const qsizetype i = list.slItems.indexOf(name);
        if (i >= 0)
            list.abChecked[i] = true;
    }
}
