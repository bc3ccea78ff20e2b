/*
 * Describes the known registers as text rows and turns raw answer bytes into numbers. Decoding is
 * steered by a byte order string: the one in the register definition, or else the default of its
 * data type. It is checked, applied to the bytes that end at a given position, and the resulting
 * integer is then read as the wanted type. The rows are constant and are parsed when a name is
 * asked for. The small helpers at the end pack and name the parts of a device identification
 * request. No function here keeps state between calls.
 */
#include "interpreter/ModbusValues.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"

#include <bit>
#include <cmath>

// Each row is a text of fields that end in a semicolon: register address, name, short name, unit,
// factor, data type and byte order. A U32 takes two registers, so addresses step by 2; the U64 at
// 45001 takes four, and the next row is 45005. The array size is a constant plus one and must grow
// with the rows: one row too many does not compile, one too few leaves an empty row at the end.
const std::array<std::u16string_view, NUM_MODBUS_VAREK_DEF_HOLDING_REGS + 1>
    aMODBUS_VAREK_DEF_HOLDING_REGS = {
        u"40001;Fastboot;FB;ja/nein;1;U32;ABCD;",
        u"40003;Identifikationsnummer;ID;;1;U32;ABCD;",
        u"40005;Baudrate;BR;;1;U32;ABCD;",
        u"40007;Seriennummer;SN;;1;U32;ABCD;",
        u"40009;Schlüssel;KY;;1;U32;ABCD;",
        u"40011;Duplexmodus;DM;;1;U32;ABCD;",
        u"40013;Befehlsinterpreter;CI;;1;U32;ABCD;",
        u"45001;Varek Artikelnummer;TA;;1;U64;ABCDEFGH;",
        u"45005;SW-Version;SV;;1;U32;ABCD;",
};

