/*
 * Lays out one table per mean-value archive showing row by row how its output telegram is built,
 * and writes the result as a PDF. The format word of the general settings is decoded once into
 * TTelegramFormat. TelegramTable then walks the channels in index order and has TTelegramRows add
 * the rows before, between and after the values. TTelegramRows places the separators inside the
 * leading and trailing parts, while TelegramTable decides whether one follows a value.
 */
#include "logger/transfer/InstValCfgReport.h"

#include "logger/transfer/MmFormatWord.h"
#include "logger/transfer/ReportPainter.h"
#include "logger/transfer/ReportRecordTable.h"

namespace {

// Archive numbers start at 1, so the layout loop runs from 1 up to and including this value.
constexpr int kMeanValueArchives = 16;

// The format word decoded once per run, so the whole report shows one format.
struct TTelegramFormat {
    char cSep = ' ';
    QString sSepName;
    QString sFrameStart, sFrameStartName;
    QString sFrameEnd, sFrameEndName;
    // Date and time must start out empty: their getters leave the strings untouched for format 0,
    // and an empty string is what marks the part as absent from the telegram.
    QString sDate, sDateName;
    QString sTime, sTimeName;
    bool bStamp = false;
    bool bStampAtStart = true;
    bool bDateAtBegin = true;
    bool bTimeAtBegin = true;

    // The position flag alone does not say that a part exists, so these three combine it with
    // presence. A date placed at the end but switched off does not count.
    bool DateAtEnd() const { return !bDateAtBegin && !sDate.isEmpty(); }
    bool TimeAtEnd() const { return !bTimeAtBegin && !sTime.isEmpty(); }
    bool StampAtEnd() const { return bStamp && !bStampAtStart; }
};

TTelegramFormat DecodeFormat(uint32_t word, bool bGerman)
{
    TTelegramFormat f;
    GetSepCharTele__mm_CFG(word, f.cSep, f.sSepName, bGerman);
    GetFramingStartStr__mm_CFG(f.sFrameStart, f.sFrameStartName, word);
    GetFramingEndStr__mm_CFG(f.sFrameEnd, f.sFrameEndName, word);
    GetDateStr__mm_CFG(f.sDate, f.sDateName, word, bGerman);
    GetTimeStr__mm_CFG(f.sTime, f.sTimeName, word, bGerman);
    f.bStamp = GetLorixTimeEnable__mm_CFG(word);
    f.bStampAtStart = GetLorixTimeStartPos__mm_CFG(word);
    f.bDateAtBegin = GetDateBeginPos__mm_CFG(word);
    f.bTimeAtBegin = GetTimeBeginPos__mm_CFG(word);
    return f;
}

class TTelegramRows
{
public:
    TTelegramRows(TReportRecordTable &table, const TTelegramFormat &f, bool bGerman)
        : m_table(table), m_f(f), m_bGerman(bGerman)
    {
    }

    // Values follow this part, so stamp, date and time are each closed by a separator; the framing
    // start gets none.
    void Leading()
    {
        if (!m_f.sFrameStart.isEmpty())
            Plain(m_f.sFrameStart.size(), m_f.sFrameStartName, m_f.sFrameStartName);
        if (m_f.bStamp && m_f.bStampAtStart) {
            Stamp();
            Separator();
        }
        if (m_f.bDateAtBegin && !m_f.sDate.isEmpty()) {
            Plain(m_f.sDate.size(), m_f.sDate, m_f.sDateName);
            Separator();
        }
        if (m_f.bTimeAtBegin && !m_f.sTime.isEmpty()) {
            Plain(m_f.sTime.size(), m_f.sTime, m_f.sTimeName);
            Separator();
        }
    }

