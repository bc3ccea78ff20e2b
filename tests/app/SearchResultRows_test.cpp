/*
 * Turns answer texts of the device search into result rows and checks what is derived from a row:
 * its picture, terminal and configuration data, manuals and properties text. description() and
 * answer() build the two inputs, and ResultRowFromText joins them. The article number is the link
 * between row and description, which is why several helpers take the row together with the
 * description list. Pictures are small in-memory images, and no window is opened.
 */
#include "app/BuiltInPictures.h"
#include "app/SearchResultRows.h"
#include "app/TResultsGridDelegate.h"
#include "core/AutoDetectResult.h"
#include "core/Win1252.h"

#include <gtest/gtest.h>

namespace {

// Fills only the fields needed for linking; the file name follows from the name unless one is
// given.
TIniDevice description(const QString &name, const QString &artNo, const QString &file = {})
{
    TIniDevice d;
    d.sName = name;
    d.sArtNo = artNo;
    d.sIniFilename = file.isEmpty() ? name + ".ini" : file;
    return d;
}

// An answer block as the auto-detection writes it.
QByteArray answer(const QString &name, const QString &artNo, const QString &port = "COM3",
                  const QString &version = "2.15")
{
    // Each field but the name starts with its label, which ResultRowFromText strips again: the
    // port label plus COM3 comes back as COM3.
    TAutoDetectDevPara r;
    r.sName = name;
    r.sPort = QLatin1String(AUTO_DETECT_LABEL_PORT) + port;
    r.sInterpreter = QLatin1String(AUTO_DETECT_LABEL_INTERPRETER) + "VAREK";
    r.sBaudrate = QLatin1String(AUTO_DETECT_LABEL_BAUDRATE) + "19200";
    r.sFraming = QLatin1String(AUTO_DETECT_LABEL_FRAMING) + "parity=E data=7 stop=2 rts=off dtr=off ";
    r.sId = QLatin1String(AUTO_DETECT_LABEL_ID) + "01";
    r.sTT = QLatin1String(AUTO_DETECT_LABEL_TT) + "0";
    r.sSW_Version = QLatin1String(AUTO_DETECT_LABEL_SW_VERSION) + version;
    r.sArtNo = QLatin1String(AUTO_DETECT_LABEL_ART_NO) + artNo;
    r.sDT = QLatin1String(AUTO_DETECT_LABEL_DT);
    return Win1252::fromUnicode(AutoDetectRes2Str(r));
}

}  // namespace

TEST(SearchResultRows, ARowIsLinkedToTheFirstDescriptionWhoseArticleNumberMatches)
{
    auto picture = std::make_shared<QImage>(40, 20, QImage::Format_RGB32);
    // Both the second and the third entry fit 4.1234.56.789. Only the second gets a picture, so a
    // picture in the row shows which one was linked. The first equals the malformed answer 4.12
    // and still must not match.
    QList<TIniDevice> ini = {description("Malformed", "4.12"), description("Family x", "4.1234.xx.xxx"),
                             description("Exact", "4.1234.56.789")};
    ini[1].JpegPicture = picture;
    struct Case {
        const char *artNo;
        const char *name;
        const char *file;
        bool picture;
    };
    const Case cases[] = {
        {"4.1234.56.789", "Family x", "Family x.ini", true},  // the earlier one wins
        {"4.1234.00.001", "Family x", "Family x.ini", true},  // "x" matches any digit
        {"4.9999.00.000", "Answered", "", false},             // no match keeps the answer's name
        {"4.12", "Answered", "", false},                      // malformed never matches
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.artNo);
        const TAutoDetectDevPara row = ResultRowFromText(answer("Answered", c.artNo), ini, nullptr);
        EXPECT_EQ(row.sName, c.name);
        EXPECT_EQ(row.sIniFilename, c.file);
        EXPECT_EQ(row.pPicturePtr != nullptr, c.picture);
        EXPECT_EQ(row.sPort, "COM3");
        // parity=E becomes list position 2, whereas data=7 is kept as the number itself.
        EXPECT_EQ(row.iParity, 2);
        EXPECT_EQ(row.iDatabits, 7);
        EXPECT_EQ(row.iStopbits, 2);
        EXPECT_TRUE(row.sTransactionID.isEmpty());
    }
    // The port text is split at the comma into address and port number, and the last of the three
    // IDs becomes sUnitID. With nullptr, as in the cases above, no transaction ID is filled in.
    const TModbusTcpIds ids{"1", "0", "9"};
    const TAutoDetectDevPara tcp = ResultRowFromText(answer("Answered", "4.9999.00.000", "10.0.0.2,502"), ini, &ids);
    EXPECT_EQ(tcp.sIP_Address, "10.0.0.2");
    EXPECT_EQ(tcp.sIP_Port_No, "502");
    EXPECT_EQ(tcp.sUnitID, "9");
}