// Input rows have five more fields after the byte order than the holding rows. The position of a
// row is the index GetModbusRTUFormatEntryName takes. It cannot be worked out from the address,
// because the addresses have gaps, as from 30017 to 30201. Signed types stand where a value can
// fall below zero, such as the air temperature.
const std::array<std::u16string_view, NUM_MODBUS_VAREK_DEF_INPUT_REGS + 1>
    aMODBUS_VAREK_DEF_INPUT_REGS = {
    u"30001;Windgeschwindigkeit;WG;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30003;Mittelwert Windgeschwindigkeit;/WG;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30005;Windgeschwindigkeit unkorrigiert;WGrohwert;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30007;Standardabweichung Windgeschwindigkeit;WGstdabw;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30009;MIN Windgeschwindigkeit;WGmin;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30011;MAX Windgeschwindigkeit;WGmax;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30013;Windgeschwindigkeit komp. Luftdruck;WGkompDr;[m/s];100;U32;ABCD;1;1;0;0;100;",
    u"30015;Windgeschwindigkeit komp. Kugellagertemp.;WGkompTemp;[m/s];100;U32;ABCD;1;1;0;0;100;",
    u"30017;Windgeschwindigkeit komp. Luftdr./Kugellagertemp.;WGkompDrTemp;[m/s];100;U32;ABCD;1;1;0;0;100;",
    u"30201;Windrichtung;WD;[°];10;U32;ABCD;2;2;0;0;360;",
    u"30203;Mittelwert Windrichtung;/WD;[°];10;U32;ABCD;2;2;0;0;360;",
    u"30211;Windrichtung der Boee;WD;[°];10;U32;ABCD;2;2;0;0;360;",
    u"30401;Lufttemperatur;Tl;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30403;Gehäuseinnentemperatur;Tc;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30405;akustische Temperatur;Tac;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30407;Lufttemperatur unkorrigiert;Tl;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30409;Windchill Temperatur;Twc;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30411;Hitzeindex Temperatur;Thi;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30601;rel. Feuchte;rF;[%r.F.];10;U32;ABCD;5;4;0;0;100;",
    u"30603;abs. Feuchte;aF;[g/m^3];100;U32;ABCD;5;0;0;0;100;",
    u"30605;Taupunkttemperatur;Ttp;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30607;rel. Feuchte unkorrigiert;rF;[%r.F.];10;U32;ABCD;5;4;0;0;100;",
    u"30801;absoluter Luftdruck;Pa;[hPa];100;U32;ABCD;6;5;0;600;1100;",
    u"30803;relativer Luftdruck;Pr;[hPa];100;U32;ABCD;6;5;0;600;1100;",
    u"31001;Globalstrahlung;;[W/m^2];10;S32;ABCD;7;6;0;-100;1500;",
    u"31201;Helligkeit Nord;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31203;Helligkeit Ost;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31205;Helligkeit Süd;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31207;Helligkeit West;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31209;Dämmerung;;[Lux];1;U32;ABCD;8;7;0;0;1000;",
    u"31211;Richtung der Helligkeit;;[°];1;U32;ABCD;0;2;0;0;360;",
    u"31213;Helligkeit Maximalwert;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31215;Helligkeit Nord;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31217;Helligkeit Ost;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31219;Helligkeit Süd;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31221;Helligkeit West;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31223;Helligkeit größter Wert;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31225;Helligkeit vekt. Summe;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31401;Niederschlagstatus;;[ja/nein];1;U32;ABCD;11;22;0;0;1;",
    u"31403;Niederschlagsintensität;;[mm/h];1000;U32;ABCD;11;46;0;0;1000;",
    u"31405;Niederschlagsmenge;;[mm/d];1000;U32;ABCD;11;0;0;0;1000;",
    u"31407;Niederschlagsart;;[SYNOP TAB 4680];1;U32;ABCD;24;0;0;0;100;",
    u"34601;Datum;;;1;U32;ABCD;0;0;0;0;999999;",
    u"34603;Uhrzeit;;;1;U32;ABCD;0;0;0;0;999999;",
    u"34605;Zeitformat;;[min];1;U32;ABCD;12;14;0;0;60;",
    u"34801;Längengrad;;[°];1000000;S32;ABCD;0;2;0;-360;360;",
    u"34803;Breitengrad;;[°];1000000;S32;ABCD;0;2;0;-360;360;",
    u"34805;Sonnenstand Elevation;;[°];10;S32;ABCD;0;2;0;-180;180;",
    u"34807;Sonnenstand Azimut;;[°];10;U32;ABCD;0;2;0;-360;360;",
    u"34809;Höhe über NN;;[m];1;U32;ABCD;0;10;0;0;5000;",
    u"34811;Sensorstatus;;;1;U32;ABCD;20;0;0;0;1000;",
    u"34813;Hauptschleifendurchläufe pro 1s;;[1/s];1;U32;ABCD;0;0;0;0;100000;",
    u"34815;Betriebszeit;;[s];1;U32;ABCD;12;13;0;0;10000000;",
    u"34817;Mittelwert Höhe über NN;;[m];10;U32;ABCD;0;10;0;0;5000;",
    u"34819;Winkel Theta;;[°];10;S32;ABCD;0;2;0;-360;360;",
    u"34821;Winkel Rho;;[°];10;S32;ABCD;0;2;0;-360;360;",
    u"34823;Winkel Phi;;[°];10;S32;ABCD;0;2;0;-360;360;",
    u"34825;Frequenz Vibration x-Achse;;[Hz];100;U32;ABCD;0;38;0;0;10000;",
    u"34827;Amplitude Vibration x-Achse;;[mg];1;U32;ABCD;0;0;0;-10000;10000;",
    u"34829;Frequenz Vibration y-Achse;;[Hz];100;U32;ABCD;0;38;0;0;10000;",
    u"34831;Amplitude Vibration y-Achse;;[mg];1;U32;ABCD;0;0;0;-10000;10000;",
    u"34833;Frequenz Vibration z-Achse;;[Hz];100;U32;ABCD;0;38;0;0;10000;",
    u"34835;Amplitude Vibration z-Achse;;[mg];1;U32;ABCD;0;0;0;-10000;10000;",
    u"34837;Richtung Magnetkompass;;[°];10;U32;ABCD;0;2;0;-360;360;",
    u"34995;Sensorversorgung;;[V];10;U32;ABCD;14;17;0;0;42;",
    u"34997;Life-Counter;;[ms];1;U32;ABCD;0;0;0;0;1000;",
    u"34999;Fehlerstatus des letzten Messwerts;;;1;U32;ABCD;0;0;0;0;1000;",
};

