/*
 * Moves the lists of a device description between numbered keys of the INI document and
 * TInterpreterSettings. Keys are read counting up from 0 until the first missing one, whereas
 * telegram sections may have gaps. German and English entries sit in parallel lists matched by
 * position, so the readers either fill a missing English entry or refuse the ones after it. The
 * writers number entries by position and first remove what a longer earlier list left behind.
 * SetLiveValueSettings works on the telegrams already read, so it has to run after ReadTelegrams.
 */
#include "devicefiles/DeviceIniLists.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "devicefiles/DeviceIniForms.h"

namespace DeviceIniLists {
namespace {

const QString kMissing = QStringLiteral("?");
const QString kExtraColsSection = QStringLiteral("Datenbank Extra Spalten");
const QString kTelegramSection = QStringLiteral("Telegramm");
const QString kStatusSuffix = QStringLiteral("_Definition Sensorstatus");
const QString kModbusStatusSection = QStringLiteral("MODBUS EINSTELLUNGEN_Definition Sensorstatus");
const QString kRegisterSection = QStringLiteral("MODBUS REGISTER");
const QString kCommandSection = QStringLiteral("Befehle");

QString numbered(const char *text, int number)
{
    return QLatin1String(text) + QString::number(number);
}

QString telegramSection(int n)
{
    return kTelegramSection + QString::number(n);
}

// Tells a missing key from one whose text is no integer. ReadTelegrams passes 0 and -1, so an
// absent telegram number gives 0 and "abc" gives -1, because a failed conversion leaves value at
// notInteger.
int32_t readInteger(const TMemIniFile &ini, const QString &section, const QString &key, int32_t missing,
                    int32_t notInteger)
{
    if (!ini.ValueExists(section, key))
        return missing;
    int32_t value = notInteger;
    DeviceIniForms::ReadInteger(ini.ReadString(section, key, QString()), value);
    return value;
}

// One status bit is held twice, German and English, at the same position.
void readSensorStatus(const TMemIniFile &ini, const QString &section, QList<TStatusConfig> &german,
                      QList<TStatusConfig> &english)
{
    // The index key alone decides whether position j exists; the other keys may be missing. The
    // bound is inclusive, so at most MAX_SENSOR_STATUS_NO + 1 entries are read.
    for (int j = 0; j <= MAX_SENSOR_STATUS_NO; ++j) {
        const QString indexKey = numbered("Index des Status", j);
        if (!ini.ValueExists(section, indexKey))
            break;
        TStatusConfig status;
        status.iIndexOfStatus = readInteger(ini, section, indexKey, -1, -1);
        // The position is narrowed to one byte, so the -1 of a missing or non-integer key is held
        // as 255.
        status.uBitPos = static_cast<uint8_t>(readInteger(ini, section, numbered("Bitposition", j), -1, -1));
        status.iIndexOfLinkedMeasVal = readInteger(ini, section, numbered("Index verknuepfter Messwert", j), -1, -1);
        // Copied before the names are read, so both languages share index, bit position and linked
        // value and differ only in sBezeichnung. A missing name becomes "?".
        TStatusConfig statusEnglish = status;
        status.sBezeichnung = CutText255(ini.ReadString(section, numbered("Bezeichnung", j), kMissing));
        statusEnglish.sBezeichnung = CutText255(ini.ReadString(section, numbered("Bezeichnung_ENG_", j), kMissing));
        german.append(status);
        english.append(statusEnglish);
    }
}

// Index, bit position and link come from the German entry alone. Where the English list is
// shorter, its name key is left out and the next read gives "?". Nothing is deleted here, so the
// callers erase the section first.
void writeSensorStatus(TMemIniFile &ini, const QString &section, const QList<TStatusConfig> &german,
                       const QList<TStatusConfig> &english)
{
    for (qsizetype j = 0; j < german.size(); ++j) {
        const int n = static_cast<int>(j);
        const TStatusConfig &status = german[j];
        ini.WriteInteger(section, numbered("Index des Status", n), status.iIndexOfStatus);
        ini.WriteInteger(section, numbered("Bitposition", n), status.uBitPos);
        ini.WriteString(section, numbered("Bezeichnung", n), status.sBezeichnung);
        if (j < english.size())
            ini.WriteString(section, numbered("Bezeichnung_ENG_", n), english[j].sBezeichnung);
        ini.WriteInteger(section, numbered("Index verknuepfter Messwert", n), status.iIndexOfLinkedMeasVal);
    }
}

// Deletes the numbers from "from" to "last", both included, and nothing when from is above last.
// The writers pass the list size as from: with 3 entries and a last number of 5, the keys 3, 4 and
// 5 go. A leftover key 3 would otherwise be read as a fourth entry.
void removeKeysFrom(TMemIniFile &ini, const QString &section, const char *key, qsizetype from, int last)
{
    for (qsizetype k = from; k <= last; ++k)
        ini.DeleteKey(section, numbered(key, static_cast<int>(k)));
}

void logSkipped(TDevIniErrorList &errors, const QString &section, const QString &key)
{
    errors.append({section, key, 0,
                   QStringLiteral("Section: ") + section + QStringLiteral(" Key: ") + key
                       + QStringLiteral(" folgt auf eine Luecke in der englischen Liste und wird ignoriert!")});
}

}  // namespace

// A missing key reads as "?", so a column whose stored text is "?" ends the list as well, and
// later numbers are not looked at.
void ReadExtraDBaseCols(const TMemIniFile &ini, TInterpreterSettings &settings)
{
    for (int k = 0; k <= MAX_EXTRA_DB_COL_NO; ++k) {
        const QString value = ini.ReadString(kExtraColsSection, numbered("Spaltenbezeichnung", k), kMissing);
        if (value == kMissing)
            break;
        settings.aConfigExtraDBaseCols.append(CutText255(value));
    }
}

// Tries each possible section number, so a gap does not end the search, but the list closes up
// over it. With Telegramm0 and Telegramm2 present, the entries land at positions 0 and 1, and
// WriteTelegrams names them Telegramm0 and Telegramm1. The section number therefore does not
// identify a telegram; iTeleNr is kept apart from it.
void ReadTelegrams(const TMemIniFile &ini, TInterpreterSettings &settings)
{
    for (int n = 0; n <= MAX_TELEGRAM_NO; ++n) {
        const QString section = telegramSection(n);
        if (!ini.SectionExists(section))
            continue;
        TVarekTelegramm german;
        german.iTeleNr = readInteger(ini, section, QStringLiteral("Telegrammnummer"), 0, -1);
        german.iVisible = readInteger(ini, section, QStringLiteral("Sichtbar"), 0, -1);
        // Copied while the lists are still empty, so only number and visibility are shared.
        TVarekTelegramm english = german;
        for (int k = 0; k <= MAX_TELEGRAM_ITEM_NO; ++k) {
            const QString key = numbered("Formatierung", k);
            if (!ini.ValueExists(section, key))
                break;
            german.aConfigInstValues.append(CutText255(ini.ReadString(section, key, QString())));
            const QString englishKey = numbered("Formatierung_ENG_", k);
            // A missing English format is filled with "Dummy" and its number, "Dummy3" for k = 3,
            // which keeps both lists aligned. WriteTelegrams stores that text like any other
            // entry.
            english.aConfigInstValues.append(ini.ValueExists(section, englishKey)
                                                 ? CutText255(ini.ReadString(section, englishKey, QString()))
                                                 : numbered("Dummy", k));
        }
        const QString statusSection = section + kStatusSuffix;
        if (ini.SectionExists(statusSection))
            readSensorStatus(ini, statusSection, german.aConfigSensorStatus, english.aConfigSensorStatus);
        settings.aConfigTeleValues.append(german);
        settings.aConfigTeleValues_ENG.append(english);
    }
}

void ReadModbusSensorStatus(const TMemIniFile &ini, TInterpreterSettings &settings)
{
    if (ini.SectionExists(kModbusStatusSection))
        readSensorStatus(ini, kModbusStatusSection, settings.ModbusRTU.aConfigSensorStatus,
                         settings.ModbusRTU.aConfigSensorStatus_ENG);
}

void ReadRegisters(const TMemIniFile &ini, TInterpreterSettings &settings, TDevIniErrorList &errors)
{
    auto &german = settings.ModbusRTU.aRegisterDef;
    auto &english = settings.ModbusRTU.aRegisterDef_ENG;
    for (int k = 0; k <= MAX_REGISTER_NO; ++k) {
        const QString key = numbered("Register", k);
        if (!ini.ValueExists(kRegisterSection, key))
            break;
        QString errorText;
        // The record is appended before it is parsed and stays even when an error is reported, so
        // register k keeps position k.
        german.append(TModbusRTU_RegisterDef{});
        SetModbusRTUSingleFormatEntry2Record(german.last(), ini.ReadString(kRegisterSection, key, QString()),
                                             errorText);
        if (!errorText.isEmpty())
            errors.append({kRegisterSection, key, 0, errorText});

        const QString englishKey = numbered("Register_ENG_", k);
        if (!ini.ValueExists(kRegisterSection, englishKey))
            continue;
        // The size equals k only while no English entry was left out and the lists started empty.
        // With Register_ENG_1 missing the size stays 1, so at k = 2 the entry is logged and
        // dropped, and so is each later one.
        if (english.size() != k) {
            // After a gap the entry has no place in the English list.
            errors.append({kRegisterSection, englishKey, ERROR_MISSING_MODBUS_REGISTER_ENTRY, {}});
            continue;
        }
        // Cleared so that an error of the German entry is not logged again under the English key.
        errorText.clear();
        english.append(TModbusRTU_RegisterDef{});
        SetModbusRTUSingleFormatEntry2Record(english.last(), ini.ReadString(kRegisterSection, englishKey, QString()),
                                             errorText);
        if (!errorText.isEmpty())
            errors.append({kRegisterSection, englishKey, 0, errorText});
    }
}

// Follows the gap rule of ReadRegisters: the German list ends at the first missing number, and
// English entries count only while unbroken from 0. The texts are not parsed, only cut to 255
// characters.
void ReadCommands(const TMemIniFile &ini, TInterpreterSettings &settings, TDevIniErrorList &errors)
{
    for (int k = 0; k <= MAX_COMMAND_NO; ++k) {
        const QString key = numbered("Formatierung Befehl", k);
        if (!ini.ValueExists(kCommandSection, key))
            break;
        settings.aConfigCmds.append(CutText255(ini.ReadString(kCommandSection, key, QString())));
        const QString englishKey = numbered("Formatierung Befehl_ENG_", k);
        if (!ini.ValueExists(kCommandSection, englishKey))
            continue;
        if (settings.aConfigCmds_ENG.size() != k) {
            logSkipped(errors, kCommandSection, englishKey);
            continue;
        }
        settings.aConfigCmds_ENG.append(CutText255(ini.ReadString(kCommandSection, englishKey, QString())));
    }
}

void WriteTelegrams(TMemIniFile &ini, const TInterpreterSettings &settings)
{
    // The whole number range is erased first, because ReadTelegrams searches all of it and would
    // pick up a section left from a longer list. Keys that this code does not write back are lost
    // with it.
    for (int n = 0; n <= MAX_TELEGRAM_NO; ++n) {
        ini.EraseSection(telegramSection(n));
        ini.EraseSection(telegramSection(n) + kStatusSuffix);
    }
    for (qsizetype p = 0; p < settings.aConfigTeleValues.size(); ++p) {
        const TVarekTelegramm &german = settings.aConfigTeleValues[p];
        // Null when the English list is shorter; that telegram then gets no English formats or
        // status names.
        const TVarekTelegramm *english =
            p < settings.aConfigTeleValues_ENG.size() ? &settings.aConfigTeleValues_ENG[p] : nullptr;
        const QString section = telegramSection(static_cast<int>(p));
        ini.WriteInteger(section, QStringLiteral("Telegrammnummer"), german.iTeleNr);
        ini.WriteInteger(section, QStringLiteral("Sichtbar"), german.iVisible);
        for (qsizetype k = 0; k < german.aConfigInstValues.size(); ++k) {
            ini.WriteString(section, numbered("Formatierung", static_cast<int>(k)), german.aConfigInstValues[k]);
            if (english && k < english->aConfigInstValues.size())
                ini.WriteString(section, numbered("Formatierung_ENG_", static_cast<int>(k)),
                                english->aConfigInstValues[k]);
        }
        if (!german.aConfigSensorStatus.isEmpty())
            writeSensorStatus(ini, section + kStatusSuffix, german.aConfigSensorStatus,
                              english ? english->aConfigSensorStatus : QList<TStatusConfig>());
    }
}

void WriteModbusSensorStatus(TMemIniFile &ini, const TInterpreterSettings &settings)
{
    // Erasing first means that an empty list leaves no section behind, which
    // ReadModbusSensorStatus takes as no status bits.
    ini.EraseSection(kModbusStatusSection);
    if (!settings.ModbusRTU.aConfigSensorStatus.isEmpty())
        writeSensorStatus(ini, kModbusStatusSection, settings.ModbusRTU.aConfigSensorStatus,
                          settings.ModbusRTU.aConfigSensorStatus_ENG);
}

void WriteRegisters(TMemIniFile &ini, const TInterpreterSettings &settings)
{
    const auto &german = settings.ModbusRTU.aRegisterDef;
    const auto &english = settings.ModbusRTU.aRegisterDef_ENG;
    // Only surplus numbers are removed, not the whole section, so its other keys stay.
    removeKeysFrom(ini, kRegisterSection, "Register", german.size(), MAX_REGISTER_NO);
    removeKeysFrom(ini, kRegisterSection, "Register_ENG_", english.size(), MAX_REGISTER_NO);
    for (qsizetype k = 0; k < german.size(); ++k) {
        QString entry;
        SetModbusRTURecord2SingleFormatEntry(german[k], entry);
        ini.WriteString(kRegisterSection, numbered("Register", static_cast<int>(k)), entry);
        if (k < english.size()) {
            SetModbusRTURecord2SingleFormatEntry(english[k], entry);
            ini.WriteString(kRegisterSection, numbered("Register_ENG_", static_cast<int>(k)), entry);
        }
    }
}

void WriteCommands(TMemIniFile &ini, const TInterpreterSettings &settings)
{
    // Each language is trimmed by its own size, so an English list shorter than the German one
    // leaves no old English text beside a newer German command.
    removeKeysFrom(ini, kCommandSection, "Formatierung Befehl", settings.aConfigCmds.size(), MAX_COMMAND_NO);
    removeKeysFrom(ini, kCommandSection, "Formatierung Befehl_ENG_", settings.aConfigCmds_ENG.size(), MAX_COMMAND_NO);
    for (qsizetype k = 0; k < settings.aConfigCmds.size(); ++k) {
        ini.WriteString(kCommandSection, numbered("Formatierung Befehl", static_cast<int>(k)), settings.aConfigCmds[k]);
        if (k < settings.aConfigCmds_ENG.size())
            ini.WriteString(kCommandSection, numbered("Formatierung Befehl_ENG_", static_cast<int>(k)),
                            settings.aConfigCmds_ENG[k]);
    }
}

void WriteExtraDBaseCols(TMemIniFile &ini, const TInterpreterSettings &settings)
{
    removeKeysFrom(ini, kExtraColsSection, "Spaltenbezeichnung", settings.aConfigExtraDBaseCols.size(),
                   MAX_EXTRA_DB_COL_NO);
    for (qsizetype k = 0; k < settings.aConfigExtraDBaseCols.size(); ++k)
        ini.WriteString(kExtraColsSection, numbered("Spaltenbezeichnung", static_cast<int>(k)),
                        settings.aConfigExtraDBaseCols[k]);
}

// Returns a message for the first list that is too long and an empty text when all fit. The limits
// are highest numbers, not counts: limit + 1 entries are allowed, and one more would be written
// under a number that the readers do not reach. The English lists are not counted, since the
// writers store an English entry only beside a German one at the same position.
QString CheckListLimits(const TInterpreterSettings &settings)
{
    const auto tooLong = [](const QString &what, qsizetype count, int lastNo) {
        return QStringLiteral("%1: %2 Eintraege, hoechstens %3 erlaubt!").arg(what).arg(count).arg(lastNo + 1);
    };
    if (settings.aConfigExtraDBaseCols.size() > MAX_EXTRA_DB_COL_NO + 1)
        return tooLong(kExtraColsSection, settings.aConfigExtraDBaseCols.size(), MAX_EXTRA_DB_COL_NO);
    if (settings.aConfigTeleValues.size() > MAX_TELEGRAM_NO + 1)
        return tooLong(QStringLiteral("Telegramme"), settings.aConfigTeleValues.size(), MAX_TELEGRAM_NO);
    for (qsizetype p = 0; p < settings.aConfigTeleValues.size(); ++p) {
        const TVarekTelegramm &telegram = settings.aConfigTeleValues[p];
        const QString section = telegramSection(static_cast<int>(p));
        if (telegram.aConfigInstValues.size() > MAX_TELEGRAM_ITEM_NO + 1)
            return tooLong(section, telegram.aConfigInstValues.size(), MAX_TELEGRAM_ITEM_NO);
        if (telegram.aConfigSensorStatus.size() > MAX_SENSOR_STATUS_NO + 1)
            return tooLong(section + kStatusSuffix, telegram.aConfigSensorStatus.size(), MAX_SENSOR_STATUS_NO);
    }
    if (settings.ModbusRTU.aConfigSensorStatus.size() > MAX_SENSOR_STATUS_NO + 1)
        return tooLong(kModbusStatusSection, settings.ModbusRTU.aConfigSensorStatus.size(), MAX_SENSOR_STATUS_NO);
    if (settings.ModbusRTU.aRegisterDef.size() > MAX_REGISTER_NO + 1)
        return tooLong(kRegisterSection, settings.ModbusRTU.aRegisterDef.size(), MAX_REGISTER_NO);
    if (settings.aConfigCmds.size() > MAX_COMMAND_NO + 1)
        return tooLong(kCommandSection, settings.aConfigCmds.size(), MAX_COMMAND_NO);
    return QString();
}

// Copies the formats and status bits of the telegram named by sTeleNrMomentanwerte into the lists
// of the settings themselves. The first German telegram with that number wins; without a usable
// number or a match the settings stay as they are.
void SetLiveValueSettings(TInterpreterSettings &settings)
{
    if (settings.aConfigTeleValues.isEmpty())
        return;
    int32_t number = -1;
    // -1 is refused because ReadTelegrams stores it for a telegram number that is no integer, and
    // the text "-1" would otherwise match such a telegram.
    if (!DeviceIniForms::ReadInteger(settings.sTeleNrMomentanwerte, number) || number == -1)
        return;
    for (const TVarekTelegramm &telegram : settings.aConfigTeleValues) {
        if (telegram.iTeleNr != number)
            continue;
        // Each list is replaced only by a non-empty one, so a telegram without status bits leaves
        // the present aConfigSensorStatus in force.
        if (!telegram.aConfigInstValues.isEmpty())
            settings.aConfigInstValues = telegram.aConfigInstValues;
        if (!telegram.aConfigSensorStatus.isEmpty())
            settings.aConfigSensorStatus = telegram.aConfigSensorStatus;
        return;
    }
}

}  // namespace DeviceIniLists
