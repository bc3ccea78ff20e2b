/*
 * Builds the command list that sends a firmware file to the logger, and turns the logger's answers
 * and a firmware read back into numbers and file lines. The functions keep no state, so the caller
 * joins the pieces of a read before it splits the text into lines.
 */
#include "logger/transfer/VkrFirmwareImage.h"

#include "comm/Crc16.h"
#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "logger/transfer/VkrCfgTransfer.h"

QByteArray VkrFwEscapeChunk(const QByteArray &raw)
{
    QByteArray out = raw;
    for (char &c : out) {
        if (c == '\r')
            c = VKR_FW_ESC_CR;
        else if (c == '\n')
            c = VKR_FW_ESC_LF;
        else if (c == ' ')
            c = VKR_FW_ESC_BLANK;
    }
    return out;
}

// Size and CRC count the raw file bytes, not the escaped ones. A file of 1200 bytes gives chunks
// of 500, 500 and 200 and so seven commands; an empty file gives four, with size 0 and the start
// value 65535 as CRC.
TVkrFwDownloadCmds BuildVkrFwDownloadCmds(const QByteArray &file, const QString &accessCodeA)
{
    TVkrFwDownloadCmds out;
    out.cmds = {QLatin1String(VKR_CMD_UNLOCK) + accessCodeA, QLatin1String(VKR_CMD_FW_BEGIN)};
    for (qsizetype pos = 0; pos < file.size(); pos += VKR_FW_CHUNK_BYTES) {
        const QByteArray chunk = file.mid(pos, VKR_FW_CHUNK_BYTES);
        out.cmds.append(QLatin1String(VKR_CMD_FW_DATA) + Win1252::toUnicode(VkrFwEscapeChunk(chunk)));
        out.crc = CRC_16(out.crc, chunk);
        out.size += chunk.size();
    }
    out.cmds.append(QLatin1String(VKR_CMD_FW_SIZE) + QString::number(out.size));
    out.cmds.append(QLatin1String(VKR_CMD_FW_CRC) + QString::number(out.crc));
    return out;
}

int VkrFwReadSizeFromAnswer(const QByteArray &paraRes)
{
    return StrToIntDef(Win1252::toUnicode(paraRes), 1000);
}

int VkrFwAnswerValue(const QByteArray &paraRes)
{
    return StrToIntDef(Win1252::toUnicode(paraRes), -1);
}

QString VkrFwReadPiece(const QByteArray &paraRes)
{
    return Win1252::toUnicode(paraRes.startsWith(' ') ? paraRes.mid(1) : paraRes);
}

QString VkrFwTextWithLineBreaks(const QString &text)
{
    return QString(text).replace(QLatin1String(VKR_FW_LINE_END_MARK), QStringLiteral("\n"));
}

QList<QByteArray> VkrFwHexFileLines(const QString &textWithLineBreaks)
{
    if (textWithLineBreaks.isEmpty())
        return {};
    QStringList lines = textWithLineBreaks.split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped here.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QList<QByteArray> out;
    for (const QString &l : lines)
        out.append(Win1252::fromUnicode(l));
    return out;
}