// Same addresses in the same order as the German table. One index serves both languages, so a row
// added or moved in one table must be added or moved at the same place in the other, or the two
// languages name different registers for one index.
const std::array<std::u16string_view, NUM_MODBUS_VAREK_DEF_INPUT_REGS + 1>
    aMODBUS_VAREK_DEF_INPUT_REGS_ENG = {
    u"30001;Windspeed;WS;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30003;Mean value of windspeed;/WS;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30005;Raw value of windspeed;WSraw;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30007;Standard deviation of windspeed;WGstddev;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30009;MIN windspeed;WSmin;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30011;MAX windspeed;WSmax;[m/s];10;U32;ABCD;1;1;0;0;100;",
    u"30013;Windspeed comp. air pressure;WGcompPr;[m/s];100;U32;ABCD;1;1;0;0;100;",
    u"30015;Windspeed comp. bearing temp.;WGcompTemp;[m/s];100;U32;ABCD;1;1;0;0;100;",
    u"30017;Windspeed comp. air pr./bearing temp.;WGcompPrTemp;[m/s];100;U32;ABCD;1;1;0;0;100;",
    u"30201;Wind direction;WD;[°];10;U32;ABCD;2;2;0;0;360;",
    u"30203;Mean value of wind direction;/WD;[°];10;U32;ABCD;2;2;0;0;360;",
    u"30211;Wind direction of gust;WD;[°];10;U32;ABCD;2;2;0;0;360;",
    u"30401;Air temperature;Ta;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30403;Case temperature;Tc;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30405;Acoustic temperature;Tac;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30407;Raw value of air temperature;Ta;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30409;Windchill temperature;Twc;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30411;Heat index temperature;Thi;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30601;Rel. Humidity;rH;[%r.H.];10;U32;ABCD;5;4;0;0;100;",
    u"30603;Abs. Humidity;aH;[g/m^3];100;U32;ABCD;5;0;0;0;100;",
    u"30605;Dewpoint temperature;Tdp;[°C];10;S32;ABCD;3;3;0;-40;80;",
    u"30607;Raw value of rel. Humidity;rF;[%r.F.];10;U32;ABCD;5;4;0;0;100;",
    u"30801;Absolute air pressure;Pa;[hPa];100;U32;ABCD;6;5;0;600;1100;",
    u"30803;Relative air pressure;Pr;[hPa];100;U32;ABCD;6;5;0;600;1100;",
    u"31001;Global radiation;;[W/m^2];10;S32;ABCD;7;6;0;-100;1500;",
    u"31201;Brightness north;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31203;Brightness east;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31205;Brightness south;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31207;Brightness west;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31209;Dawn;;[Lux];1;U32;ABCD;8;7;0;0;1000;",
    u"31211;Direction of brightness;;[°];1;U32;ABCD;0;2;0;0;360;",
    u"31213;MAX brightness;;[kLux];10;U32;ABCD;8;8;0;0;150;",
    u"31215;Brightness north;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31217;Brightness east;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31219;Brightness south;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31221;Brightness west;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31223;MAX brightness;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31225;Brightness vect. sum;;[Lux];1;U32;ABCD;8;7;0;0;150000;",
    u"31401;Precipitation;;[yes/no];1;U32;ABCD;11;22;0;0;1;",
    u"31403;Precipitation intensity;;[mm/h];1000;U32;ABCD;11;46;0;0;1000;",
    u"31405;Precipitation sum;;[mm/d];1000;U32;ABCD;11;0;0;0;1000;",
    u"31407;Precipitation type;;[SYNOP TAB 4680];1;U32;ABCD;24;0;0;0;100;",
    u"34601;Date;;;1;U32;ABCD;0;0;0;0;999999;",
    u"34603;Time;;;1;U32;ABCD;0;0;0;0;999999;",
    u"34605;Time format;;[min];1;U32;ABCD;12;14;0;0;60;",
    u"34801;Longitude;;[°];1000000;S32;ABCD;0;2;0;-360;360;",
    u"34803;Lattitude;;[°];1000000;S32;ABCD;0;2;0;-360;360;",
    u"34805;Sun elevation;;[°];10;S32;ABCD;0;2;0;-180;180;",
    u"34807;Sun Azimut;;[°];10;U32;ABCD;0;2;0;-360;360;",
    u"34809;Altitude;;[m];1;U32;ABCD;0;10;0;0;5000;",
    u"34811;Sensorstatus;;;1;U32;ABCD;20;0;0;0;1000;",
    u"34813;Main loop cycles;;[1/s];1;U32;ABCD;0;0;0;0;100000;",
    u"34815;Uptime;;[s];1;U32;ABCD;12;13;0;0;10000000;",
    u"34817;Mean value of altitude;;[m];10;U32;ABCD;0;10;0;0;5000;",
    u"34819;Angle Theta;;[°];10;S32;ABCD;0;2;0;-360;360;",
    u"34821;Angle Rho;;[°];10;S32;ABCD;0;2;0;-360;360;",
    u"34823;Angle Phi;;[°];10;S32;ABCD;0;2;0;-360;360;",
    u"34825;Frequency vibration x-axis;;[Hz];100;U32;ABCD;0;38;0;0;10000;",
    u"34827;Amplitude vibration x-axis;;[mg];1;U32;ABCD;0;0;0;-10000;10000;",
    u"34829;Frequency vibration y-axis;;[Hz];100;U32;ABCD;0;38;0;0;10000;",
    u"34831;Amplitude vibration y-axis;;[mg];1;U32;ABCD;0;0;0;-10000;10000;",
    u"34833;Frequency vibration z-axis;;[Hz];100;U32;ABCD;0;38;0;0;10000;",
    u"34835;Amplitude vibration z-axis;;[mg];1;U32;ABCD;0;0;0;-10000;10000;",
    u"34837;Direction magnetic compass;;[°];10;U32;ABCD;0;2;0;-360;360;",
    u"34995;Sensor supply;;[V];10;U32;ABCD;14;17;0;0;42;",
    u"34997;Life-Counter;;[ms];1;U32;ABCD;0;0;0;0;1000;",
    u"34999;Error state of lat meas. value.;;;1;U32;ABCD;0;0;0;0;1000;",
};