TEST(SearchResultRows, TheFamilyKeepsItsBuiltInPictureOverTheDescriptions)
{
    auto own = std::make_shared<QImage>(10, 10, QImage::Format_RGB32);
    TAutoDetectDevPara row;
    row.pPicturePtr = own;
    row.sName = "SONIC 2D";
    // Addresses are compared, not pixels, so the built-in picture has to be one shared object; a
    // fresh copy per call would fail here.
    EXPECT_EQ(TResultsGridDelegate::PictureOf(row), ZentoSensorUS_DevPicture().get());
    row.sName = "SONIC 3D-H";
    EXPECT_EQ(TResultsGridDelegate::PictureOf(row), ZentoSensorUS_WSS_DevPicture().get());
    row.sName = "Windgeber";
    EXPECT_EQ(TResultsGridDelegate::PictureOf(row), own.get());
    row.pPicturePtr.reset();
    EXPECT_EQ(TResultsGridDelegate::PictureOf(row), nullptr);
    EXPECT_FALSE(ZentoSensorUS_DevPicture()->isNull());

    // Cell height first; a picture too wide for it is fitted to the width.
    EXPECT_EQ(TResultsGridDelegate::PictureRect(QRect(0, 0, 230, 100), QSize(50, 100)), QRect(90, 0, 50, 100));
    // Fitted to the height, the 50 x 100 picture above is centred at (230 - 50) / 2 = 90. This one
    // would be 400 wide in a 100 wide cell, so it shrinks to 100 x 25 and stays at the cell's top,
    // y = 10.
    EXPECT_EQ(TResultsGridDelegate::PictureRect(QRect(0, 10, 100, 100), QSize(400, 100)), QRect(0, 10, 100, 25));
    EXPECT_TRUE(TResultsGridDelegate::PictureRect(QRect(0, 0, 100, 100), QSize()).isNull());
}

