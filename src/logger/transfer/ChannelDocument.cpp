/*
 * Writes the occupied channels as an RTF table into a new time-stamped file and hands it to an
 * opener, or opens the installed manual the same way. Text passes through RtfText on its way into
 * a table row, so channel names cannot disturb the markup. The document is complete and committed
 * before the opener sees it. Both entry points report through TDocumentResult, whose state keeps
 * its default when there is no file to open.
 */
#include "logger/transfer/ChannelDocument.h"

#include "core/Win1252.h"
#include "logger/transfer/ReportChannels.h"
#include "logger/model/VkrTables.h"
#include "logger/transfer/ReportProductData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Right edges of the four columns in twips: 6 inches across, as the default page leaves.
constexpr int kColumnRight_twips[] = {2700, 4320, 5940, 8640};

// Plain text as RTF: the three special characters escaped, everything outside printable ASCII as
// its code page 1252 byte, a character that code page lacks as Unicode with "?" for old readers.
QByteArray RtfText(const QString &text)
{
    QByteArray out;
    for (QChar ch : text) {
        char byte = 0;
        if (!Win1252::encodeChar(ch, byte)) {
            out += "\\u" + QByteArray::number(static_cast<int16_t>(ch.unicode())) + '?';
            continue;
        }
        // Where char is signed, bytes from 0x80 up would be negative and fail the range tests
        // below; as unsigned, 0xE4 comes out as \'e4. The padding gives a tab its two digits,
        // \'09.
        const auto b = static_cast<unsigned char>(byte);
        if (b == '\\' || b == '{' || b == '}')
            out += '\\' + QByteArray(1, byte);
        else if (b < 0x20 || b >= 0x80)
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        else
            out += byte;
    }
    return out;
}

// Expects as many cells as kColumnRight_twips has entries, because the row declares its columns
// first and then fills them in order.
QByteArray TableRow(const QStringList &cells, bool bTitle)
{
    QByteArray row = "\\trowd\\trgaph108\\trleft0";
    for (int right : kColumnRight_twips) {
        row += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        if (bTitle)
            row += "\\clcbpat2";
        // \cellx takes the right edge, not the width: 2700 followed by 4320 makes the second
        // column 1620 twips wide.
        row += "\\cellx" + QByteArray::number(right);
    }
    row += '\n';
    // The blank after \b or \fs20 ends the control word; without it a cell starting with a letter
    // or digit would be read as part of it. \plain clears the bold left by an earlier cell.
    for (const QString &cell : cells)
        row += QByteArray("\\pard\\intbl\\plain\\f0\\fs20") + (bTitle ? "\\b " : " ") + RtfText(cell) + "\\cell\n";
    return row + "\\row\n";
}

}  // namespace

QByteArray BuildChannelDocumentRtf(const tChannelDescList &channels, bool bGerman)
{
    // The code page named here must stay the one RtfText encodes to. The lone semicolon in the
    // colour table is entry 0, so black is 1 and the grey used for title cells is 2.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red217\\green217\\blue217;}\n"
                     "{\\stylesheet{\\s0\\f0\\fs24 Normal;}"
                     "{\\s1\\sbasedon0\\snext0\\outlinelevel0\\keepn\\f0\\fs24\\b heading 1;}}\n";
    rtf += "\\pard\\plain\\s1\\outlinelevel0\\keepn\\sb240\\sa120\\f0\\fs24\\b " + RtfText(QStringLiteral("Messwerte")) + "\\par\n";
    rtf += "\\pard\\plain\\s0\\sa120\\f0\\fs24 " +
           RtfText(QStringLiteral("Der Datalogger erfasst die nachfolgenden Messwerte.")) + "\\par\n";
    rtf += TableRow({QCoreApplication::translate("TConfig_Form", "Kanalname"), QCoreApplication::translate("TConfig_Form", "Kanaleinheit"), QCoreApplication::translate("TConfig_Form", "Messintervall"), QCoreApplication::translate("TConfig_Form", "Berechnungszeitraum")}, true);
    // Rows follow the list order. bGerman picks the channel names and units, while the column
    // titles come from the translation.
    for (const ChannelDesc_t &ch : channels) {
        if (ch.uChType == enChType_NONE)
            continue;
        rtf += TableRow({ReportChName(ch, bGerman), ReportChUnit(ch, bGerman),
                         IntervalText(TMeasTimeInterval_str, ch.uMeasInt),
                         IntervalText(TStoreTimeInterval_str, ch.uCalcInt)},
                        false);
    }
    // Closes the brace opened at the start of the header, after one ordinary paragraph that
    // follows the table.
    return rtf + "\\pard\\plain\\s0\\f0\\fs24\\par\n}\n";
}