namespace {

// Eight letters stand for eight bytes, which is all the 64-bit result of DecodeModbusBytes can
// hold.
constexpr int MAX_BYTE_ORDER_LEN = 8;

QString toQString(std::u16string_view row)
{
    // QChar and char16_t are both one UTF-16 unit, which is what the cast relies on. The length is
    // passed because a string view does not promise a terminating zero. The QString gets its own
    // copy of the characters.
    return QString(reinterpret_cast<const QChar *>(row.data()), static_cast<qsizetype>(row.size()));
}

// Treats the data types as one unbroken run from enU8 to enMB_DOUBLE. A new type has to lie inside
// that run to count as known.
bool isKnownType(uint8_t uDataType)
{
    return uDataType >= enU8 && uDataType <= enMB_DOUBLE;
}

// An order given in the definition wins for both widths, so both decodings then use the same
// letters. b64 matters only when the definition leaves the order empty.
QString byteOrderOf(const TModbusRTU_RegisterDef &def, bool b64)
{
    if (!def.sByteOrder.isEmpty())
        return def.sByteOrder;
    return b64 ? GetDefaultByteOrder64(def.uDataType) : GetDefaultByteOrder32(def.uDataType);
}

}  // namespace

int32_t GetNumBytesOfType(uint8_t uDataType)
{
    // The type is the index into the size table, so an unknown one must be caught first. It counts
    // as one byte.
    if (!isKnownType(uDataType))
        return 1;
    return aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES_SIZE[uDataType];
}

