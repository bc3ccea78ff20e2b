#pragma once
// Requests and register definitions the Modbus targets share: the request strings of the tests and
// definitions of every data type, two of them with byte orders that cannot be decoded.

#include "core/TypesUnit.h"

#include <QList>

inline constexpr const char *kRtuRequests[] = {
    "01;7531;04;0002;;",        "01;7531;04;0005;;",          "05;9C41;03;0004;;",
    "01;9C41;06;0001;0005;",    "01;9C41;10;0002;00010002;", "01;0E01;2B;0000;;",
    "01;0E04;2B;0005;;",        "00;AFC9;03;04;;",            "00;AFCD;03;02;;",
    "07;0001;03;007D;;",
};
inline constexpr const char *kTcpRequests[] = {
    "0001;0000;01;7531;04;0002;;",    "0010;0000;01;7531;04;0005;;", "0000;0000;01;9C41;06;0001;0005;",
    "1234;0000;FF;9C41;10;0002;ABCD0102;", "0001;0000;01;0E01;2B;0000;;", "0007;0000;01;0E04;2B;0005;;",
    "1234;0000;07;AFC9;03;04;;",      "1234;0000;07;AFCD;03;02;;",
};

inline TInterpreterSettings FuzzRegisterSettings()
{
    struct Row {
        uint16_t addr;
        uint8_t type;
        const char *order;
    };
    static constexpr Row rows[] = {
        {30001, enU32, "ABCD"},  {30003, enMB_FLOAT, "CDAB"}, {30005, enS32, "DCBA"},
        {30007, enU16, "AB"},    {30008, enS16, "BA"},        {30009, enU8, "A"},
        {30010, enU64, "HGFEDCBA"}, {30014, enMB_DOUBLE, ""}, {30018, enU32, "AACD"},
        {30020, enU16, "ABCD"},  {30021, enS64, "ABCDEFGHI"}, {40001, enU16, "AB"},
        {45001, enU64, "ABCDEFGH"}, {45005, enU32, "ABCD"},
    };
    TInterpreterSettings settings;
    for (const Row &row : rows) {
        TModbusRTU_RegisterDef def;
        def.uRegAddr = row.addr;
        def.uDataType = row.type;
        def.sByteOrder = QString::fromLatin1(row.order);
        def.iMultiplikator = 10;
        settings.ModbusRTU.aRegisterDef.append(def);
    }
    return settings;
}

// The lengths at which an answer is evaluated while it arrives: byte by byte through the headers,
// then half, all but one byte, and all of it.
inline QList<qsizetype> GrowingPrefixes(qsizetype size)
{
    QList<qsizetype> lengths;
    for (qsizetype n = 1; n <= size && n <= 12; ++n)
        lengths.append(n);
    for (const qsizetype n : {size / 2, size - 1, size})
        if (n > lengths.value(lengths.size() - 1, 0))
            lengths.append(n);
    return lengths;
}