TEST(SearchResultRows, TheTerminalGetsTheDescriptionsValuesOrTheDefaults)
{
    TAutoDetectDevPara row = ResultRowFromText(answer("x", "4.1234.56.789"), {}, nullptr);
    const TRowTimeouts timeouts{300, 400, 10};
    TTerminalDeviceDetails d = TerminalDetails4Row(row, {}, "DEU", timeouts);
    EXPECT_FALSE(d.Settings.has_value());
    // Without a description these are fixed defaults, while the timeouts come from the caller in
    // the order read, write, delay.
    EXPECT_EQ(std::tuple(d.iPW4CI, d.iPW4FB, d.iBaudrate4Bootloader, d.iDisableCI, d.iCmdValue4SavePara),
              std::tuple(861, 861, 9600, 0, 0));
    EXPECT_EQ(std::tuple(d.iTimeoutRead, d.iTimeoutWrite, d.iDelayTimeAfterCmd), std::tuple(300, 400, 10));

    TIniDevice desc = description(kVkrRowName, "4.1234.56.789");
    desc.sPW4CI = "123";
    desc.sPW4FB = "abc";  // no number: the default
    desc.sBaudrate4Bootloader = "57600";
    desc.sMinSV4CI = "300";
    desc.sCmdValue4SavePara = "";
    desc.sResetSeq_VAREK = "RS;";
    desc.sResetSeq_MODBUS_RTU = "40010;1;";
    desc.DevicePara.InterpreterSettings.sInterpreter = "VAREK";
    desc.DevicePara.InterpreterSettings.bPollInstValues = true;
    const QList<TIniDevice> ini = {desc};
    // The row takes its name from the matching description, so it becomes kVkrRowName although the
    // answer said x. The logger's rule below depends on that.
    row = ResultRowFromText(answer("x", "4.1234.56.789", "COM3", "2.15"), ini, nullptr);
    d = TerminalDetails4Row(row, ini, "ENG", timeouts);
    ASSERT_TRUE(d.Settings.has_value());
    EXPECT_TRUE(d.Settings->bCaseSensitivity_4_InstValues);  // the logger's rule
    EXPECT_EQ(std::tuple(d.iPW4CI, d.iPW4FB, d.iBaudrate4Bootloader, d.iCmdValue4SavePara),
              std::tuple(123, 861, 57600, -1));
    EXPECT_EQ(d.iDisableCI, 1);  // version 215 is below 300
    EXPECT_EQ(d.sResetSeq_VAREK, "RS;");
    EXPECT_EQ(d.sResetSeq_MODBUS_RTU, "40010;1;");
    // The loaded description is not changed by preparing its settings.
    EXPECT_FALSE(ini[0].DevicePara.InterpreterSettings.bCaseSensitivity_4_InstValues);

    // 3.05 is compared as 305 and reaches the minimum of 300. 0.00 lies below it, yet disables
    // nothing: a zero version counts as unknown, not as old.
    for (const auto &[version, disabled] : {std::pair{"3.05", 0}, std::pair{"", 0}, std::pair{"0.00", 0}}) {
        row.sSW_Version = version;
        EXPECT_EQ(TerminalDetails4Row(row, ini, "DEU", timeouts).iDisableCI, disabled) << version;
    }

    // The configuration window's settings never poll live values.
    const TConfigDeviceDetails c = ConfigDetails4Row(row, ini, "DEU", timeouts);
    // The description has polling switched on, so the false below is forced by ConfigDetails4Row.
    // The logger's case rule is applied for the terminal only.
    ASSERT_TRUE(c.Settings.has_value());
    EXPECT_FALSE(c.Settings->bPollInstValues);
    EXPECT_FALSE(c.Settings->bCaseSensitivity_4_InstValues);
}

TEST(SearchResultRows, TheOfflineLoggerRecordNeedsTheLoggersDescription)
{
    // The empty name is the sign that no logger description was found, so it tells whether the
    // record can be used.
    EXPECT_TRUE(OfflineVkrRecord({description("Other", "4.1234.56.789")}).sName.isEmpty());
    TIniDevice vkr = description(kVkrRowName, "4.1200.01.000");
    vkr.JpegPicture = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    const TAutoDetectDevPara r = OfflineVkrRecord({description("Other", "4.1234.56.789"), vkr});
    // No search has run here, so port and framing are fixed values. The picture is the
    // description's own object, shared and not copied.
    EXPECT_EQ(r.sName, "VKR");
    EXPECT_EQ(r.sPort, "COM3");
    EXPECT_EQ(r.sFraming, "parity=N data=8 stop=1 rts=off dtr=off ");
    EXPECT_TRUE(IsVkrArticleNumber(r.sArtNo));
    EXPECT_EQ(r.pPicturePtr, vkr.JpegPicture);
    EXPECT_EQ(std::tuple(r.iDatabits, r.iRts, r.iDtr), std::tuple(8, 1, 1));
}

TEST(SearchResultRows, TheLoggerIsRecognisedByArticleNumberComparison)
{
    // The third group may be 01 or 02. A number without its last group is refused even though its
    // start fits.
    EXPECT_TRUE(IsVkrArticleNumber("4.1200.01.xxx"));
    EXPECT_TRUE(IsVkrArticleNumber("4.1200.01.123"));
    EXPECT_TRUE(IsVkrArticleNumber("4.1200.02.000"));
    EXPECT_FALSE(IsVkrArticleNumber("4.1200.03.000"));
    EXPECT_FALSE(IsVkrArticleNumber("4.1200.01"));
    EXPECT_FALSE(IsVkrArticleNumber(""));
}