// Types not listed, the 64-bit ones among them, get "A", which stands for a single byte.
QString GetDefaultByteOrder32(uint8_t uDataType)
{
    switch (uDataType) {
    case enU16:
    case enS16:
        return QStringLiteral("AB");
    case enU32:
    case enS32:
    case enMB_FLOAT:
        return QStringLiteral("ABCD");
    default:
        return QStringLiteral("A");
    }
}

QString GetDefaultByteOrder64(uint8_t uDataType)
{
    switch (uDataType) {
    case enU64:
    case enS64:
    case enMB_DOUBLE:
        return QStringLiteral("ABCDEFGH");
    default:
        // For types up to 32 bits both defaults are therefore equal. That keeps GetDataValue from
        // asking for eight bytes when a U16 at the start of the data has two.
        return GetDefaultByteOrder32(uDataType);
    }
}

// Accepts an order of n letters if it uses each of the first n letters once. "BADC" passes; "ABD"
// fails because D is not among the first three, and "AAB" fails because A is repeated.
bool IsValidModbusByteOrder(QStringView sByteOrder)
{
    const qsizetype n = sByteOrder.size();
    if (n < 1 || n > MAX_BYTE_ORDER_LEN)
        return false;
    // One bit per letter already met.
    unsigned seen = 0;
    for (QChar c : sByteOrder) {
        // Lower-case letters are refused too: 'a' gives 32, which is beyond any permitted n.
        const int k = c.unicode() - u'A';
        // The range is tested before the shift, because shifting by a negative or too large k is
        // undefined.
        if (k < 0 || k >= n || (seen & (1u << k)))
            return false;
        seen |= 1u << k;
    }
    // n different letters out of n possible ones leave no gap, so nothing more has to be checked.
    return true;
}

// A letter names the place of a byte in the data, A being the first, and its place in the string
// gives its weight, the highest first. The bytes 12 34 56 78 give 0x12345678 with "ABCD" and
// 0x56781234 with "CDAB". An order that is not valid and data that is too short both give an empty
// result.
std::optional<uint64_t> DecodeModbusBytes(std::span<const uint8_t> data, qsizetype iLastBytePos,
                                          QStringView sByteOrder)
{
    if (!IsValidModbusByteOrder(sByteOrder))
        return std::nullopt;
    const qsizetype n = sByteOrder.size();
    // The caller gives the last byte of the value, not the first: four letters ending at position
    // 6 start at 6 - 4 + 1 = 3.
    const qsizetype first = iLastBytePos - n + 1;
    // Checks both ends. A negative last position is caught as well, since first is then negative
    // too.
    if (first < 0 || iLastBytePos >= static_cast<qsizetype>(data.size()))
        return std::nullopt;
    // Each step moves the earlier bytes up by eight bits. The result is unsigned; a sign comes in
    // later, through the cast to the signed type.
    uint64_t value = 0;
    for (QChar c : sByteOrder)
        value = (value << 8) | data[static_cast<size_t>(first + (c.unicode() - u'A'))];
    return value;
}

uint32_t Get_U32(std::span<const uint8_t> data, qsizetype iLastBytePos,
                 const TModbusRTU_RegisterDef &def)
{
    // A failed decoding gives 0, which cannot be told from a real zero. GetDataValue reports the
    // error. With an order of more than four letters the low 32 bits remain.
    return static_cast<uint32_t>(
        DecodeModbusBytes(data, iLastBytePos, byteOrderOf(def, false)).value_or(0));
}