    // Separators stand between the parts present, not after the last one. With date and time at
    // the end and no stamp the rows are date, separator, time, framing end. The separator before
    // the first part comes from TelegramTable.
    void Trailing()
    {
        if (m_f.StampAtEnd()) {
            Stamp();
            if (m_f.DateAtEnd() || m_f.TimeAtEnd())
                Separator();
        }
        if (m_f.DateAtEnd()) {
            Plain(m_f.sDate.size(), m_f.sDate, m_f.sDateName);
            if (m_f.TimeAtEnd())
                Separator();
        }
        if (m_f.TimeAtEnd())
            Plain(m_f.sTime.size(), m_f.sTime, m_f.sTimeName);
        if (!m_f.sFrameEnd.isEmpty())
            Plain(m_f.sFrameEnd.size(), m_f.sFrameEndName, m_f.sFrameEndName);
    }

    // Drawn whatever the separator, "None" included; a NUL or tab would draw no sensible glyph.
    void Separator()
    {
        const QString example = m_f.cSep == 0 || m_f.cSep == '\t' ? QString() : QString(QLatin1Char(m_f.cSep));
        Plain(1, example, m_f.sSepName);
    }

    // Something stands after the values, so the last value is followed by a separator.
    bool AnythingAtEnd() const { return m_f.StampAtEnd() || m_f.DateAtEnd() || m_f.TimeAtEnd(); }

private:
    void Plain(int iLength, const QString &example, const QString &name)
    {
        m_table.Row(iLength, example, name, QString(), kPlainRowFill);
    }
    void Stamp()
    {
        // 7 is the length of the pattern, point included.
        Plain(7, QStringLiteral("##.####"),
              m_bGerman ? QStringLiteral("Lorix kompatible Zeit") : QStringLiteral("Lorix compatible time"));
    }

    TReportRecordTable &m_table;
    // Kept by reference like the table, so both must outlive this object.
    const TTelegramFormat &m_f;
    bool m_bGerman;
};

// An archive without members gets no table at all: the title and the leading rows wait until the
// first member is found.
void TelegramTable(TReportRecordTable &table, TTelegramRows &rows, const TReportInput &in, int n)
{
    const int last = GetLastChIndexOfArchAV(in.channels, n);
    bool first = true;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        if (!IsArchMember(in.channels, i, TArchKind::MeanValue, n))
            continue;
        if (first) {
            table.TitleBlock(QStringLiteral("mm") + QString::number(n));
            rows.Leading();
            first = false;
        }
        const ChannelDesc_t &ch = in.channels[static_cast<std::size_t>(i)];
        // Length and example match: 5 digits with 2 after the point give length 6 and "###.##".
        table.Row(ValueLength(ch), GetExampleString(ch.uTotDigits, ch.uPostDigits), ReportChNameWithDevice(in, i),
                  ReportChUnit(ch, in.German()), kChannelRowFill);
        // With members 2, 5 and 7, channels 2 and 5 are followed by a separator, and 7 gets one
        // only if a stamp, date or time comes after it.
        if (rows.AnythingAtEnd() || i < last)
            rows.Separator();
        // Has to come after the separator above, because the trailing part does not open with one.
        if (i == last)
            rows.Trailing();
    }
}

}  // namespace

void LayoutInstValCfgReport(TReportCanvas &canvas, const TReportHeadlines &headlines, const TReportInput &in)
{
    const TTelegramFormat format = DecodeFormat(in.genSett.uPara_mm_CFG, in.German());
    TReportPager pager(canvas, headlines);
    pager.StartFirstPage();
    TReportRecordTable table(pager);
    TTelegramRows rows(table, format, in.German());
    for (int n = 1; n <= kMeanValueArchives; ++n)
        TelegramTable(table, rows, in, n);
    pager.Finish();
}

int ExportInstValCfg2Pdf(const QString &Filename, const TReportHeadlines &headlines, const TReportInput &in,
                         QString *psError)
{
    // The lambda captures the arguments by reference, so it must not be kept beyond this call.
    return WriteReportPdf(
        Filename, headlines.s2, [&](TReportCanvas &canvas) { LayoutInstValCfgReport(canvas, headlines, in); },
        psError);
}