TEST(SearchResultRows, ManualsFollowTheLanguageAndTheFamily)
{
    TIniDevice d = description("Windgeber", "4.1234.56.789");
    d.sUserManual_DEU = "wind_de.pdf";
    d.sUserManual_ENG = "wind_en.pdf";
    d.sUserManualWeb_DEU = "https://example.invalid/de.pdf";
    d.sUserManualWeb_ENG = "https://example.invalid/en.pdf";
    TAutoDetectDevPara row;
    row.sName = "Windgeber";
    row.sArtNo = "4.1234.56.789";
    EXPECT_EQ(LocalManualFile(row, {d}, "DEU"), "wind_de.pdf");
    EXPECT_EQ(LocalManualFile(row, {d}, "ENG"), "wind_en.pdf");
    EXPECT_EQ(WebManualAddress(row, {d}, "DEU"), "https://example.invalid/de.pdf");
    EXPECT_EQ(WebManualAddress(row, {d}, "ENG"), "https://example.invalid/en.pdf");
    EXPECT_TRUE(LocalManualFile(row, {}, "DEU").isEmpty());
    // The description still matches by article number, but a family name takes precedence and gets
    // the family's own manual.
    row.sName = "SONIC";
    EXPECT_EQ(LocalManualFile(row, {d}, "DEU"), FamilyManualFile());
}

TEST(SearchResultRows, ThePropertiesShowThePortSettingsOnlyForASerialSearch)
{
    TAutoDetectDevPara row;
    row.sPort = "COM3";
    row.sBaudrate = "19200";
    row.iDatabits = 8;
    row.iParity = 2;
    row.iStopbits = 1;
    row.sId = "01";
    row.sArtNo = "4.1234.56.789";
    // iParity and iStopbits are list positions, so 1 prints as 1.5 stop bits and 2 as even parity,
    // while iDatabits is printed as it is. Unset fields keep their label with nothing behind it.
    const QString serial = PropertiesText(row, true);
    EXPECT_EQ(serial, "Port-Einstellungen\r\n    Port      : COM3\r\n    Baudrate  : 19200\r\n"
                      "    Datenbits : 8\r\n    Parität   : gerade\r\n    Stopbits  : 1.5\r\n"
                      "ID            : 01\r\nTT            : \r\nSW-Version    : \r\nInterpreter   : \r\n"
                      "Art.-Nr.      : 4.1234.56.789\r\n");
    row.iParity = 7;
    row.iStopbits = -1;
    EXPECT_TRUE(PropertiesText(row, true).contains("Parität   : ???\r\n    Stopbits  : ???"));
    const QString network = PropertiesText(row, false);
    EXPECT_FALSE(network.contains("Baudrate"));
    EXPECT_TRUE(network.startsWith("Port-Einstellungen\r\n    Port      : COM3\r\nID "));
}

TEST(SearchResultRows, TheSampleRowsParseAsSearchAnswers)
{
    const QList<QByteArray> texts = SampleResultTexts();
    // texts[1] is read after the loop, so a shorter list has to end the test here.
    ASSERT_EQ(texts.size(), 3);
    for (const QByteArray &t : texts) {
        const TAutoDetectDevPara r = ResultRowFromText(t, {}, nullptr);
        EXPECT_EQ(r.sPort, "COM9");
        EXPECT_EQ(r.sInterpreter, "MODBUS RTU");
        EXPECT_EQ(r.sSW_Version, "3.05");
        EXPECT_EQ(r.sId, "1");
        // Thirteen characters are the full form, as in 4.1234.56.789: ten digits and three dots.
        EXPECT_EQ(r.sArtNo.size(), 13);
    }
    EXPECT_TRUE(IsFamilyName(ResultRowFromText(texts[1], {}, nullptr).sName));
}

TEST(SearchResultRows, ADescriptionWithoutManualKeysNamesNoManual)
{
    TIniDevice d = description("Windgeber", "4.1234.56.789");
    d.sUserManual_DEU = "???";  // what the reader gives for a missing key
    d.sUserManualWeb_DEU = "???";
    TAutoDetectDevPara row;
    row.sArtNo = d.sArtNo;
    EXPECT_TRUE(LocalManualFile(row, {d}, "DEU").isEmpty());
    EXPECT_TRUE(WebManualAddress(row, {d}, "DEU").isEmpty());
}