uint64_t Get_U64(std::span<const uint8_t> data, qsizetype iLastBytePos,
                 const TModbusRTU_RegisterDef &def)
{
    // Here too 0 stands for a failure as well as for a true zero.
    return DecodeModbusBytes(data, iLastBytePos, byteOrderOf(def, true)).value_or(0);
}

// Decodes the bytes once at each width, fills every typed value in def from the two results and
// hands the one that fits def.uDataType to dVal. On an error def is still written, with zeros, and
// dVal is 0.
int32_t GetDataValue(std::span<const uint8_t> data, qsizetype iLastBytePos,
                     TModbusRTU_RegisterDef &def, double &dVal)
{
    const QString order32 = byteOrderOf(def, false);
    const QString order64 = byteOrderOf(def, true);
    const std::optional<uint64_t> v32 = DecodeModbusBytes(data, iLastBytePos, order32);
    const std::optional<uint64_t> v64 = DecodeModbusBytes(data, iLastBytePos, order64);

    int32_t result = 0;
    // DecodeModbusBytes gives the same empty result for both failures, so the orders are tested
    // again here to tell them apart. A wrong order is reported before missing bytes.
    if (!IsValidModbusByteOrder(order32) || !IsValidModbusByteOrder(order64))
        result = ERROR_INTERPRETER_MODBUS_INVALID_BYTE_ORDER;
    else if (!v32 || !v64)
        result = ERROR_INTERPRETER_MODBUS_READ_INV_LENGTH;

    // The results are read only after success, as an empty optional must not be dereferenced. The
    // zeros keep values of an earlier answer from staying in def.
    const uint32_t u32 = result == 0 ? static_cast<uint32_t>(*v32) : 0;
    const uint64_t u64 = result == 0 ? *v64 : 0;
    // The narrow values are the low bits of the wide one, and the signed ones reread the same
    // bits. For the two bytes FF FE, U16_Val is 65534 and S16_Val is -2.
    def.U8_Val = static_cast<uint8_t>(u32);
    def.S8_Val = static_cast<int8_t>(def.U8_Val);
    def.U16_Val = static_cast<uint16_t>(u32);
    def.S16_Val = static_cast<int16_t>(def.U16_Val);
    def.U32_Val = u32;
    def.S32_Val = static_cast<int32_t>(u32);
    // Takes over the bit pattern instead of converting the number: 0x41200000 becomes 10.0, not
    // 1092616192.0.
    def.F32_Val = std::bit_cast<float>(u32);
    def.U64_Val = u64;
    def.S64_Val = static_cast<int64_t>(u64);
    def.F64_Val = std::bit_cast<double>(u64);

    switch (def.uDataType) {
    case enU8: dVal = def.U8_Val; break;
    case enS8: dVal = def.S8_Val; break;
    case enU16: dVal = def.U16_Val; break;
    case enS16: dVal = def.S16_Val; break;
    case enU32: dVal = def.U32_Val; break;
    case enS32: dVal = def.S32_Val; break;
    // A double holds whole numbers exactly up to 2^53. Larger ones may be rounded in dVal, while
    // def.U64_Val and def.S64_Val keep each digit.
    case enU64: dVal = static_cast<double>(def.U64_Val); break;
    case enS64: dVal = static_cast<double>(def.S64_Val); break;
    case enMB_FLOAT: dVal = def.F32_Val; break;
    case enMB_DOUBLE: dVal = def.F64_Val; break;
    default: dVal = def.U8_Val; break;
    }
    if (result != 0)
        dVal = 0.0;
    return result;
}

int32_t GetDataValue(const QByteArray &data, qsizetype iLastBytePos, TModbusRTU_RegisterDef &def,
                     double &dVal)
{
    // Passes the array on as a byte view, so both forms follow the same rules.
    return GetDataValue(ModbusBytes(data), iLastBytePos, def, dVal);
}