QString ChannelDocumentFileName(const QDateTime &now)
{
    // Uses no colons, which Windows does not allow in file names. The resolution is one second: a
    // second document within it gets the same name and replaces the first.
    return QStringLiteral("Messwerte_") + now.toString(QStringLiteral("yyyy-MM-dd__HH_mm_ss")) + QStringLiteral(".rtf");
}

TDocumentResult Generate_UserManual(const tDeviceDescList &, const tChannelDescList &channels,
                                    const tVKR_GeneralSettings &, const QString &sLanguage,
                                    const QString &sAppDataPath, const QDateTime &now, IDocumentOpener &opener)
{
    TDocumentResult result;
    result.sPath = QDir(sAppDataPath).filePath(ChannelDocumentFileName(now));
    QSaveFile file(result.sPath);
    // Any language code other than "DEU" selects the English names.
    const QByteArray rtf = BuildChannelDocumentRtf(channels, sLanguage == QLatin1String("DEU"));
    // The order matters: the folder must exist before QSaveFile can open its temporary file there,
    // and commit runs only after a complete write. A failure on the way leaves no partial document
    // under the final name.
    if (!QDir().mkpath(sAppDataPath) || !file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() ||
        !file.commit()) {
        result.sMessage = QCoreApplication::translate("TConfig_Form", "Das Dokument kann nicht geschrieben werden: %1 (%2)").arg(result.sPath, file.errorString());
        return result;
    }
    if (opener.OpenDocument(result.sPath)) {
        result.state = TDocumentResult::Opened;
    } else {
        // The file stays on disk and sPath still names it, so the user can open it by hand.
        result.state = TDocumentResult::NotOpened;
        result.sMessage = QCoreApplication::translate("TConfig_Form", "Das Dokument wurde geschrieben, aber kein Programm hat es geöffnet: %1").arg(result.sPath);
    }
    return result;
}

QString UserManualPath(const QString &sExecPath, const QString &sLanguage)
{
    return QDir(sExecPath).filePath(QString::fromLatin1(sLanguage == QLatin1String("DEU")
                                                            ? ReportProductData::kManualFile_DEU
                                                            : ReportProductData::kManualFile_ENG));
}

TDocumentResult OpenUserManual(const QString &sExecPath, const QString &sLanguage, IDocumentOpener &opener)
{
    TDocumentResult result;
    result.sPath = UserManualPath(sExecPath, sLanguage);
    // Checked first so that a missing manual gets its own message and is not reported as one that
    // failed to open. A folder of that name does not count.
    if (!QFileInfo(result.sPath).isFile()) {
        result.sMessage = QCoreApplication::translate("TConfig_Form", "Die Bedienungsanleitung wurde nicht gefunden: %1").arg(result.sPath);
        return result;
    }
    if (opener.OpenDocument(result.sPath)) {
        result.state = TDocumentResult::Opened;
    } else {
        result.state = TDocumentResult::NotOpened;
        result.sMessage = QCoreApplication::translate("TConfig_Form", "Die Bedienungsanleitung konnte nicht geöffnet werden: %1").arg(result.sPath);
    }
    return result;
}