// Gives the position in aRegisterDef, or -1, which the caller must test before using it as an
// index. If an address occurs twice, the first entry counts. Only the start address of a register
// value matches: with 30001 defined, 30002 is not found unless it has its own entry.
int32_t GetRegIndex(const TModbusRTU_Interpreter &modbus, uint16_t uRegAddr)
{
    for (qsizetype i = 0; i < modbus.aRegisterDef.size(); ++i) {
        if (modbus.aRegisterDef[i].uRegAddr == uRegAddr)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t GetModbusRTU_PostDigits(int32_t iMultiplikator)
{
    // Zero and negative factors have no logarithm, so they mean no decimals.
    if (iMultiplikator <= 0)
        return 0;
    // Rounding rather than cutting off keeps a logarithm that comes out slightly below 3 from
    // giving 2.
    return static_cast<int32_t>(std::nearbyint(std::log10(static_cast<double>(iMultiplikator))));
}

// Looks up a name by row position, not by register address. "DEU" selects the German table and any
// other text the English one.
QString GetModbusRTUFormatEntryName(int32_t iIndex, const QString &sLanguage)
{
    // The upper bound itself is allowed, because the tables have one row more than the constant
    // says.
    if (iIndex < 0 || iIndex > NUM_MODBUS_VAREK_DEF_INPUT_REGS)
        return QString();
    const auto &table = sLanguage == QLatin1String("DEU") ? aMODBUS_VAREK_DEF_INPUT_REGS
                                                          : aMODBUS_VAREK_DEF_INPUT_REGS_ENG;
    TModbusRTU_RegisterDefFields fields;
    QString errorText;
    GetModbusRTUFormatEntries(toQString(table[static_cast<size_t>(iIndex)]), fields, errorText);
    return fields.sName;
}

// Packs both values into the 16-bit register address, so that a device identification can travel
// through the same request fields as a register access. MEI type 0x0E with code 0x01 gives 0x0E01.
// The next two functions take it apart again.
uint16_t MODBUS_ReadDevIdCode2Addr(uint8_t uMeiType, uint8_t uReadDevIdCode)
{
    return static_cast<uint16_t>((uMeiType << 8) | uReadDevIdCode);
}

uint8_t MODBUS_Addr2ReadDevIdCode(uint16_t uRegAddr)
{
    // The low byte: 0x0E01 gives 0x01.
    return static_cast<uint8_t>(uRegAddr & 0xFF);
}

uint8_t MODBUS_Addr2MeiType(uint16_t uRegAddr)
{
    // The high byte: 0x0E01 gives 0x0E.
    return static_cast<uint8_t>(uRegAddr >> 8);
}

// The tests run upwards, so each needs just its upper limit: 0 to 2 is Basic, 3 to 127 Regular,
// 128 to 255 Extended.
QString MODBUS_ReadDevId_Get_Category(uint8_t uObjId)
{
    if (uObjId <= 2)
        return QStringLiteral("Basic");
    if (uObjId <= 127)
        return QStringLiteral("Regular");
    return QStringLiteral("Extended");
}

QString MODBUS_ReadDevId_Get_ObjName_Description(uint8_t uObjId)
{
    // The object id is the index, so the order of the names is fixed: id 0 is VendorName and id 6
    // UserApplicationName.
    static constexpr std::array<const char *, 7> kBasicAndRegularNames = {
        "VendorName", "ProductCode", "MajorMinorRevision", "VendorUrl",
        "ProductName", "ModelName", "UserApplicationName"};
    // This test both picks the named ids and keeps the index inside the array. Ids 7 to 127 fall
    // through to "Reserved", and those from 128 on get the text for private objects.
    if (uObjId < kBasicAndRegularNames.size())
        return QString::fromLatin1(kBasicAndRegularNames[uObjId]);
    if (uObjId <= 127)
        return QStringLiteral("Reserved");
    return QStringLiteral(
        "Privateobjects may be optionally definde. The range [0x80 - 0xFF] is Product dependant.");
}
